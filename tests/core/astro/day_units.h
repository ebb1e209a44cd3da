// Time spans in days, the epoch J2000 and the signed difference of two longitudes, shared by
// the astronomy tests.
#pragma once

#include <cmath>

namespace kes::test {

inline constexpr double kJ2000 = 2451545.0;  // Saturday, 1 January 2000, 12:00
inline constexpr double kSecond = 1.0 / 86400;
inline constexpr double kMinute = 1.0 / 1440;

// An angle in degrees brought into -180..180.
inline double Wrap(double x) {
  x = std::fmod(x + 180, 360);
  return (x < 0 ? x + 360 : x) - 180;
}

}  // namespace kes::test
