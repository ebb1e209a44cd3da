// The one-line label of a chart's sidereal zodiac, as chart headers and reports show it.
#pragma once

#include <string>

#include "core/model/chart/astro_chart.h"
#include "numeron.h"

namespace kes {

// For a sidereal mode (Mode > 0): "Ayan. " ("Аян. " in Russian) + the mode's name in the
// interface language + ", " + the offset at ayan.JD as DD°MM'SS". Otherwise "Ayan: NONE"
// when showNone, else empty. RangeError for a mode above 22.
// The offset comes from numeron's GetAyanVal, which leaves the Swiss Ephemeris in that
// sidereal mode: a later calculation must set its own mode.
std::string AyanamsaText(const TAyanamsaRec& ayan, bool showNone);

// The label of the chart's zodiac with the offset at the chart's own moment (JD, UT), where
// its positions were cast: a chart read back from a work-list entry keeps only the mode of
// its sidereal record, whose moment is then that of the read.
std::string ChartAyanamsaText(const TAstroChart& chart, bool showNone);

}  // namespace kes
