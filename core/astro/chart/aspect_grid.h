// Aspect grids: for every ordered pair of objects 0..99 the separation, the aspect kind within
// orb, whether it is applying, and where the wheel drew the aspect's glyph. The layout is the
// record of the work-list aspect file, byte for byte (little-endian, no header), so every
// offset is fixed.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/model/base/zeroed_memory.h"
#include "core/model/chart/astro_chart.h"
#include "core/model/chart/objects.h"

namespace kes {

inline constexpr uint8_t kNoAspect = 255;      // kind byte of a cell without an aspect
inline constexpr double kNoSeparation = -1.0;  // separation of a cell not computed
inline constexpr int kGridsPerBlock = 4;

template <class T>
using TGridArray = std::array<std::array<T, kObjectCount>, kObjectCount>;

// One cell of a grid, read through the checks of TAspectGrid::Cell.
struct AspectCell {
  double Separation = kNoSeparation;  // degrees 0..180
  int Kind = -1;                      // aspect kind 0..21, -1 none
  bool Applying = false;
  TRect GlyphRect;  // all 0: no glyph drawn
};

// One grid, 260,000 bytes. Row = first object, column = second object. Too large for the
// stack: grids live in blocks on the heap.
struct TAspectGrid {
  TGridArray<double> Separation;  // degrees, kNoSeparation where not computed
  TGridArray<uint8_t> Kind;       // 0..21 or kNoAspect; read it through AspectKind
  TGridArray<uint8_t> Applying;   // 1 applying, 0 otherwise
  TGridArray<TRect> GlyphRect;    // written by the wheel painter

  // The kind of cell (i, j): 0..21, or -1 for none. The bytes may come from a file, so a
  // byte other than 0..21 and 255, or an index outside 0..99, raises RangeError.
  int AspectKind(int i, int j) const;
  AspectCell Cell(int i, int j) const;
};

static_assert(sizeof(TRect) == 16);
static_assert(sizeof(TAspectGrid) == 260'000);
static_assert(offsetof(TAspectGrid, Separation) == 0);
static_assert(offsetof(TAspectGrid, Kind) == 80'000);
static_assert(offsetof(TAspectGrid, Applying) == 90'000);
static_assert(offsetof(TAspectGrid, GlyphRect) == 100'000);

// Which cells of each grid were written since the block was last wholly cleared, so that
// the next fill clears only those instead of the whole megabyte. Per grid and row the columns
// [First, End) (End 0: none). Zero bytes, as value-initialisation, zeroed memory and the
// aspects-file reader leave it, mean "not known": the next fill clears the whole block.
struct TWrittenCells {
  uint8_t Known;
  std::array<std::array<uint8_t, kObjectCount>, kGridsPerBlock> First, End;
};

// Four grids, 1,040,000 bytes, and the record of their written cells, which is no part of
// the stored layout. Filled from a chart array, grid n holds the aspects within chart n; with
// exactly two charts grid 2 holds those between chart 0 (rows) and chart 1 (columns) instead.
// The cells are written by CalcAspects and CalcAspectsForPoints (which keep Written), by
// ClearAllGrids and the aspects-file reader, and the wheel painter puts glyph rectangles in
// cells that hold an aspect; anything else that writes cells of a block calls
// ForgetWrittenCells afterwards.
struct TAspectBlock {
  std::array<TAspectGrid, kGridsPerBlock> Grids;
  TWrittenCells Written;
};
// The bytes of a block in the aspects file: its grids.
inline constexpr size_t kAspectBlockBytes = sizeof(TAspectBlock::Grids);
static_assert(kAspectBlockBytes == 1'040'000 && offsetof(TAspectBlock, Grids) == 0);
// The bytes of a block as the aspects file holds them (its grids, without the record).
inline std::string_view StoredBytes(const TAspectBlock& block) {
  return {reinterpret_cast<const char*>(block.Grids.data()), kAspectBlockBytes};
}
// Byte offset of grid n in a block.
constexpr size_t GridOffset(int n) {
  return offsetof(TAspectBlock, Grids) + n * sizeof(TAspectGrid);
}
static_assert(GridOffset(1) == 260'000 && GridOffset(2) == 520'000 && GridOffset(3) == 780'000);

// One block per work-list entry. Grow it with resize or emplace_back(), never by pushing a
// block built on the stack. A new block is all zero bytes, as value-initialisation leaves it,
// and its memory costs nothing until it is used. The blocks stand in one allocation that has
// room for a whole work list (kAspectBlocksRoom) from the first block on, untouched memory
// until used, so that adding an entry never moves the other entries' blocks, a megabyte each.
inline constexpr size_t kAspectBlocksRoom = 256;  // the entries a work list holds at most
class TAspectsAA : public std::vector<TAspectBlock, TFreshZeroAllocator<TAspectBlock>> {
  using TBase = std::vector<TAspectBlock, TFreshZeroAllocator<TAspectBlock>>;

 public:
  TAspectsAA() = default;
  explicit TAspectsAA(size_t n) { resize(n); }
  void reserve(size_t n) { Room(n); }
  void resize(size_t n) {
    Room(n);
    TBase::resize(n);
  }
  TAspectBlock& emplace_back() {
    Room(size() + 1);
    return TBase::emplace_back();
  }

 private:
  void Room(size_t n) {
    if (n > capacity()) TBase::reserve(std::max({n, kAspectBlocksRoom, 2 * capacity()}));
  }
};

// The work list's blocks, one per stored chart, same index; only the Charts Manager and the
// work-list file reader change its length, together with the work list. A block may still
// be unread in the aspects file: use one by its index through WorkAspectBlock
// (core/astro/work_list/deferred_blocks.h).
extern TAspectsAA WorkAspects;
// The view's own block of four grids, on the heap for the whole run; zero bytes until the
// view first fills it.
extern const TZeroedPtr<TAspectBlock> ViewGrids;

// Separation -1, no aspect, not applying, no glyph, in every cell. ClearAllGrids clears the
// whole block whatever its record says, and records that no cell is written.
void ClearAspectGrid(TAspectGrid& grid);
void ClearAllGrids(TAspectBlock& block);
// The same cleared block, writing only the cells the record names; the whole block when the
// record is not known.
void ClearWrittenCells(TAspectBlock& block);
// Marks the record not known, after cells were written other than through the routines named
// at TAspectBlock.
void ForgetWrittenCells(TAspectBlock& block);

// Checks every kind byte of a block read from a file; RangeError naming the grid and the
// cell of the first byte other than 0..21 and 255.
void CheckAspectKinds(const TAspectBlock& block);

}  // namespace kes
