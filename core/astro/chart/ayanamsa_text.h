// The one-line label of a chart's sidereal zodiac, as chart headers and reports show it.
#pragma once

#include <string>

#include "numeron.h"

namespace kes {

// For a sidereal mode (Mode > 0): "Ayan. " ("Аян. " in Russian) + the mode's name in the
// interface language + ", " + the offset at ayan.JD as DD°MM'SS". Otherwise "Ayan: NONE"
// when showNone, else empty. RangeError for a mode above 22.
// The offset comes from numeron's GetAyanVal, which leaves the Swiss Ephemeris in that
// sidereal mode: a later calculation must set its own mode.
std::string AyanamsaText(const TAyanamsaRec& ayan, bool showNone);

}  // namespace kes
