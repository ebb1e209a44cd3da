// Sidereal modes of the program and their Swiss Ephemeris counterparts.
#pragma once

#include <cstdint>
#include <optional>

#include "numeron.h"

namespace numeron {

// Mode 1 is the user-defined mode, 2..22 are Swiss modes 0..20. Empty for modes outside 1..22.
std::optional<int32_t> SweSiderealMode(int32_t mode);

inline bool IsValidAyanamsaMode(int32_t mode) { return mode <= numMaxAyanamsaMode; }

}  // namespace numeron
