// The few angle helpers the shared formulas need, kept here so that the library depends on
// neither numeron nor kesper.
#pragma once

#include <cmath>
#include <numbers>

namespace kes::formulas {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * std::numbers::pi;
inline constexpr double kDegToRad = std::numbers::pi / 180;
inline constexpr double kRadToDeg = 180 / std::numbers::pi;

// x into 0 <= r < m (m > 0); NaN stays NaN. The house systems reduce nearly every value they
// write, mostly within a turn of the range: one addition serves there.
inline double ReduceInto(double x, double m) {
  double r = x >= m ? x - m : (x < 0 ? x + m : x);
  if (!(r >= 0 && r < m)) {
    r = std::fmod(x, m);
    if (r < 0) r += m;
  }
  // A tiny negative x rounds to exactly m; m itself is the start of the next turn.
  return r >= m ? 0.0 : r;
}

inline double Reduce360(double x) {
  return ReduceInto(x, 360.0);
}

inline double ReduceTwoPi(double x) {
  return ReduceInto(x, kTwoPi);
}

// Radians, 0 <= a < 2 pi: the direction of the point (x, y), exact on the axes.
inline double ArcTan2Pos(double x, double y) {
  double a;
  if (x == 0) {
    a = y >= 0 ? kPi / 2 : -kPi / 2;
  } else if (y == 0) {
    a = x >= 0 ? 0 : kPi;
  } else {
    a = std::atan(y / x);
  }
  if (a < 0) a += kPi;
  if (y < 0) a += kPi;
  // y just below 0 with x > 0 adds pi twice to a tiny negative angle, which rounds to 2 pi.
  return a >= kTwoPi ? 0.0 : a;
}

// The shorter arc between two longitudes, 0 <= d <= 180 degrees.
inline double ArcDistance(double a, double b) {
  const double d = Reduce360(std::fabs(a - b));
  return d >= 180.0 ? 360.0 - d : d;
}

}  // namespace kes::formulas
