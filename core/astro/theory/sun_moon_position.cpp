#include "core/astro/theory/sun_moon_position.h"

#include <cmath>
#include <cstdlib>

#include "core/astro/math/angle_math.h"
#include "core/astro/theory/nutation.h"
#include "core/astro/theory/series/meeus_moon.h"
#include "core/astro/theory/vsop87.h"
#include "core/astro/time/date_time.h"

namespace kes {
namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kAUKm = 149597869;
constexpr double kMoonMeanDistanceKm = 385000.56;

struct TNutationAt {
  double dPsi = 0;  // degrees
  double eps = 0;   // true obliquity, degrees
};

TNutationAt NutationAt(double value) {
  TNutationAt n;
  Nutation(n.dPsi, n.eps, value);
  return n;
}

// Adds the nutation to the longitude and fills right ascension (-90..270) and declination.
void ApparentEquatorial(TSunMoonPos& pos, const TNutationAt& n) {
  pos.Lon = Norm360(pos.Lon + n.dPsi);
  const double sinLon = SinD(pos.Lon), cosLon = CosD(pos.Lon);
  const double sinE = SinD(n.eps), cosE = CosD(n.eps);
  const double tanLat = std::tan(pos.Lat * kDegToRad);
  // atan2 instead of the arctangent of the quotient: the same -90..270 range, and no
  // division when the longitude is 90 or 270.
  double ra = std::atan2(sinLon * cosE - tanLat * sinE, cosLon) * kRadToDeg;
  if (ra < -90) ra += 360;
  pos.RA = ra;
  pos.Decl = std::asin(SinD(pos.Lat) * cosE + CosD(pos.Lat) * sinE * sinLon) * kRadToDeg;
}

double Quartic(double c0, double c1, double c2, double c3, double c4, double T) {
  return c0 + T * (c1 + T * (c2 + T * (c3 + T * c4)));
}

void SunPositionWith(TSunMoonPos& pos, double value, const TNutationAt& n) {
  double L = 0, B = 0, R = 0;
  EarthHelioLBRAbridged(L, B, R, value);
  // Geocentric, then the annual aberration.
  pos.Lon = Norm360(L + 180 - 20.4898 / R / 3600);
  pos.Lat = -B;
  pos.Distance = R * kAUKm;
  ApparentEquatorial(pos, n);
}

void MoonPositionWith(TSunMoonPos& pos, double value, const TNutationAt& n) {
  const double T = (DateTimeToJD(value) - kJ2000) / 36525;
  // Mean elements in degrees (first edition of Meeus' Astronomical Algorithms).
  const double L1 =
      Quartic(218.3164591, 481267.88134236, -0.0013268, 1.0 / 538841, -1.0 / 65194000, T);
  const double D =
      Quartic(297.8502042, 445267.1115168, -0.0016300, 1.0 / 545868, -1.0 / 113065000, T);
  const double M = Quartic(357.5291092, 35999.0502909, -0.0001536, 1.0 / 24490000, 0, T);
  const double Mm =
      Quartic(134.9634114, 477198.8676313, 0.0089970, 1.0 / 69699, -1.0 / 14712000, T);
  const double F =
      Quartic(93.2720993, 483202.0175273, -0.0034029, -1.0 / 3526000, 1.0 / 863310000, T);
  const double A1 = 119.75 + 131.849 * T;
  const double A2 = 53.09 + 479264.290 * T;
  const double A3 = 313.45 + 481266.484 * T;
  // The Earth's eccentricity falls: terms in M are weighted by E, in 2M by E^2.
  const double E = 1 - 0.002516 * T - 0.0000074 * T * T;
  const double factor[3] = {1, E, E * E};

  const auto arg = [&](const auto& t) {
    return (t.D * D + t.M * M + t.Mm * Mm + t.F * F) * kDegToRad;
  };
  double sl = 0, sr = 0, sb = 0;
  for (const TMoonLRTerm& t : series::kMoonLR) {
    const double a = arg(t), e = factor[std::abs(t.M)];
    sl += t.SigmaL * e * std::sin(a);
    sr += t.SigmaR * e * std::cos(a);
  }
  for (const TMoonBTerm& t : series::kMoonB)
    sb += t.SigmaB * factor[std::abs(t.M)] * std::sin(arg(t));
  sl += 3958 * SinD(A1) + 1962 * SinD(L1 - F) + 318 * SinD(A2);
  sb += -2235 * SinD(L1) + 382 * SinD(A3) + 175 * SinD(A1 - F) + 175 * SinD(A1 + F) +
        127 * SinD(L1 - Mm) - 115 * SinD(L1 + Mm);

  pos.Lon = Norm360(L1 + sl / 1e6);
  pos.Lat = sb / 1e6;
  pos.Distance = kMoonMeanDistanceKm + sr / 1000;
  ApparentEquatorial(pos, n);
}

}  // namespace

void SunPosition(TSunMoonPos& pos, double value) {
  SunPositionWith(pos, value, NutationAt(value));
}

void MoonPosition(TSunMoonPos& pos, double value) {
  MoonPositionWith(pos, value, NutationAt(value));
}

double MoonDistance(double value) {
  TSunMoonPos moon;
  MoonPosition(moon, value);
  return moon.Distance;
}

double MoonAge(double value) {
  const TNutationAt n = NutationAt(value);  // shared: it cancels in the elongation anyway
  TSunMoonPos sun, moon;
  SunPositionWith(sun, value, n);
  MoonPositionWith(moon, value, n);
  return Norm360(moon.Lon - sun.Lon) / 360 * kSynodicMonth;
}

double MoonAgeAt(double jd) {
  return MoonAge(JDToDateTime(jd));
}

}  // namespace kes
