// The polar rule: where part of the ecliptic never rises or sets, the systems that divide
// semi-arcs have no cusps, and the chart falls back to Equal (Asc).
#pragma once

#include <string>
#include <string_view>

namespace kes {

// Degrees: the fixed limit of the rule, the polar circle of about 1950.
inline constexpr double kPolarLatitude = 66.55421111;

// True for Placidus, Koch and Alcabitius.
bool HasPolarRule(int houseSystem);

// True beyond the fixed limit, or where the ecliptic of this obliquity (radians) touches the
// horizon: |latitude| >= 90 - obliquity. The second test matters for dates before 1950, when
// the obliquity was larger.
bool BeyondPolarLimit(double geoLat, double obliquity);

// The line that tells the user a chart's houses gave way to Equal (Asc): "CalcHouses():
// Placidus has no cusps beyond the polar circle, at latitude 70; Equal (Asc) used", CR LF.
std::string PolarFallbackMessage(std::string_view routine, int houseSystem, double geoLat);

}  // namespace kes
