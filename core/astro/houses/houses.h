// The house cusps of a chart in its house system.
#pragma once

#include <string>

#include "core/model/chart/astro_chart.h"

namespace kes {

// Fills Cusps 1..12 and ObjLon of objects 21..32 from ARMC, Obliquity, GeoLat, AyanOffset,
// Asc and MC for the chart's HouseSystem. Returns the messages, empty when all went well:
// - Placidus, Koch and Alcabitius beyond the polar limit: Equal (Asc) cusps, HouseSystem 10
//   afterwards, so that the chart tells it once;
// - a house system above 13: Equal (Asc) cusps, HouseSystem unchanged;
// - a system without finite cusps for the input: Equal (Asc), HouseSystem 10;
// - a latitude outside -90..90 or an input that is not a number: all cusps 0.
std::string CalcHouses(TAstroChart& chart);

}  // namespace kes
