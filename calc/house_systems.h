// The library's fifteen house systems over the frame of a chart: the shared formulas in
// numeron's numbering, and On sign cusp, which only the library has. GetHouses and the fast
// chart both run them.
#pragma once

#include <cstdint>

#include "formulas/house_systems.h"

namespace numeron {

using kes::formulas::TCusps;

// The shared input (latitude in degrees), and the first sign of the On sign cusp system.
// The library turns the Ascendant beyond the polar circle (AscTurned) and snaps Whole Sign
// below every sign's beginning.
struct THouseInput : kes::formulas::THouseInput {
  int32_t StartSign = 0;
  THouseInput() { SignSnap = kes::formulas::TSignSnap::BelowEverySign; }
};

// Fills cusps 1..12 for the system (numHouse... numbers; others take Placidus) and returns the
// status flags: numHousesUnknownSystem for a number outside 0..14, numHousesPolarFallback when
// the system has no cusps at this latitude and Equal cusps from the Ascendant stand in:
// Placidus and Koch beyond the polar limit (BeyondPolarLimit), which kesper's house routines
// share. Alcabitius divides the semi-arcs of the Ascendant, which rises everywhere: it has
// cusps at every latitude.
uint8_t CalcHouseCusps(int32_t system, const THouseInput& in, TCusps& cusps);

// On sign cusp: cusp 1 at the beginning of sign StartSign; it never moves.
void HousesOnSignCusp(const THouseInput& in, TCusps& cusps);

}  // namespace numeron
