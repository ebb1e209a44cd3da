// The orb table: for every pair of chart objects and every aspect kind, the orb allowed while
// the aspect is applying and while it is separating. One table is active at a time
// (OrbTable); named sets are files (core/store/orb_files.h).
#pragma once

#include <bit>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "core/model/aspect_tables.h"
#include "core/model/checked.h"
#include "core/model/objects.h"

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
// index varying fastest. Kept on the heap (1.8 MB). Nothing keeps it symmetric in the two
// objects: the orb editor writes both orders itself.
class TOrbTable {
 public:
  TOrbTable() : orbs_(kOrbTableEntries, 0.0) {}

  // RangeError when an index is outside its table.
  double& At(int state, int kind, int first, int second) {
    return orbs_[Index(state, kind, first, second)];
  }
  double At(int state, int kind, int first, int second) const {
    return orbs_[Index(state, kind, first, second)];
  }

  void Fill(double orb);
  void swap(TOrbTable& other) noexcept { orbs_.swap(other.orbs_); }

  // The table as the set file holds it.
  std::span<const std::byte> Bytes() const { return std::as_bytes(std::span(orbs_)); }
  std::span<std::byte> Bytes() { return std::as_writable_bytes(std::span(orbs_)); }

  bool operator==(const TOrbTable&) const = default;

 private:
  // Inline: the aspect search reads the table in its innermost loop.
  static size_t Index(int state, int kind, int first, int second) {
    const size_t s = CheckedIndex(state, kOrbStateCount, "TOrbTable state");
    const size_t k = CheckedIndex(kind, kAspectCount, "TOrbTable aspect");
    const size_t i = CheckedIndex(first, kAspectObjectCount, "TOrbTable object");
    const size_t j = CheckedIndex(second, kAspectObjectCount, "TOrbTable object");
    return ((s * kAspectCount + k) * kAspectObjectCount + i) * kAspectObjectCount + j;
  }

  std::vector<double> orbs_;
};

// Sets every entry to kDefaultOrb.
void ResetOrbs(TOrbTable& table);

// The active orb table, filled from the set named by the preferences at start.
extern TOrbTable OrbTable;
// The orb the orb editor offers for filling, degrees.
extern double DefaultOrb;

}  // namespace kes
