#include <array>

#include "core/astro/math/zodiac.h"
#include "core/astro/vedic/vedic_tables.h"
#include "core/model/chart/objects.h"
#include "core/model/names/vedic_constants.h"

namespace kes {

void CalcAshtakavarga(TAstroChart& chart) {
  // The eighth body is the Ascendant; object 8 of the chart (Uranus) is never touched.
  std::array<int, kAshtakaBodies + 1> signs{};
  for (int b = 1; b <= kVedicPlanetCount; ++b) signs[b] = SignOf(chart.ObjLon[b]);
  signs[kAshtakaAscendant] = SignOf(chart.ObjLon[obAsc]);

  TVedicStrength& v = chart.VedicStrength;
  v.BinduTable = {};
  v.BinduSum = {};
  v.SignPoints = {};
  for (int s = 1; s <= kAshtakaBodies; ++s) {
    for (int r = 1; r <= kAshtakaBodies; ++r) {
      const TAshtakaRow& points = AshtakavargaPoints.at(s - 1).at(r - 1);
      for (int k = 1; k <= 12; ++k) {
        const int sign = SignPlus(signs[r], k);
        v.BinduTable.at(s).at(r).at(sign) = points.at(k - 1);
        v.BinduSum.at(s).at(sign) += points.at(k - 1);
      }
    }
  }
  for (int sign = 1; sign <= 12; ++sign) {
    for (int s = 1; s <= kVedicPlanetCount; ++s) v.SignPoints[sign] += v.BinduSum[s][sign];
  }
}

}  // namespace kes
