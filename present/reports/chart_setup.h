// The chart arrays of the table reports that cast their own charts (the wedding planner and
// the fertility calendar): plain defaults for the charts, then the objects the reports need,
// cast, with their aspect grids.
#pragma once

#include <cstdint>
#include <string>

#include "core/astro/chart/aspect_grid.h"
#include "core/model/chart/astro_chart.h"

namespace kes {

// Lengthens charts to n when it is shorter (new charts are all zero) and resets every chart
// of the array, old ones as well: display width 800, natal kind, ecliptic, orb scale 1,
// harmonic 1, the preferences' default house system, and on/off lists of 100 entries (the
// entries a chart had keep their values, new ones are off). RangeError for a default house
// system above 255.
void InitChartArray(TAstroChartA& charts, uint8_t n);

// Casts every chart of the array with the objects of the reports (1..32 and Lilith 70 on;
// 1..10, the nodes and Lilith shown), no prenatal eclipse, kind natal and the calculation
// flags given, then, when every chart was cast, fills block from them with the CGI orb list
// orbList (CalcAspectsForPoints). Returns the message of the last chart that failed followed
// by "<br>", empty when all were cast; the grids then stay as they were. The program-wide
// aspect switches (AspOn) are the user's and stay as they are: the grids of these reports do
// not read them. RangeError, before anything is cast, for an orbList above 2 or more than
// four charts.
std::string CastReportCharts(TAstroChartA& charts, TAspectBlock& block, uint8_t flags,
                             uint8_t orbList);

}  // namespace kes
