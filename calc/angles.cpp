// Reduction of angles, polar angles, polar and rectangular coordinates and the rotation of
// spherical coordinates about the x axis.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "formulas/formula_math.h"
#include "numeron.h"
#include "small_math.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Moves an angle or ordinate of exactly 0 off the axis (radians).
constexpr double kOffAxis = 1.7453e-9;

}  // namespace

double Mod360(double degrees) {
  return numeron::Reduce360(degrees);
}

double mod2pi(double radians) {
  return numeron::ReduceTwoPi(radians);
}

double Angle(double x, double y) {
  return kes::formulas::ArcTan2Pos(x, y);
}

void PolToRec(double angle, double radius, double* x, double* y) {
  if (x == nullptr || y == nullptr) return;
  if (angle == 0) angle = kOffAxis;
  *x = radius * std::cos(angle);
  *y = radius * std::sin(angle);
}

void RecToPol(double x, double y, double* angle, double* radius) {
  if (angle == nullptr || radius == nullptr) return;
  if (y == 0) y = kOffAxis;
  *radius = std::sqrt(x * x + y * y);
  *angle = Angle(x, y);
}

void numCoorXform(double* lon, double* lat, double tilt) {
  if (lon == nullptr || lat == nullptr) return;
  const double cosLat = std::cos(*lat), sinLat = std::sin(*lat);
  const double cosLon = std::cos(*lon), sinLon = std::sin(*lon);
  const double cosT = std::cos(tilt), sinT = std::sin(tilt);
  const double newLon = Angle(cosLon * cosLat, sinLon * cosLat * cosT - sinLat * sinT);
  // Rounding can carry the sine a hair past 1 at the poles, where asin would give NaN.
  const double sinNewLat = std::clamp(sinLon * cosLat * sinT + sinLat * cosT, -1.0, 1.0);
  *lon = newLon;
  *lat = std::asin(sinNewLat);
}

double CartToLon(double x, double y, double /*z*/) {
  if (x == 0) return y >= 0 ? 90.0 : -90.0;
  double a = std::atan(y / x) * 180 / kPi;
  if (x < 0) a += y >= 0 ? 180 : -180;
  return a;
}
