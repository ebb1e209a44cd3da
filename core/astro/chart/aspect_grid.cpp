#include "core/astro/chart/aspect_grid.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/model/base/checked.h"
#include "core/model/base/errors.h"
#include "core/model/names/aspect_tables.h"

namespace kes {
namespace {

std::string CellName(int i, int j) {
  return "(" + std::to_string(i) + ", " + std::to_string(j) + ")";
}

}  // namespace

int TAspectGrid::AspectKind(int i, int j) const {
  const uint8_t kind = Kind[CheckedIndex(i, kObjectCount, "Aspect grid row")]
                           [CheckedIndex(j, kObjectCount, "Aspect grid column")];
  if (kind == kNoAspect) return -1;
  if (kind >= kAspectCount) {
    throw RangeError("Aspect grid: cell " + CellName(i, j) + " holds the aspect kind " +
                     std::to_string(kind));
  }
  return kind;
}

AspectCell TAspectGrid::Cell(int i, int j) const {
  const int kind = AspectKind(i, j);  // checks i and j
  return {Separation[i][j], kind, Applying[i][j] != 0, GlyphRect[i][j]};
}

TAspectsAA WorkAspects;
const TZeroedPtr<TAspectBlock> ViewGrids = MakeZeroed<TAspectBlock>();

void ClearAspectGrid(TAspectGrid& grid) {
  // A grid is a quarter megabyte: the byte arrays and the rectangles (all zero bytes) go at
  // the speed of memset.
  for (auto& row : grid.Separation) row.fill(kNoSeparation);
  std::memset(grid.Kind.data(), kNoAspect, sizeof grid.Kind);
  std::memset(grid.Applying.data(), 0, sizeof grid.Applying);
  std::memset(static_cast<void*>(grid.GlyphRect.data()), 0, sizeof grid.GlyphRect);
}

void ClearAllGrids(TAspectBlock& block) {
  for (TAspectGrid& grid : block.Grids) ClearAspectGrid(grid);
  block.Written = {};
  block.Written.Known = 1;
}

void ClearWrittenCells(TAspectBlock& block) {
  TWrittenCells& w = block.Written;
  if (w.Known == 0) {
    ClearAllGrids(block);
    return;
  }
  // A row without written cells has End 0, and its First is then not read.
  for (int n = 0; n < kGridsPerBlock; ++n) {
    TAspectGrid& grid = block.Grids[n];
    for (int i = 0; i < kObjectCount; ++i) {
      if (w.End[n][i] == 0) continue;
      const int first = w.First[n][i], end = std::min<int>(w.End[n][i], kObjectCount);
      w.End[n][i] = 0;
      if (end <= first) continue;
      const size_t count = static_cast<size_t>(end - first);
      std::fill_n(&grid.Separation[i][first], count, kNoSeparation);
      std::memset(&grid.Kind[i][first], kNoAspect, count);
      std::memset(&grid.Applying[i][first], 0, count);
      std::memset(static_cast<void*>(&grid.GlyphRect[i][first]), 0, count * sizeof(TRect));
    }
  }
}

void ForgetWrittenCells(TAspectBlock& block) {
  block.Written.Known = 0;
}

void CheckAspectKinds(const TAspectBlock& block) {
  for (int n = 0; n < kGridsPerBlock; ++n) {
    for (int i = 0; i < kObjectCount; ++i) {
      for (int j = 0; j < kObjectCount; ++j) {
        const uint8_t kind = block.Grids[n].Kind[i][j];
        if (kind >= kAspectCount && kind != kNoAspect) {
          throw RangeError("Aspect grid " + std::to_string(n) + ": cell " + CellName(i, j) +
                           " holds the aspect kind " + std::to_string(kind));
        }
      }
    }
  }
}

}  // namespace kes
