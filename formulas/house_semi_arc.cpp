// House systems that divide the time a point takes to cross its semi-arc (Placidus, Koch,
// Alcabitius), and Topocentric, which stands in for Placidus with the poles of house circles.
#include <algorithm>
#include <cmath>

#include "formulas/formula_math.h"
#include "formulas/house_systems.h"

namespace kes::formulas {
namespace {

// Placidus: the search stops once a round moves the point by less than this (radians); near
// the polar circle it needs some 70 rounds, far from it a handful.
constexpr double kPlacidusConvergence = 1e-12;
constexpr int kPlacidusMaxRounds = 200;

// Degrees: the ecliptic point whose right ascension lies 1/divisor of its semi-arc from the
// meridian, above the horizon (upper) or below it; the search starts at ARMC + start degrees.
double PlacidusCusp(const THouseInput& in, double start, double divisor, bool upper) {
  // On the equator the first round gives the cusp (every semi-arc is 90 degrees).
  const double k = std::tan(in.Obliquity) * std::tan(in.GeoLat * kDegToRad) * (upper ? 1 : -1);
  double c = in.ARMC + start * kDegToRad;
  for (int round = 0; round < kPlacidusMaxRounds; ++round) {
    const double t = std::acos(k * std::sin(c)) / divisor;
    const double next = upper ? in.ARMC + kPi - t : in.ARMC + t;
    const double step = std::fabs(next - c);
    c = next;
    if (!(step >= kPlacidusConvergence)) break;  // converged, or NaN beyond the polar circle
  }
  return LongitudeOfObliqueAscension(c, 0, in.Obliquity) * kRadToDeg;
}

// Radians: the point of the ecliptic under the house circle of this pole that meets the
// equator start degrees east of the meridian.
double TopocentricCusp(const THouseInput& in, double start, double pole) {
  // Written without dividing by the cosine of the equator point, which is 0 where the point
  // lies 90 degrees from the meridian (a sidereal time of a multiple of 30 degrees).
  return LongitudeOfObliqueAscension(ReduceTwoPi(in.ARMC + start * kDegToRad), std::tan(pole),
                                     in.Obliquity);
}

}  // namespace

void HousesPlacidus(const THouseInput& in, TCusps& cusps) {
  const double off = in.AyanOffset;
  cusps[1] = in.Asc - off;
  cusps[4] = in.MC + 180 - off;
  cusps[5] = PlacidusCusp(in, 30, 3, false) + 180;
  cusps[6] = PlacidusCusp(in, 60, 1.5, false) + 180;
  cusps[2] = PlacidusCusp(in, 120, 1.5, true);
  cusps[3] = PlacidusCusp(in, 150, 3, true);
  for (int i = 1; i <= 6; ++i) cusps[i] = Reduce360(cusps[i] + off);
  OppositeCusps(cusps, 1);
}

void HousesKoch(const THouseInput& in, TCusps& cusps) {
  const double tanLat = std::tan(in.GeoLat * kDegToRad);
  // Ascensional difference of the Midheaven's degree, degrees.
  const double k = std::asin(std::sin(in.ARMC) * tanLat * std::tan(in.Obliquity)) * kRadToDeg;
  const double r = in.ARMC * kRadToDeg;
  for (int i = 1; i <= 12; ++i) {
    const double d = Reduce360(30.0 * i + 60);
    const bool east = d < 180;  // houses 10..3 through the east
    const double s = east ? 1 : -1;
    const double factor = east ? d / 90 - 1 : d / 90 - 3;
    const double a = Reduce360(d + r + k * factor) * kDegToRad;
    cusps[i] = Reduce360(LongitudeOfObliqueAscension(a, s * tanLat, in.Obliquity) * kRadToDeg +
                         in.AyanOffset);
  }
}

void HousesTopocentric(const THouseInput& in, TCusps& cusps) {
  const double lat = in.GeoLat * kDegToRad;
  const double tanLat = std::tan(lat);
  const double p1 = std::atan(tanLat / 3), p2 = std::atan(2 * tanLat / 3);
  TCusps rad{};
  rad[4] = ReduceTwoPi((in.MC + 180 - in.AyanOffset) * kDegToRad);
  rad[5] = TopocentricCusp(in, 30, p1) + kPi;
  rad[6] = TopocentricCusp(in, 60, p2) + kPi;
  rad[1] = TopocentricCusp(in, 90, lat);
  rad[2] = TopocentricCusp(in, 120, p2);
  rad[3] = TopocentricCusp(in, 150, p1);
  for (int i = 1; i <= 6; ++i) cusps[i] = Reduce360(rad[i] * kRadToDeg + in.AyanOffset);
  OppositeCusps(cusps, 1);
  TurnWithAscendant(in, cusps);
}

void HousesAlcabitius(const THouseInput& in, TCusps& cusps) {
  // Declination and diurnal semi-arc of the Ascendant's degree, from its tropical longitude.
  const double d =
      std::asin(std::sin(in.Obliquity) * std::sin((in.Asc - in.AyanOffset) * kDegToRad));
  // The Ascendant lies on the horizon, so its semi-arc exists at every latitude; near the pole
  // rounding can carry the cosine a hair past 1.
  const double u =
      std::acos(std::clamp(-std::tan(in.GeoLat * kDegToRad) * std::tan(d), -1.0, 1.0)) * kRadToDeg;
  const double w = 180 - u;  // the nocturnal semi-arc
  const double r = in.ARMC * kRadToDeg;
  // Right ascensions of cusps 7..12: the semi-arcs divided in three from the meridian.
  const double ra[6] = {r - w, r - 2 * w / 3, r - w / 3, r, r + u / 3, r + 2 * u / 3};
  for (int i = 7; i <= 12; ++i) {
    cusps[i] =
        Reduce360(LongitudeOfObliqueAscension(ra[i - 7] * kDegToRad, 0, in.Obliquity) * kRadToDeg +
                  in.AyanOffset);
  }
  OppositeCusps(cusps, 7);
}

}  // namespace kes::formulas
