// The work list's aspect blocks may stay in the aspects file until they are used: the
// program's start reads the shown chart's block before the window's first paint and the
// others after it, or at the first use of one, whichever comes first. Unread blocks hold no
// data, so code that uses a block by its index goes through WorkAspectBlock, an entry added
// at the end gets its block through AppendWorkAspectBlock, an entry removed takes its block
// away through EraseWorkAspectBlock, and code that changes the order of entries otherwise
// settles the blocks first (the save does).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/astro/chart/aspect_grid.h"

namespace kes {

// Reads the block of entry `entry` into block: the block that was number `stored` when the
// blocks were deferred (entries removed since move the later ones down). Returns the problem
// text, empty when all went well, naming the entry; after a problem the block is cleared and
// the entry's chart is to be cast again.
using TBlockReader = std::function<std::string(size_t entry, size_t stored, TAspectBlock& block)>;

// The blocks of WorkAspects marked in unread are not read yet: reader reads each at its first
// use. unread has one mark per block.
void DeferWorkAspects(std::vector<bool> unread, TBlockReader reader);
// Whether some block of WorkAspects is not read yet.
bool WorkAspectsDeferred();
// WorkAspects.at(i), read first when it was not yet (std::out_of_range outside the list).
TAspectBlock& WorkAspectBlock(size_t i);
// Reads every block not read yet.
void SettleWorkAspects();
// Appends a cleared block to WorkAspects for an entry added at the end of the list. The
// other blocks stay where they are, read or not: an add reads and moves none of them.
TAspectBlock& AppendWorkAspectBlock();
// Removes the block of entry k from WorkAspects (std::out_of_range outside the list): the
// blocks after it move down by one, those read already by their bytes, those still unread
// only by their place in the file (a removal reads none of them).
void EraseWorkAspectBlock(size_t k);
// The problems the deferred reads met since the last call, for the user; they are kept until
// taken.
std::string TakeDeferredBlockProblems();
// Forgets the unread blocks and their reader, and what the blocks were as stored: the list is
// emptied or read anew.
void DropDeferredWorkAspects();

// What the blocks were when they were last read from the aspects file or written to it, so
// that a save can tell whether the list changed since: a hash of each block's aspects (not of
// the glyph places a drawing writes into it). A block still unread is as stored; a block
// added, or not recorded since the blocks were last dropped, is not.
// Records every block as it is now: after all were read, or written.
void RecordStoredWorkAspects();
// Whether a block differs from what was last read or written (or the blocks' number does).
bool WorkAspectsChangedSinceStored();

}  // namespace kes
