// The house, sign and degree of every point of a chart, and the rulers of its houses.
#pragma once

#include <string>

#include "core/model/chart/astro_chart.h"

namespace kes {

// Objects 21..32 take cusps 1..12; then for every object 0..99 ObjHouse (WhatHouseIn),
// ObjSign and ObjDegInSign of its final longitude; for houses 1..12 HouseRuler (the ruler of
// the sign on the cusp) and RulerHouse (the house that ruler stands in).
// A chart leaves here safe to draw: a longitude, latitude, speed, cusp or angle that is not
// a number becomes 0, and the returned message says how many did.
std::string PlaceChartPoints(TAstroChart& chart);

// ObjHouse, ObjSign and ObjDegInSign of objects first..last (0..99) from their longitudes and
// the cusps, for points a step writes after PlaceChartPoints. A longitude that is not a number
// becomes 0 and the returned message says how many did.
std::string PlaceObjects(TAstroChart& chart, int first, int last);

}  // namespace kes
