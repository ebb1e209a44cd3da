#include "core/astro/chart/star_position.h"

#include <cmath>

#include "core/astro/chart/chart_angles.h"
#include "core/astro/libswe/swiss_ephemeris.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/math/sphere_math.h"

namespace kes {
namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kCenturyDays = 36524.2199;  // tropical centuries of the precession series
constexpr double kB1900 = 2415020.313;

}  // namespace

double Poly3(double c0, double c1, double c2, double c3, double T) {
  return c0 + T * (c1 + T * (c2 + T * c3));
}

TStarEpoch StarEpochOf(double jd) {
  TStarEpoch e;
  e.JD = jd;
  const double T0 = (kJ2000 - kB1900) / kCenturyDays;
  const double t = e.Centuries = (jd - kJ2000) / kCenturyDays;
  // Arcseconds; z builds on zeta before either becomes degrees.
  const double zeta = Poly3(0, 2304.25 + 1.396 * T0, 0.302, 0.018, t);
  e.Zeta = zeta / 3600;
  e.Z = Poly3(zeta, 0, 0.791, 0.001, t) / 3600;
  e.Theta = Poly3(0, 2004.682 - 0.853 * T0, -0.426, -0.042, t) / 3600;
  // x[1] of the nutation request is the mean obliquity; it needs no ephemeris file.
  const swe::TPosition p = swe::Calc(jd + swe::DeltaT(jd), swe::kNutation, 0);
  if (p.Ok() && std::isfinite(p.X[1])) {
    e.MeanObliquity = p.X[1];
  } else {
    e.MeanObliquity = ChartObliquity(ChartCenturies(jd)) * kRadToDeg;
  }
  return e;
}

void CalcStarPosition(TStar& star, const TStarEpoch& epoch, double geoLat, double geoLon) {
  const double t = epoch.Centuries;
  const double a = star.CatRA + star.MotRA * t / 3600;
  const double d = star.CatDecl + star.MotDecl * t / 3600;
  const double az = a + epoch.Zeta;
  const double A = CosD(d) * SinD(az);
  const double B = CosD(epoch.Theta) * CosD(d) * CosD(az) - SinD(epoch.Theta) * SinD(d);
  const double C = SinD(epoch.Theta) * CosD(d) * CosD(az) + CosD(epoch.Theta) * SinD(d);
  star.RA = Norm360(std::atan2(A, B) * kRadToDeg + epoch.Z);
  star.Decl = std::asin(std::fmax(-1.0, std::fmin(1.0, C))) * kRadToDeg;

  // A positive obliquity turns equatorial into ecliptic coordinates.
  const auto out = swe::Cotrans({star.RA, star.Decl, 1.0}, std::fabs(epoch.MeanObliquity));
  star.EclLon = out[0];
  star.EclLat = out[1];

  double alt = star.EclLat, azimuth = star.EclLon;
  EclToHorizon(alt, azimuth, geoLat, geoLon, epoch.JD);
  star.Altitude = alt;
  star.Azimuth = azimuth;
}

void CalcStarPosition(TStar& star, double jd, double geoLat, double geoLon) {
  CalcStarPosition(star, StarEpochOf(jd), geoLat, geoLon);
}

}  // namespace kes
