// The polar rule: where part of the ecliptic never rises or sets, the systems that divide
// semi-arcs have no cusps, and the chart falls back to Equal (Asc).
#pragma once

#include <string>
#include <string_view>

#include "formulas/house_systems.h"

namespace kes {

// The fixed limit of the rule and the test of a latitude against it.
using formulas::BeyondPolarLimit;
using formulas::kPolarLatitude;

// True for Placidus, Koch and Alcabitius.
bool HasPolarRule(int houseSystem);

// The line that tells the user a chart's houses gave way to Equal (Asc): "CalcHouses():
// Placidus has no cusps beyond the polar circle, at latitude 70; Equal (Asc) used", CR LF.
std::string PolarFallbackMessage(std::string_view routine, int houseSystem, double geoLat);

}  // namespace kes
