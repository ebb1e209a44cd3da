// Sidereal modes of the program and their Swiss Ephemeris counterparts.
#pragma once

#include <cstdint>
#include <optional>

#include "numeron.h"

namespace numeron {

// Mode 1 is the user-defined mode, 2..22 are Swiss modes 0..20. Empty for modes outside 1..22.
std::optional<int32_t> SweSiderealMode(int32_t mode);

inline bool IsValidAyanamsaMode(int32_t mode) {
  return mode <= numMaxAyanamsaMode;
}

// AyanOffset of a chart request: minus the offset of its sidereal record at the record's own
// Julian day, 0 for the tropical zodiac. The packed record is copied to an aligned one first.
// Sets the sidereal mode like GetAyanVal.
double RequestAyanOffset(const ChartInfo& ci);

}  // namespace numeron
