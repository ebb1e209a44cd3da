#include "core/astro/math/angle_math.h"

#include <cmath>

namespace kes {

double Norm2Pi(double x) {
  double r = std::fmod(x, kTwoPi);
  if (r < 0) r += kTwoPi;
  return r >= kTwoPi ? 0.0 : r;
}

double CosD(double degrees) {
  return std::cos(degrees * kDegToRad);
}
double SinD(double degrees) {
  return std::sin(degrees * kDegToRad);
}

double PolyDegToRad(double c0, double c1, double c2, double T) {
  return (c0 + c1 * T + c2 * T * T) * kDegToRad;
}

namespace {

// sign(x) * (whole + fraction * factor), with whole and fraction of |x|.
double ScaleFraction(double x, double factor) {
  const double a = std::fabs(x);
  const double whole = std::floor(a);
  const double r = whole + (a - whole) * factor;
  return x < 0 ? -r : r;
}

}  // namespace

double SextToDec(double x) {
  return ScaleFraction(x, 100.0 / 60.0);
}
double DecToSext(double x) {
  return ScaleFraction(x, 60.0 / 100.0);
}

double RoundPrice(double x) {
  const double scale = x > 9 ? 100.0 : 10000.0;
  return std::nearbyint(x * scale) / scale;
}

}  // namespace kes
