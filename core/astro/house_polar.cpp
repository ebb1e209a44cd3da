#include "house_polar.h"

#include <cmath>

#include "core/astro/angle_math.h"
#include "core/model/chart_codes.h"

namespace kes {

bool HasPolarRule(int houseSystem) {
  return houseSystem == hsPlacidus || houseSystem == hsKoch || houseSystem == hsAlcabitius;
}

bool BeyondPolarLimit(double geoLat, double obliquity) {
  const double lat = std::fabs(geoLat);
  return lat > kPolarLatitude || lat >= 90 - obliquity * kRadToDeg;
}

}  // namespace kes
