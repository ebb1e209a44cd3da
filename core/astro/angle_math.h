// Reduction of angles, degree trigonometry and packed degree.minutes values.
#pragma once

#include <numbers>

namespace kes {

inline constexpr double kTwoPi = 2 * std::numbers::pi;
inline constexpr double kDegToRad = std::numbers::pi / 180;
inline constexpr double kRadToDeg = 180 / std::numbers::pi;

// x reduced into 0 <= r < m (m > 0). NaN stays NaN.
double FMod(double x, double m);
// Degrees into 0 <= r < 360.
double Norm360(double x);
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
bool IsWithin180(double a, double b);

}  // namespace kes
