#include "tests/core/astro/swe_elongation.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <swephexp.h>

namespace kes::test {
namespace {

constexpr double kAUKm = 149597870.7;

void Calc(int body, double jdTT, int flags, double (&x)[6]) {
  char err[AS_MAXCH] = "";
  if (swe_calc(jdTT, body, SEFLG_SWIEPH | flags, x, err) < 0) {
    throw std::runtime_error(std::string("swe_calc: ") + err);
  }
}

}  // namespace

TSwePos SwePosition(int body, double jdTT, int flags) {
  double x[6];
  Calc(body, jdTT, flags, x);
  return {x[0], x[1], x[2] * kAUKm};
}

double AngleDiff(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

double SweElongation(double jdTT) {
  const double e = std::fmod(SwePosition(SE_MOON, jdTT).Lon - SwePosition(SE_SUN, jdTT).Lon, 360.0);
  return e < 0 ? e + 360 : e;
}

double SweElongationTime(double jdTT, double angle) {
  double t = jdTT;
  for (int i = 0; i < 20; ++i) {
    double sun[6], moon[6];
    Calc(SE_SUN, t, SEFLG_SPEED, sun);
    Calc(SE_MOON, t, SEFLG_SPEED, moon);
    const double d = AngleDiff(moon[0] - sun[0], angle);
    t -= d / (moon[3] - sun[3]);
    if (std::fabs(d) < 1e-8) break;
  }
  return t;
}

}  // namespace kes::test
