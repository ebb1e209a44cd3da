// House systems that divide the time a point takes to cross its semi-arc: Placidus, Koch,
// Alcabitius, and Topocentric, which approximates Placidus by poles of house circles.
#include <cmath>
#include <numbers>

#include "core/astro/houses/house_circle.h"
#include "core/astro/houses/house_systems.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/math/sphere_math.h"

namespace kes {
namespace {

constexpr double kPi = std::numbers::pi;

// Placidus: the iteration stops once a round moves the point by less than this (radians).
// Near the polar limit it needs about 70 rounds.
constexpr double kPlacidusConvergence = 1e-12;
constexpr int kPlacidusMaxRounds = 200;

// Degrees: the ecliptic point whose right ascension lies 1/divisor of its semi-arc from the
// meridian, above the horizon (upper) or below it. Starts at ARMC + offset degrees.
double PlacidusCusp(const THouseInput& in, bool upper, double offset, double divisor) {
  const double s = upper ? 1.0 : -1.0;
  const double k = std::tan(in.Obliquity) * std::tan(in.GeoLat * kDegToRad) * s;
  double g = in.ARMC + offset * kDegToRad;
  for (int round = 0; round < kPlacidusMaxRounds; ++round) {
    const double c = std::acos(k * std::sin(g));
    const double next = upper ? in.ARMC + kPi - c / divisor : in.ARMC + c / divisor;
    const double step = std::fabs(next - g);
    g = next;
    if (!(step >= kPlacidusConvergence)) break;  // converged, or NaN beyond the polar limit
  }
  return LongitudeOfObliqueAscension(g, 0, in.Obliquity) * kRadToDeg;
}

// Radians: the ecliptic point at ARMC + offset degrees under a house circle of this pole.
double TopocentricCusp(const THouseInput& in, double offset, double pole) {
  const double H = Norm2Pi(offset * kDegToRad + in.ARMC);
  return LongitudeOfObliqueAscension(H, std::tan(pole), in.Obliquity);
}

}  // namespace

void HousesPlacidus(const THouseInput& in, TCusps& cusps) {
  const double off = in.AyanOffset;
  cusps[1] = Norm360(in.Asc - off);
  cusps[4] = Norm360(in.MC + 180 - off);
  cusps[5] = PlacidusCusp(in, false, 30, 3) + 180;
  cusps[6] = PlacidusCusp(in, false, 60, 1.5) + 180;
  cusps[2] = PlacidusCusp(in, true, 120, 1.5);
  cusps[3] = PlacidusCusp(in, true, 150, 3);
  for (int i = 1; i <= 6; ++i) cusps[i] = Norm360(cusps[i] + off);
  OppositeCusps(cusps, 1);
}

void HousesKoch(const THouseInput& in, TCusps& cusps) {
  const double tanPhi = std::tan(in.GeoLat * kDegToRad);
  // Ascensional difference of the Midheaven, degrees.
  const double A = std::asin(tanPhi * std::sin(in.ARMC) * std::tan(in.Obliquity)) * kRadToDeg;
  const double r = in.ARMC * kRadToDeg;
  for (int i = 1; i <= 12; ++i) {
    const double f = Norm360(30.0 * i + 60.0);
    const double q = f / 90;
    const bool below = f >= 180;
    const double s = below ? -1.0 : 1.0;
    const double k = below ? q - 3 : q - 1;
    const double t = Norm360(f + r + A * k) * kDegToRad;
    cusps[i] = Norm360(LongitudeOfObliqueAscension(t, s * tanPhi, in.Obliquity) * kRadToDeg +
                       in.AyanOffset);
  }
}

void HousesAlcabitius(const THouseInput& in, TCusps& cusps) {
  // The Ascendant's declination and diurnal semi-arc, from its tropical longitude.
  const double d = std::asin(std::sin(in.Obliquity) * SinD(in.Asc - in.AyanOffset));
  const double D = std::acos(-std::tan(in.GeoLat * kDegToRad) * std::tan(d)) * kRadToDeg;
  const double S = 180 - D;
  const double r = in.ARMC * kRadToDeg;
  const double divisions[6] = {r - S, r - 2 * S / 3, r - S / 3, r, r + D / 3, r + 2 * D / 3};
  for (int i = 7; i <= 12; ++i) {
    // The equator divisions are right ascensions: project them onto the ecliptic.
    const double ra = divisions[i - 7] * kDegToRad;
    cusps[i] =
        Norm360(LongitudeOfObliqueAscension(ra, 0, in.Obliquity) * kRadToDeg + in.AyanOffset);
  }
  OppositeCusps(cusps, 7);
}

void HousesTopocentric(const THouseInput& in, TCusps& cusps) {
  const double phi = in.GeoLat * kDegToRad;
  const double t = std::tan(phi);
  TCusps rad{};
  rad[4] = Norm2Pi((in.MC + 180 - in.AyanOffset) * kDegToRad);
  rad[5] = TopocentricCusp(in, 30, std::atan(t / 3)) + kPi;
  rad[6] = TopocentricCusp(in, 60, std::atan(t / 1.5)) + kPi;
  rad[1] = TopocentricCusp(in, 90, phi);
  rad[2] = TopocentricCusp(in, 120, std::atan(t / 1.5));
  rad[3] = TopocentricCusp(in, 150, std::atan(t / 3));
  for (int i = 1; i <= 6; ++i) cusps[i] = Norm360(rad[i] * kRadToDeg + in.AyanOffset);
  OppositeCusps(cusps, 1);
}

}  // namespace kes
