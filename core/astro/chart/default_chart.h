// The defaults of a fresh chart.
#pragma once

#include <cstdint>

#include "core/model/chart/astro_chart.h"

namespace kes {

// Gives chart the defaults of a new chart and keeps its other fields (CalcFlags among them):
// - the house system of the settings (DefaultHouseSys), the nodes of the settings (TrueNode:
//   true or mean) and the colour set of the graphic ephemeris settings; kind natal,
//   harmonic 1, tropical, ecliptic, geocentric, no Uranian points;
// - objects 1..21 (Sun to East Point and the Ascendant) on and shown, the Earth and 22..99
//   off (both arrays sized afresh, 100 entries);
// - the default place of the language (DefaultPlaces), named "Place"; the chart named
//   "Chart";
// - the current moment from the program's clock, in UT, whatever this computer's zone;
//   ZoneHours and DSTHours 0, those of the default place, whatever this computer's zone.
// RangeError for a language outside 0..4 or a house system of the settings outside 0..13.
void SetDefaultChart(TAstroChart& chart, uint8_t language);

}  // namespace kes
