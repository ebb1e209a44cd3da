// Small routines shared by the library's own calculations (conversions, house systems, chart
// casting, satellites). Internal: none of them is exported.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace numeron {

inline constexpr double kTwoPi = 2 * std::numbers::pi;
inline constexpr double kDegToRad = std::numbers::pi / 180;
inline constexpr double kRadToDeg = 180 / std::numbers::pi;

// Julian days the library takes: finite and within about 2.7 million years of the epoch, so
// that day, year and second counts fit their integers, here and inside the Swiss Ephemeris.
inline constexpr double kMaxAbsJulianDay = 1e9;

inline bool IsUsableJulianDay(double jd) {
  return std::fabs(jd) <= kMaxAbsJulianDay;
}

// -1 for x < 0, 0 for x = 0 (and NaN), +1 for x > 0.
constexpr int Sgn(double x) {
  return x < 0 ? -1 : (x > 0 ? 1 : 0);
}

// x reduced into 0 <= r < m (m > 0). A tiny negative x would round to m itself: that is 0.
// NaN and infinities give NaN.
inline double ReduceInto(double x, double m) {
  double r = std::fmod(x, m);
  if (r < 0) r += m;
  return r >= m ? 0.0 : r;
}

// Degrees into 0 <= r < 360.
inline double Reduce360(double x) {
  return ReduceInto(x, 360.0);
}

// Radians into 0 <= r < 2 pi.
inline double ReduceTwoPi(double x) {
  return ReduceInto(x, kTwoPi);
}

// a / b rounded toward minus infinity (C++ '/' truncates toward zero); b = 0 yields a.
// Not for a = INT64_MIN with b = -1.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
  if (b == 0) return a;
  int64_t q = a / b;
  if (a % b != 0 && ((a < 0) != (b < 0))) --q;
  return q;
}

// a - b * FloorDiv(a, b): the remainder with the sign of b.
constexpr int64_t FloorMod(int64_t a, int64_t b) {
  return b == 0 ? 0 : a - b * FloorDiv(a, b);
}

// A house or sign number brought into 1..12 by whole turns of twelve.
constexpr int32_t Wrap12(int64_t n) {
  return static_cast<int32_t>(FloorMod(n - 1, 12) + 1);
}

// The shorter arc between two angles in degrees, 0 <= d <= 180.
inline double ArcDist(double a, double b) {
  const double d = Reduce360(std::fabs(a - b));
  return d >= 180.0 ? 360.0 - d : d;
}

// Whole hours and the nearest whole minute of a time of day in decimal hours; 60 minutes
// carry into the hour (9.1 h is 9:06, 12.0833 h is 12:05, 23.9999 h is 24:00).
struct THoursMinutes {
  double Hours;
  double Minutes;
};
inline THoursMinutes WholeMinutes(double hours) {
  double h = std::floor(hours);
  double m = std::round((hours - h) * 60);
  if (m >= 60) {
    h += 1;
    m = 0;
  }
  return {h, m};
}

}  // namespace numeron
