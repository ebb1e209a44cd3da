#include "core/astro/houses/house_polar.h"

#include <cmath>

#include "core/astro/math/angle_math.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"

namespace kes {

bool HasPolarRule(int houseSystem) {
  return houseSystem == hsPlacidus || houseSystem == hsKoch || houseSystem == hsAlcabitius;
}

std::string PolarFallbackMessage(std::string_view routine, int houseSystem, double geoLat) {
  return std::string(routine) +
         "(): " + std::string(HouseSystemNames.Name(houseSystem, lngEnglish)) +
         " has no cusps beyond the polar circle, at latitude " + FloatToStrDot(geoLat) +
         "; Equal (Asc) used\r\n";
}

}  // namespace kes
