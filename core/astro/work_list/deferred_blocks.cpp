#include "core/astro/work_list/deferred_blocks.h"

#include <stdexcept>
#include <utility>

#include "core/model/text/text_edit.h"

namespace kes {
namespace {

struct TDeferred {
  std::vector<bool> Unread;
  size_t Count = 0;  // marks set in Unread
  TBlockReader Reader;
  std::string Problems;
};

TDeferred& Deferred() {
  static TDeferred deferred;
  return deferred;
}

void Drop(TDeferred& d) {
  d.Unread.clear();
  d.Count = 0;
  d.Reader = nullptr;
}

// The marks name the blocks by index. An emptied list needs none of them; a list that
// changed length otherwise was changed without settling its blocks first, and no mark can be
// trusted.
void CheckLength(TDeferred& d) {
  if (d.Count > 0 && WorkAspects.empty()) Drop(d);
  if (d.Count > 0 && d.Unread.size() != WorkAspects.size()) {
    throw std::logic_error(
        "the work list changed while aspect blocks of its entries were not read yet");
  }
}

void ReadBlock(TDeferred& d, size_t i) {
  const std::string problem = d.Reader(i, WorkAspects[i]);
  d.Unread[i] = false;
  --d.Count;
  AddLines(d.Problems, problem);
  if (d.Count == 0) {
    d.Unread.clear();
    d.Reader = nullptr;  // lets the file go
  }
}

}  // namespace

void DeferWorkAspects(std::vector<bool> unread, TBlockReader reader) {
  TDeferred& d = Deferred();
  d.Unread = std::move(unread);
  d.Count = 0;
  for (const bool mark : d.Unread) d.Count += mark ? 1 : 0;
  d.Reader = d.Count > 0 ? std::move(reader) : nullptr;
  if (d.Count == 0) d.Unread.clear();
  CheckLength(d);
}

bool WorkAspectsDeferred() {
  return Deferred().Count > 0;
}

TAspectBlock& WorkAspectBlock(size_t i) {
  TDeferred& d = Deferred();
  TAspectBlock& block = WorkAspects.at(i);
  CheckLength(d);
  if (d.Count > 0 && d.Unread[i]) ReadBlock(d, i);
  return block;
}

void SettleWorkAspects() {
  TDeferred& d = Deferred();
  CheckLength(d);
  for (size_t i = 0; d.Count > 0 && i < d.Unread.size(); ++i) {
    if (d.Unread[i]) ReadBlock(d, i);
  }
}

TAspectBlock& AppendWorkAspectBlock() {
  TDeferred& d = Deferred();
  CheckLength(d);
  TAspectBlock& block = WorkAspects.emplace_back();
  if (d.Count > 0) d.Unread.push_back(false);  // the new block is not in the file
  ClearAllGrids(block);
  return block;
}

std::string TakeDeferredBlockProblems() {
  return std::exchange(Deferred().Problems, std::string());
}

void DropDeferredWorkAspects() {
  Drop(Deferred());
}

}  // namespace kes
