// Progressed houses and directions of a chart, from its natal chart.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/chart/astro_chart.h"

namespace kes {

// Progressed houses (ChartKind a progression, MCMethod 1..3) from the natal chart cast for
// NatalJD: a HouseSystem outside {0, 1, 3, 5, 6, 10} becomes Placidus; the progressed MC is
// - mmMeanSun: the natal MC moved by kMeanSunRate per day of life, then turned into RA;
// - mmSolarArc: the natal MC moved by solarArc (degrees), then turned into RA;
// - mmNaibodRA: the natal MC's RA moved by kMeanSunRate per day of life;
// with the mean obliquity of the natal date epsN (degrees). The RA is taken of the tropical
// MC, the Placidus cusps of that sidereal time come from the Swiss Ephemeris, and the
// chart's AyanOffset is added to every cusp. Beyond the polar limit (house_polar.h) the
// houses are Equal (Asc) and HouseSystem reads 10, as in a natal chart, with a message unless
// the chart was already in Equal (Asc) (its own houses told it then). Cusps 1..12,
// objects 21..32, Asc and MC are written (ecliptic longitudes). Returns the messages.
std::string ProgressedHouses(TAstroChart& chart, const TAstroChart& natal, double solarArc,
                             double epsN);

// Directions (ChartKind 4 or 5) by k = (TargetJD - NatalJD) / kTropicalYearDays years:
// - ckDirDegYear: objects 0..40 move by k degrees, their speeds become 1;
// - ckDirSolarArc: the Sun at JD + k is requested with flags (the chart's own flag word)
//   and the chart's sidereal record; objects 0..40 move by its arc in longitude and in
//   latitude (kept within -90..90) and take its speed.
// Cusps 1..12 then take objects 21..32, and Asc and MC objects 21 and 30. JD is not changed.
// Returns the messages; a Sun the library reports on leaves the chart undirected.
std::string DirectChart(TAstroChart& chart, int32_t flags);

}  // namespace kes
