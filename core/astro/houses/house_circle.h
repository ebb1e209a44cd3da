// Geometry shared by the house systems built on the equator.
#pragma once

#include <cmath>

#include "core/astro/houses/house_systems.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/math/sphere_math.h"

namespace kes {

// Radians, 0 <= x < 2 pi: the ecliptic longitude whose oblique ascension under a pole of
// tangent tanPole is oa. tanPole 0 projects the equator point oa along its meridian.
// Written with atan2 so that oa at 90 or 270 degrees needs no special case.
inline double LongitudeOfObliqueAscension(double oa, double tanPole, double obliquity) {
  return ArcTan2Pos(std::cos(oa) * std::cos(obliquity) - tanPole * std::sin(obliquity),
                    std::sin(oa));
}

// Cusps first+6 .. first+11 (wrapped into 1..12) opposite cusps first .. first+5.
inline void OppositeCusps(TCusps& cusps, int first) {
  for (int i = first; i < first + 6; ++i) {
    const int j = (i + 5) % 12 + 1;  // i + 6 wrapped into 1..12
    cusps[j] = Norm360(cusps[i] + 180);
  }
}

}  // namespace kes
