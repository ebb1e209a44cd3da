// The orb table: for every pair of chart objects and every aspect kind, the orb allowed while
// the aspect is applying and while it is separating. One table is active at a time
// (OrbTable); named sets are files (core/store/orb_files.h).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "core/model/base/checked.h"
#include "core/model/base/zeroed_memory.h"
#include "core/model/chart/objects.h"
#include "core/model/names/aspect_tables.h"

namespace kes {

enum TOrbState : int {
  osApplying = 0,
  osSeparating = 1,
};
inline constexpr int kOrbStateCount = 2;

// The orb of a fresh table and of ResetOrbs, degrees.
inline constexpr double kDefaultOrb = 5.0;

// Entries and bytes of one table; a set file is exactly one table.
inline constexpr size_t kOrbTableEntries =
    size_t{kOrbStateCount} * kAspectCount * kAspectObjectCount * kAspectObjectCount;
inline constexpr size_t kOrbTableBytes = kOrbTableEntries * sizeof(double);

// Set files hold the doubles as the memory does: IEEE 754, little-endian.
static_assert(kOrbTableEntries == 228'096);
static_assert(kOrbTableBytes == 1'824'768);
static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559);
static_assert(std::endian::native == std::endian::little);

// Orbs in degrees, indexed [state][aspect kind][first object][second object], the last
// index varying fastest. Kept on the heap (1.8 MB) in zeroed memory: a fresh table holds 0
// everywhere without its pages being written. Nothing keeps it symmetric in the two
// objects: the orb editor writes both orders itself.
class TOrbTable {
 public:
  TOrbTable() : orbs_(kOrbTableEntries) {}

  // RangeError when an index is outside its table.
  double& At(int state, int kind, int first, int second) {
    widestKnown_ = false;
    return orbs_[Index(state, kind, first, second)];
  }
  double At(int state, int kind, int first, int second) const {
    return orbs_[Index(state, kind, first, second)];
  }

  // The orbs of one state and kind, kAspectObjectCount x kAspectObjectCount, row by row:
  // the first object's row, the second object's column. RangeError for a state or kind
  // outside the table. For searches that keep their object indexes in range themselves.
  const double* Slab(int state, int kind) const { return orbs_.data() + Index(state, kind, 0, 0); }

  // For each kind the widest orb in either state and for any pair, as an absolute value
  // (infinite where the kind has a NaN): a search passes over a kind whose angle lies
  // farther than this from a separation without reading the pair's orb. Worked out anew on
  // the first call after a change through a non-const member, so a reference or span from
  // At() or Bytes() must be written through before the table is next searched. Not for
  // searches of one table from several threads at once.
  const std::array<double, kAspectCount>& WidestOrbs() const;
  // For each kind the narrowest orb in either state and for any pair, signed (minus infinity
  // where the kind has a NaN): a search takes a kind whose angle lies within this of a
  // separation as fitting without reading the pair's orb. Worked out with WidestOrbs.
  const std::array<double, kAspectCount>& NarrowestOrbs() const;

  void Fill(double orb);
  void swap(TOrbTable& other) noexcept {
    orbs_.swap(other.orbs_);
    std::swap(widest_, other.widest_);
    std::swap(narrowest_, other.narrowest_);
    std::swap(widestKnown_, other.widestKnown_);
  }

  // The table as the set file holds it.
  std::span<const std::byte> Bytes() const { return std::as_bytes(std::span(orbs_)); }
  std::span<std::byte> Bytes() {
    widestKnown_ = false;
    return std::as_writable_bytes(std::span(orbs_));
  }

  bool operator==(const TOrbTable& other) const { return orbs_ == other.orbs_; }

 private:
  // Inline: the aspect search reads the table in its innermost loop.
  static size_t Index(int state, int kind, int first, int second) {
    const size_t s = CheckedIndex(state, kOrbStateCount, "TOrbTable state");
    const size_t k = CheckedIndex(kind, kAspectCount, "TOrbTable aspect");
    const size_t i = CheckedIndex(first, kAspectObjectCount, "TOrbTable object");
    const size_t j = CheckedIndex(second, kAspectObjectCount, "TOrbTable object");
    return ((s * kAspectCount + k) * kAspectObjectCount + i) * kAspectObjectCount + j;
  }

  std::vector<double, TZeroedAllocator<double>> orbs_;
  // Both surveys of the orbs at once, when a change made them unknown.
  void Survey() const;

  // A fresh table's orbs are all 0, so are their widest and narrowest.
  mutable std::array<double, kAspectCount> widest_{};
  mutable std::array<double, kAspectCount> narrowest_{};
  mutable bool widestKnown_ = true;
};

// Sets every entry to kDefaultOrb.
void ResetOrbs(TOrbTable& table);

// The active orb table, filled from the set named by the preferences at start.
extern TOrbTable OrbTable;
// The orb the orb editor offers for filling, degrees.
extern double DefaultOrb;

}  // namespace kes
