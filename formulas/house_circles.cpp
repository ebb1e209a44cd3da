// House systems that divide a great circle into twelve equal parts and project the points onto
// the ecliptic: the equator (Meridian, Morinus, Regiomontanus) or the prime vertical
// (Campanus).
#include <cmath>

#include "formulas/formula_math.h"
#include "formulas/house_systems.h"

namespace kes::formulas {
namespace {

// Radians from the meridian to the division that begins house i: house 10 at 0, house 1 at 90
// degrees.
double Division(int i) {
  return (30.0 * i + 60) * kDegToRad;
}

double Cusp(double radians, const THouseInput& in) {
  return Reduce360(radians * kRadToDeg + in.AyanOffset);
}

}  // namespace

void HousesMeridian(const THouseInput& in, TCusps& cusps) {
  for (int i = 1; i <= 12; ++i) {
    cusps[i] = Cusp(LongitudeOfObliqueAscension(in.ARMC + Division(i), 0, in.Obliquity), in);
  }
}

void HousesMorinus(const THouseInput& in, TCusps& cusps) {
  // Projected along circles through the poles of the ecliptic, not of the equator.
  for (int i = 1; i <= 12; ++i) {
    const double a = in.ARMC + Division(i);
    cusps[i] = Cusp(ArcTan2Pos(std::cos(a), std::sin(a) * std::cos(in.Obliquity)), in);
  }
}

void HousesRegiomontanus(const THouseInput& in, TCusps& cusps) {
  const double tanLat = std::tan(in.GeoLat * kDegToRad);
  for (int i = 1; i <= 12; ++i) {
    const double h = Division(i);
    cusps[i] =
        Cusp(LongitudeOfObliqueAscension(in.ARMC + h, std::sin(h) * tanLat, in.Obliquity), in);
  }
  TurnWithAscendant(in, cusps);
}

void HousesCampanus(const THouseInput& in, TCusps& cusps) {
  const double lat = in.GeoLat * kDegToRad;
  const double tanLat = std::tan(lat);
  for (int i = 1; i <= 12; ++i) {
    // The division of the prime vertical seen on the equator, in the quadrant of h: the
    // angle whose tangent is tan h cos(latitude), exact at 90 and 270 degrees as well.
    const double h = Division(i);
    const double f = ArcTan2Pos(std::cos(h), std::sin(h) * std::cos(lat));
    cusps[i] =
        Cusp(LongitudeOfObliqueAscension(in.ARMC + f, std::sin(f) * tanLat, in.Obliquity), in);
  }
  TurnWithAscendant(in, cusps);
}

}  // namespace kes::formulas
