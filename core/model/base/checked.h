// Checked conversions from floating point to integers: NaN, infinity or a value outside the
// target type raise RangeError instead of undefined behaviour.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <string>

#include "core/model/base/errors.h"

namespace kes {

template <std::integral Int>
Int CheckedFromWhole(double whole, const char* what) {
  // Both limits are exactly representable as doubles for every integer type up to 32 bits;
  // for 64-bit types the upper bound 2^63 itself is out of range, hence the strict compare.
  constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
  if (!std::isfinite(whole) || whole < lo || (sizeof(Int) < 8 ? whole > hi : whole >= hi)) {
    throw RangeError(std::string(what) + ": value " + std::to_string(whole) + " is out of range");
  }
  return static_cast<Int>(whole);
}

// Round half to even (the rounding of the program's original platform).
template <std::integral Int>
Int RoundChecked(double x, const char* what = "Round") {
  return CheckedFromWhole<Int>(std::nearbyint(x), what);
}

// Truncate toward zero.
template <std::integral Int>
Int TruncChecked(double x, const char* what = "Trunc") {
  return CheckedFromWhole<Int>(std::trunc(x), what);
}

// An index into a table of n entries; RangeError when outside 0..n-1.
constexpr size_t CheckedIndex(long long index, size_t n, const char* what) {
  if (index < 0 || static_cast<unsigned long long>(index) >= n) {
    throw RangeError(std::string(what) + ": index " + std::to_string(index) + " is outside 0.." +
                     std::to_string(static_cast<long long>(n) - 1));
  }
  return static_cast<size_t>(index);
}

}  // namespace kes
