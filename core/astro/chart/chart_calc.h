// CalcChart: the one entry through which every view, report and list casts a chart.
#pragma once

#include <string>

#include "core/model/chart/astro_chart.h"

namespace kes {

// Turns the input fields of chart (moment, place, switches) into a complete chart, in
// place: sidereal time, obliquity, sidereal offset, angles, houses, the positions of every
// switched-on object, the derived points, the harmonic chart or Vedic division, progressed
// houses and directions, the house, sign and ruler of every point, and the optional steps
// the chart asks for (chart_steps.h). JD is the same on return as on entry.
//
// Returns the messages of the steps joined in their order (lines ending CR LF, each naming
// its routine), empty when all went well. Problems never raise: the calculation goes on
// with what it can compute, and the chart it leaves is safe to draw (every number finite,
// houses and signs in range). A chart with no object switched on, with more than 100
// entries in ObjOn or a moment that is not a number is only cleared.
//
// In an equatorial chart the angles, cusps, Vertex and East Point are right ascensions and
// declinations like the bodies. The natal chart that progressions and directions cast is a
// copy with switches of its own: a body it switches off (Chiron before the year 650) stays on in
// the chart, whose own position of it was computed. It takes none of the optional steps.
//
// Reads EphemerisMode, ElementPoints, ElementSplitPoints and ChartSteps; writes
// EphemerisModeInUse and, in modes 1 and 3, EphDir.
std::string CalcChart(TAstroChart& chart);

}  // namespace kes
