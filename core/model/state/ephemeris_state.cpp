#include "core/model/state/ephemeris_state.h"

namespace kes {

uint8_t EphemerisMode = emNone;
uint8_t EphemerisModeInUse = emNone;  // equal to EphemerisMode
double GalacticCenter = 267.0;

}  // namespace kes
