// The "Chart summary" of the wheel view's report: one table row per point with longitude,
// declination, speed, house and the essential dignity scores with their sum.
#pragma once

#include <string>

#include "core/model/chart/astro_chart.h"

namespace kes {

// A level-2 heading "Chart summary", the table and "\par ", as ASCII RTF. Rows for the
// points Sun .. Ascendant (Sun .. Pluto in a heliocentric chart); a point without a position
// reads "no ephemeris". The declination is taken from the tropical longitude (ObjLat itself
// in an equatorial chart). Works on a copy of the chart (the scores of CalcDignities go into
// the copy) and sets OutputMode to RTF. Column widths are the widest texts measured in the
// fonts of the preferences; the heading size is chosen by WheelTablesFontSize (0..4, else
// RangeError).
std::string ChartSummaryTable(TAstroChart chart);

}  // namespace kes
