// Aspects of the graphic ephemeris: the econograph's sums of the aspects that perfect
// between steps, the aspect events marked on the graph (found between two steps, then timed
// exactly), and the Barbault index.
#pragma once

#include <vector>

#include "core/model/chart/astro_chart.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "finance/graphic_ephemeris/graph_types.h"

namespace kes {

// For the planets Sun to Neptune and every aspect kind that perfected between the charts
// earlier and later, the kind's weight is summed; when any did, an econograph entry dated
// stepJD + the local-time offset is appended to ge and the econograph range takes the sum.
void FindStepAspects(const TAstroChart& earlier, const TAstroChart& later, TGraphicEphemeris& ge,
                     double stepJD);

// Casts the chart and returns the sum of the ten distances (0..180 each) between the planets
// Jupiter to Pluto.
double CalcBarbaultIndex(TAstroChart& chart);

// The aspect kinds marked on the graph: those switched on in AON whose angle, cut to whole
// degrees, is a multiple of the harmonic's band, 360 / (HarmInd + 1) cut likewise.
std::vector<int> GraphAspectKinds(const TGraphicEphemeris& ge);

// Whether an object takes part in the aspect events: 0..32, 69 and 70.
bool IsGraphAspectObject(int obj);

// The aspect events of the graph's rows (one row per chart type, one chart per step):
// within a row, pairs of objects shown in its charts; between two rows, pairs of objects
// 0..32 of the rows' chart types' visible lists. Each event found between two steps is timed
// by SolveBracketed (time_search.h) from positions cast for moments between them (Newton
// steps with the library's speeds for bodies, regula falsi for the other points), and dated
// on the local clock
// (ge's local-time offset) with the first object's position then. A row's moments are its
// charts' JD (transits, and the natal row, whose charts carry the steps' moments) or
// TargetJD (progressions).
TGraphAspectA FindGraphAspects(const TAstroChartAA& rows, const TGraphicEphemeris& ge);

}  // namespace kes
