// The own theory's trigonometric series of the Moon and its node.
#pragma once

#include "core/model/chart/astro_chart.h"

namespace kes {

// Fills the Moon (object 2) and the nodes (16, and 17 opposite it; true nodes when the
// chart's TrueNode is set, else mean) from the chart's T and AyanOffset. Speeds in radians
// per day (12.5 and -0.053 degrees); the nodes' latitudes are 0.
void CalcMoonAndNodes(TAstroChart& chart);

// The Moon's tropical longitude at a Julian day by the same series, 0 <= x < 360.
double MoonLongitude(double jd);

}  // namespace kes
