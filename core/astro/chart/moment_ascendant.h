// The Ascendant of any moment and place without casting a chart, in the chart's own model:
// mean sidereal time and the linear mean obliquity (chart_angles.h).
#pragma once

#include "numeron.h"

namespace kes {

// Degrees, 0 <= x < 360, tropical: the Ascendant at jd (Julian day UT) for a latitude and an
// east longitude in degrees; extra (degrees) is added to the sidereal time. The UT of day
// counts in whole seconds, and the centuries are taken at the moment itself, so no sidereal
// rate factor applies to the hours. Beyond the polar circles it is this formula's point,
// which may lie 180 degrees from the Swiss Ephemeris' choice. RangeError for a jd that is
// not finite.
double AscendantAt(double jd, double lat, double lon, double extra);

// AscendantAt(jd, lat, lon, 0); with ayan, its JD becomes jd and the result is reduced by
// its sidereal offset (NaN for a mode the library does not know).
double SiderealAscendant(TAyanamsaRec* ayan, double jd, double lat, double lon);

}  // namespace kes
