// The prenatal eclipse: the last solar eclipse within a year before a chart's moment, looked
// up in the eclipse database (SYS/eclipses.mdb).
#pragma once

#include <string>

#include "core/model/chart/astro_chart.h"

namespace kes {

// SysDir + "eclipses.mdb".
std::string EclipsesFileName();

// Object 71 receives the Sun's longitude, in the chart's zodiac, at the maximum of the last
// solar eclipse within 365 days before JD. message: empty; the missing database (said even
// when object 71 is off); "Eclipses not found in <from>-<to> range" when no eclipse falls in
// the year (object 71 unchanged); or the database failure, beginning
// "CalcPrenatalEclipses() error". Lines end in CR LF.
void CalcPrenatalEclipses(TAstroChart& chart, std::string& message);

// The chart calculation's step; returns the message.
std::string PrenatalEclipseStep(TAstroChart& chart);

// Plugs PrenatalEclipseStep into the chart calculation (chart_steps.h).
void PlugPrenatalEclipseStep();

}  // namespace kes
