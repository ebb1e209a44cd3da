// Reduction of angles, degree trigonometry and packed degree.minutes values.
#pragma once

#include <cmath>
#include <numbers>

namespace kes {

inline constexpr double kTwoPi = 2 * std::numbers::pi;
inline constexpr double kDegToRad = std::numbers::pi / 180;
inline constexpr double kRadToDeg = 180 / std::numbers::pi;

// x reduced into 0 <= r < m (m > 0). NaN stays NaN. Inline: the aspect search and the
// chart points call these for every pair and point.
inline double FMod(double x, double m) {
  double r = x >= m ? x - m : (x < 0 ? x + m : x);
  if (!(r >= 0 && r < m)) r = x - m * std::floor(x / m);
  // A tiny negative x rounds to exactly m; m itself is the start of the next turn.
  return r >= m ? 0.0 : r;
}
// Degrees into 0 <= r < 360.
inline double Norm360(double x) {
  return FMod(x, 360.0);
}
// Radians into 0 <= r < 2 pi. NaN stays NaN.
double Norm2Pi(double x);

double CosD(double degrees);
double SinD(double degrees);

// (c0 + c1 T + c2 T^2) degrees as radians; T in centuries.
double PolyDegToRad(double c0, double c1, double c2, double T);

// Packed degrees.minutes to decimal degrees: 10.30 gives 10.5.
double SextToDec(double x);
// Decimal degrees to packed degrees.minutes: 10.5 gives 10.30.
double DecToSext(double x);

// Price values: 2 decimals above 9, else 4.
double RoundPrice(double x);

// True when a lies less than 180 degrees ahead of b (both 0..360).
inline bool IsWithin180(double a, double b) {
  double d = a - b;
  if (d < 0) d = Norm360(d);
  return d < 180;
}

}  // namespace kes
