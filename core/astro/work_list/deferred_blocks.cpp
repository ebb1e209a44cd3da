#include "core/astro/work_list/deferred_blocks.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/model/text/text_edit.h"

namespace kes {
namespace {

// A block of WorkAspects read already, or never in the file.
constexpr size_t kInMemory = SIZE_MAX;

struct TDeferred {
  // Per block of WorkAspects: kInMemory, or its number in the file it is still to be read from.
  std::vector<size_t> Stored;
  size_t Count = 0;  // blocks still to be read
  TBlockReader Reader;
  std::string Problems;
};

TDeferred& Deferred() {
  static TDeferred deferred;
  return deferred;
}

// Per block of WorkAspects: the hash of its aspects when last read or written; 0 for none.
std::vector<uint64_t>& StoredHashes() {
  static std::vector<uint64_t> hashes;
  return hashes;
}

// The aspects of a block: each grid's separations, kinds and applying flags, not the glyph
// rectangles a drawing writes. Never 0.
uint64_t AspectsHash(const TAspectBlock& block) {
  constexpr size_t kAspectBytes = offsetof(TAspectGrid, GlyphRect);
  uint64_t h = 0;
  for (const TAspectGrid& grid : block.Grids) {
    const std::string_view bytes(reinterpret_cast<const char*>(&grid), kAspectBytes);
    h = h * 1099511628211u ^ std::hash<std::string_view>{}(bytes);
  }
  return h == 0 ? 1 : h;
}

void RecordStored(size_t i, bool asStored) {
  std::vector<uint64_t>& hashes = StoredHashes();
  if (hashes.size() != WorkAspects.size()) hashes.assign(WorkAspects.size(), 0);
  hashes[i] = asStored ? AspectsHash(WorkAspects[i]) : 0;
}

void Drop(TDeferred& d) {
  d.Stored.clear();
  d.Count = 0;
  d.Reader = nullptr;
}

// The marks name the blocks by index. An emptied list needs none of them; a list that
// changed length otherwise was changed without settling its blocks first, and no mark can be
// trusted.
void CheckLength(TDeferred& d) {
  if (d.Count > 0 && WorkAspects.empty()) Drop(d);
  if (d.Count > 0 && d.Stored.size() != WorkAspects.size()) {
    throw std::logic_error(
        "the work list changed while aspect blocks of its entries were not read yet");
  }
}

void ReadBlock(TDeferred& d, size_t i) {
  TAspectBlock& block = WorkAspects[i];
  // The memory may hold what a block moved away left: no record of its cells stands.
  ForgetWrittenCells(block);
  const std::string problem = d.Reader(i, d.Stored[i], block);
  d.Stored[i] = kInMemory;
  --d.Count;
  // A block the file could not give whole is cleared: it is no longer as stored.
  RecordStored(i, problem.empty());
  AddLines(d.Problems, problem);
  if (d.Count == 0) {
    d.Stored.clear();
    d.Reader = nullptr;  // lets the file go
  }
}

}  // namespace

void DeferWorkAspects(std::vector<bool> unread, TBlockReader reader) {
  TDeferred& d = Deferred();
  d.Stored.assign(unread.size(), kInMemory);
  d.Count = 0;
  for (size_t i = 0; i < unread.size(); ++i) {
    if (!unread[i]) continue;
    d.Stored[i] = i;
    ++d.Count;
  }
  d.Reader = d.Count > 0 ? std::move(reader) : nullptr;
  if (d.Count == 0) d.Stored.clear();
  // The blocks to be read are as stored; any other is not.
  StoredHashes().assign(unread.size(), 0);
  CheckLength(d);
}

bool WorkAspectsDeferred() {
  return Deferred().Count > 0;
}

TAspectBlock& WorkAspectBlock(size_t i) {
  TDeferred& d = Deferred();
  TAspectBlock& block = WorkAspects.at(i);
  CheckLength(d);
  if (d.Count > 0 && d.Stored[i] != kInMemory) ReadBlock(d, i);
  return block;
}

void SettleWorkAspects() {
  TDeferred& d = Deferred();
  CheckLength(d);
  for (size_t i = 0; d.Count > 0 && i < d.Stored.size(); ++i) {
    if (d.Stored[i] != kInMemory) ReadBlock(d, i);
  }
}

TAspectBlock& AppendWorkAspectBlock() {
  TDeferred& d = Deferred();
  CheckLength(d);
  std::vector<uint64_t>& hashes = StoredHashes();
  const bool recorded = hashes.size() == WorkAspects.size();
  TAspectBlock& block = WorkAspects.emplace_back();
  if (d.Count > 0) d.Stored.push_back(kInMemory);  // the new block is not in the file
  if (recorded) hashes.push_back(0);
  ClearAllGrids(block);
  return block;
}

void EraseWorkAspectBlock(size_t k) {
  TDeferred& d = Deferred();
  CheckLength(d);
  if (k >= WorkAspects.size()) throw std::out_of_range("EraseWorkAspectBlock: no such entry");
  std::vector<uint64_t>& hashes = StoredHashes();
  if (hashes.size() == WorkAspects.size()) {
    hashes.erase(hashes.begin() + static_cast<std::ptrdiff_t>(k));
  } else {
    hashes.clear();
  }
  if (d.Count == 0) {
    WorkAspects.erase(WorkAspects.begin() + static_cast<std::ptrdiff_t>(k));
    return;
  }
  if (d.Stored[k] != kInMemory) --d.Count;
  // A megabyte a block: only those read are copied; an unread one moves by its mark alone,
  // and the memory it leaves holds nothing it needs.
  for (size_t i = k; i + 1 < WorkAspects.size(); ++i) {
    d.Stored[i] = d.Stored[i + 1];
    if (d.Stored[i] == kInMemory) WorkAspects[i] = WorkAspects[i + 1];
  }
  WorkAspects.pop_back();
  d.Stored.pop_back();
  if (d.Count == 0) Drop(d);
}

std::string TakeDeferredBlockProblems() {
  return std::exchange(Deferred().Problems, std::string());
}

void DropDeferredWorkAspects() {
  Drop(Deferred());
  StoredHashes().clear();
}

void RecordStoredWorkAspects() {
  SettleWorkAspects();
  for (size_t i = 0; i < WorkAspects.size(); ++i) RecordStored(i, true);
}

bool WorkAspectsChangedSinceStored() {
  TDeferred& d = Deferred();
  CheckLength(d);
  const std::vector<uint64_t>& hashes = StoredHashes();
  if (hashes.size() != WorkAspects.size()) return true;
  for (size_t i = 0; i < WorkAspects.size(); ++i) {
    if (d.Count > 0 && d.Stored[i] != kInMemory) continue;  // still as in the file
    if (hashes[i] == 0 || hashes[i] != AspectsHash(WorkAspects[i])) return true;
  }
  return false;
}

}  // namespace kes
