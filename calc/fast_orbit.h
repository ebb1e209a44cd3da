// The fast chart's planet theory: Kepler orbits of mean elements with periodic corrections of
// Jupiter to Pluto. Pure arithmetic; tools/gen_fast_tables fits the tables to it.
#pragma once

#include <array>
#include <cstddef>

#include "formulas/kepler_orbit.h"

namespace numeron {

// One row of the element table (the shared layout of kes::formulas::TOrbitElements), and the
// heliocentric state of a body: position in AU, velocity in AU per day.
using TElementRow = kes::formulas::TOrbitElements;
using kes::formulas::TOrbitState;

// The Kepler orbit of a row at T: five rounds of Kepler's equation from the mean anomaly.
inline TOrbitState KeplerState(const TElementRow& row, double T) {
  return kes::formulas::KeplerOrbit(row, T);
}

// The periodic corrections: per body of Jupiter..Pluto a block for x, one for y and one for z
// (in AU), each three polynomial coefficients and then terms of amplitude (AU), rate (degrees
// per century) and phase (degrees), giving b0 + b1 T + b2 T^2 + sum A cos(C + B T). The z block
// has one term fewer than the others; Jupiter has none.
inline constexpr int kFirstPerturbedBody = 6;  // Jupiter
inline constexpr int kLastPerturbedBody = 10;  // Pluto
inline constexpr std::array<int, 5> kPerturbTerms = {11, 5, 4, 4, 4};

constexpr int PerturbBlocks(int body) {
  return body == kFirstPerturbedBody ? 2 : 3;
}
constexpr int PerturbBlockTerms(int body, int block) {  // block 0 x, 1 y, 2 z
  return kPerturbTerms[body - kFirstPerturbedBody] - (block == 2 ? 1 : 0);
}
// Values of one body's blocks.
constexpr size_t PerturbValues(int body) {
  size_t n = 0;
  for (int k = 0; k < PerturbBlocks(body); ++k) n += 3 + 3 * PerturbBlockTerms(body, k);
  return n;
}
// Index of a body's first value.
constexpr size_t PerturbStart(int body) {
  size_t n = 0;
  for (int b = kFirstPerturbedBody; b < body; ++b) n += PerturbValues(b);
  return n;
}
inline constexpr size_t kPerturbValueCount = PerturbStart(kLastPerturbedBody + 1);
static_assert(kPerturbValueCount == 249);

// Sum of one block whose values begin at block[0], at T.
double PerturbBlockSum(const double* block, int terms, double T);

}  // namespace numeron
