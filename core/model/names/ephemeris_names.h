// Ephemeris sources of the chart calculation and the sidereal (ayanamsa) modes, with their
// names.
#pragma once

#include <cstdint>

#include "core/model/names/name_table.h"

namespace kes {

enum TEphemerisMode : uint8_t {
  emNone = 0,      // the program's own theory
  emAuto = 1,      // ephemeris files when present
  emInternal = 2,  // the Swiss Ephemeris built-in theory
  emExternal = 3,  // ephemeris files when present
};
inline constexpr int kEphemerisModeCount = 4;

// "none", "auto", "internal", "external", English and Russian.
extern const TNameTable EphModeNames;

// Mode of the ayanamsa record: 0 tropical, 1 user-defined, 2..22 a sidereal mode.
inline constexpr int kAyanamsaModeCount = 23;

// "None (tropical zodiac)" .. "B1950", English and Russian.
extern const TNameTable AyanamsaNames;

}  // namespace kes
