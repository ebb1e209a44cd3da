#include "core/astro/chart/chart_angles.h"

#include <cmath>

#include "core/astro/libswe/swiss_ephemeris.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/math/sphere_math.h"

namespace kes {

double ChartCenturies(double jd) {
  return (jd - 2415020) / 36525;
}

double ChartObliquity(double T) {
  return (23.452294 - 0.0130125 * T) * kDegToRad;
}

double ChartARMC(double jd, double T, double geoLon) {
  // Mean sidereal time at 0h UT plus the UT hours; T counts the day's fraction too, which
  // supplies the sidereal day's excess over the solar hours.
  const double day = jd + 0.5;
  const double h = 24 * (day - std::floor(day));
  const double hours = 6.6460656 + 2400.0513 * T + 0.0000258 * T * T + h;
  return Norm360(hours * 15 + geoLon) * kDegToRad;
}

double MidheavenOf(double R, double eps) {
  return Norm360(ArcTan2Pos(std::cos(R) * std::cos(eps), std::sin(R)) * kRadToDeg);
}

double AscendantOf(double R, double eps, double geoLat) {
  const double phi = geoLat * kDegToRad;
  const double x = -(std::sin(R) * std::cos(eps) + std::sin(eps) * std::tan(phi));
  return Norm360(ArcTan2Pos(x, std::cos(R)) * kRadToDeg);
}

std::string ObliquityOfDate(double jd, int32_t flags, TObliquityOfDate& out) {
  const swe::TPosition p = swe::CalcUT(jd, swe::kNutation, flags & swe::kEphemerisFlags);
  if (!p.Ok()) return "the obliquity of date failed: " + p.Text;
  out.True = p.X[0];
  out.Mean = p.X[1];
  return {};
}

}  // namespace kes
