#include "core/astro/chart/chart_points.h"

#include <cmath>
#include <numbers>

#include "core/astro/math/angle_math.h"
#include "core/astro/math/sphere_math.h"
#include "core/model/chart/objects.h"

namespace kes {
namespace {

// Radians: right ascension of the ecliptic point of longitude lon.
double RightAscensionOf(double lon, double eps) {
  return ArcTan2Pos(std::cos(lon), std::sin(lon) * std::cos(eps));
}

}  // namespace

double VertexOf(double R, double eps, double geoLat) {
  constexpr double pi = std::numbers::pi;
  // The prime vertical's pole is the north (south) point of the horizon: hour angle 180,
  // declination 90 - |latitude|. Its ecliptic longitude L puts the prime vertical through
  // the ecliptic at L + 90 and L - 90.
  const double phi = geoLat * kDegToRad;
  double c = pi / 2 - std::fabs(phi);
  if (phi < 0) c = -c;
  const double L = RotateLongitude(c, R + pi, -eps);
  // Of the two, the Vertex is the one west of the meridian (hour angle 0..180); near the
  // equator that is often L - 90.
  double v = L + pi / 2;
  if (Norm2Pi(R - RightAscensionOf(v, eps)) >= pi) v -= pi;
  return Norm360(v * kRadToDeg);
}

double EastPointOf(double R, double eps) {
  return Norm360(ArcTan2Pos(-std::sin(R) * std::cos(eps), std::cos(R)) * kRadToDeg);
}

double FortuneOf(double asc, double sun, double moon, bool night) {
  const double d = night ? sun - moon : moon - sun;
  return Norm360(asc + d);
}

void SetAnglePoints(TAstroChart& chart) {
  chart.ObjLon[obAsc] = chart.Asc;
  chart.ObjLon[obMC] = chart.MC;
  chart.ObjLon[obDsc] = Norm360(chart.Asc + 180);
  chart.ObjLon[obIC] = Norm360(chart.MC + 180);
}

bool HasNoPosition(const TAstroChart& chart, int object, double longitude) {
  if (std::fabs(longitude) >= 1e-12) return false;
  if (object >= obFortune && object <= obCusp12) return chart.ARMC == 0;
  return true;
}

}  // namespace kes
