// Harmonic charts: every longitude multiplied by the harmonic's order.
#pragma once

#include "core/model/chart/astro_chart.h"

namespace kes {

// For n > 1: every ObjLon becomes N(n x longitude); cusp 1 becomes N(n x cusp 1) and the
// Ascendant takes that value; cusps 2..12 turn by as much as cusp 1 moved, so that they keep
// their distances to cusp 1 (also in systems whose cusp 1 is not the Ascendant). n of 0 or 1
// changes nothing.
void HarmonicChart(TAstroChart& chart, int n);

}  // namespace kes
