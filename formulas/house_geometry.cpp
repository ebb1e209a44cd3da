#include <cmath>

#include "formulas/formula_math.h"
#include "formulas/house_systems.h"

namespace kes::formulas {

bool BeyondPolarLimit(double geoLat, double obliquity) {
  const double lat = std::fabs(geoLat);
  return lat > kPolarLatitude || lat >= 90 - obliquity * kRadToDeg;
}

double LongitudeOfObliqueAscension(double a, double tanPole, double obliquity) {
  return ArcTan2Pos(std::cos(a) * std::cos(obliquity) - tanPole * std::sin(obliquity), std::sin(a));
}

void OppositeCusps(TCusps& cusps, int from) {
  for (int i = from; i < from + 6; ++i) {
    const int j = (i + 5) % 12 + 1;  // i + 6 wrapped into 1..12
    cusps[j] = Reduce360(cusps[(i - 1) % 12 + 1] + 180);
  }
}

void TurnWithAscendant(const THouseInput& in, TCusps& cusps) {
  if (!in.AscTurned) return;
  for (int i = 1; i <= 12; ++i) cusps[i] = Reduce360(cusps[i] + 180);
}

}  // namespace kes::formulas
