// House systems that divide a great circle into twelve equal parts and project the points
// onto the ecliptic: the equator (Meridian, Morinus, Regiomontanus) or the prime vertical
// (Campanus).
#include <cmath>

#include "core/astro/houses/house_circle.h"
#include "core/astro/houses/house_systems.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/math/sphere_math.h"

namespace kes {
namespace {

// Radians from the meridian to the division that begins house i: house 10 at 0, house 1 at
// 90 degrees.
double Division(int i) {
  return (30.0 * i + 60.0) * kDegToRad;
}

double Cusp(double radians, const THouseInput& in) {
  return Norm360(radians * kRadToDeg + in.AyanOffset);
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
  const double tanPhi = std::tan(in.GeoLat * kDegToRad);
  for (int i = 1; i <= 12; ++i) {
    const double a = Division(i);
    cusps[i] =
        Cusp(LongitudeOfObliqueAscension(in.ARMC + a, tanPhi * std::sin(a), in.Obliquity), in);
  }
}

void HousesCampanus(const THouseInput& in, TCusps& cusps) {
  const double phi = in.GeoLat * kDegToRad;
  const double tanPhi = std::tan(phi);
  for (int i = 1; i <= 12; ++i) {
    // The division of the prime vertical seen on the equator. atan2 keeps the quadrant and
    // stays exact at 90 and 270 degrees, where arctan(tan h cos phi) would need h nudged.
    const double h = Division(i);
    const double g = ArcTan2Pos(std::cos(h), std::sin(h) * std::cos(phi));
    cusps[i] =
        Cusp(LongitudeOfObliqueAscension(in.ARMC + g, tanPhi * std::sin(g), in.Obliquity), in);
  }
}

}  // namespace kes
