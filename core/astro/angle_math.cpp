#include "angle_math.h"

#include <cmath>

namespace kes {

double FMod(double x, double m) {
  double r = x >= m ? x - m : (x < 0 ? x + m : x);
  if (!(r >= 0 && r < m)) r = x - m * std::floor(x / m);
  // A tiny negative x rounds to exactly m; m itself is the start of the next turn.
  return r >= m ? 0.0 : r;
}

double Norm360(double x) { return FMod(x, 360.0); }

double Norm2Pi(double x) {
  double r = std::fmod(x, kTwoPi);
  if (r < 0) r += kTwoPi;
  return r >= kTwoPi ? 0.0 : r;
}

double CosD(double degrees) { return std::cos(degrees * kDegToRad); }
double SinD(double degrees) { return std::sin(degrees * kDegToRad); }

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

double SextToDec(double x) { return ScaleFraction(x, 100.0 / 60.0); }
double DecToSext(double x) { return ScaleFraction(x, 60.0 / 100.0); }

double RoundPrice(double x) {
  const double scale = x > 9 ? 100.0 : 10000.0;
  return std::nearbyint(x * scale) / scale;
}

bool IsWithin180(double a, double b) {
  double d = a - b;
  if (d < 0) d = Norm360(d);
  return d < 180;
}

}  // namespace kes
