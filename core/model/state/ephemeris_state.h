// Program-wide state of the ephemeris source of the chart calculation.
#pragma once

#include <cstdint>

#include "core/model/names/ephemeris_names.h"

namespace kes {

// The ephemeris source (TEphemerisMode). 0, the own theory, until the preferences load
// sets it to 3.
extern uint8_t EphemerisMode;

// Outcome of the last ephemeris-file test of the chart calculation (2 or 3); shown in the
// wheel header. Starts equal to EphemerisMode.
extern uint8_t EphemerisModeInUse;

// Longitude of the Galactic Center (object 69), degrees.
extern double GalacticCenter;

}  // namespace kes
