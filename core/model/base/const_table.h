// Read-only numeric and code tables whose every lookup is checked, and small constant sets.
// Indexes often come from files or the ini, so a lookup outside the table raises RangeError
// instead of reading past the end.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "core/model/base/checked.h"

namespace kes {

template <class T, size_t N>
struct TConstTable {
  std::array<T, N> Items;
  const char* Name;

  constexpr const T& operator[](long long i) const { return Items[CheckedIndex(i, N, Name)]; }
  static constexpr size_t size() { return N; }
  constexpr auto begin() const { return Items.begin(); }
  constexpr auto end() const { return Items.end(); }
};

// Deduces N from the items, so a table with a missing entry fails the size check of its
// declaration instead of being padded with zeros.
template <class T, size_t N>
constexpr TConstTable<T, N> MakeConstTable(const char* name, const std::array<T, N>& items) {
  return TConstTable<T, N>{items, name};
}

// A set of small non-negative numbers (0..63): chart kinds, aspect kinds, house systems,
// sign numbers.
class TSmallSet {
 public:
  constexpr TSmallSet(std::initializer_list<int> members) {
    for (int m : members) bits_ |= uint64_t{1} << CheckedIndex(m, 64, "TSmallSet");
  }
  constexpr bool Contains(long long v) const { return v >= 0 && v < 64 && ((bits_ >> v) & 1); }
  constexpr int Count() const { return std::popcount(bits_); }

 private:
  uint64_t bits_ = 0;
};

}  // namespace kes
