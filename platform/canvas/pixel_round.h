// Double to integer device pixels. The platform layer does not link the core libraries, so
// it carries its own copy of the checked half-to-even rounding (core/model/base/checked.h).
#pragma once

#include <QPoint>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace kes {

// Round half to even, as the original integer canvas did: 0.5 -> 0, 1.5 -> 2, -2.5 -> -2.
// NaN, infinity or a value outside the 32-bit range is a std::out_of_range (the program's
// RangeError derives from it), never undefined behaviour.
inline int32_t PixelRound(double v) {
  const double whole = std::nearbyint(v);  // FE_TONEAREST: ties to even
  if (!std::isfinite(whole) || whole < std::numeric_limits<int32_t>::min() ||
      whole > std::numeric_limits<int32_t>::max()) {
    throw std::out_of_range("PixelRound: value " + std::to_string(v) + " is out of range");
  }
  return static_cast<int32_t>(whole);
}

inline QPoint PixelPoint(double x, double y) {
  return {PixelRound(x), PixelRound(y)};
}

}  // namespace kes
