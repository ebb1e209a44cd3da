// Small helpers the numeron tests share: the library's short strings as text, the angle
// between two longitudes, and the constants the checks use.
#pragma once

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "calc/short_string.h"
#include "numeron.h"

namespace numeron::test {

inline constexpr double kJ2000 = 2451545.0;
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kDeg = std::numbers::pi / 180;  // radians per degree
inline constexpr double kRad = 180 / std::numbers::pi;  // degrees per radian

inline std::string Text(const TShortString& s) {
  return std::string(numeron::ReadShortString(s));
}

// How far apart two longitudes are, in degrees (0..180).
inline double Apart(double a, double b) {
  return std::fabs(std::remainder(a - b, 360.0));
}

}  // namespace numeron::test
