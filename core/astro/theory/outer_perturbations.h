// Periodic corrections of the own theory's Kepler orbits of Jupiter to Pluto (objects
// 6..10). Per body the table holds up to three blocks from its start index; a block is three
// polynomial coefficients b0, b1, b2 and then terms of three values (amplitude A in AU, rate
// B in degrees per century, phase C in degrees), and yields
//   d = b0 + b1 T + b2 T^2 + sum A cos(B T + C)
// with T in Julian centuries from 1900 January 0.5. Block 1 corrects y, block 2 x, block 3 z.
#pragma once

#include <array>
#include <cstddef>

namespace kes {

inline constexpr int kFirstPerturbedObject = 6;  // Jupiter
inline constexpr int kLastPerturbedObject = 10;  // Pluto
inline constexpr size_t kPerturbationValueCount = 249;

struct TPerturbationLayout {
  size_t Start;  // index of the body's first value
  int Terms;     // terms of blocks 1 and 2; block 3 has one fewer
  int Blocks;    // Jupiter has no block 3
};

// Items 0..4 for objects 6..10.
inline constexpr std::array<TPerturbationLayout, 5> PerturbationLayouts = {
    {{0, 11, 2}, {72, 5, 3}, {123, 4, 3}, {165, 4, 3}, {207, 4, 3}}};

// Terms of block k (1..3) of a layout.
constexpr int PerturbationBlockTerms(const TPerturbationLayout& layout, int block) {
  return block == 3 ? layout.Terms - 1 : layout.Terms;
}

// Values the layout takes, so that each body ends where the next begins.
constexpr size_t PerturbationValues(const TPerturbationLayout& layout) {
  size_t n = 0;
  for (int k = 1; k <= layout.Blocks; ++k) n += 3 + 3 * PerturbationBlockTerms(layout, k);
  return n;
}

static_assert([] {
  for (size_t i = 0; i + 1 < PerturbationLayouts.size(); ++i) {
    const auto& l = PerturbationLayouts[i];
    if (l.Start + PerturbationValues(l) != PerturbationLayouts[i + 1].Start) return false;
  }
  const auto& last = PerturbationLayouts.back();
  return last.Start + PerturbationValues(last) == kPerturbationValueCount;
}());

// The values, made by tools/fit_perturbations (outer_perturbation_table.cpp).
extern const std::array<double, kPerturbationValueCount> OuterPerturbationTable;

// Adds the corrections of object obj (6..10) at T to its heliocentric rectangular ecliptic
// coordinates (AU). RangeError for any other object.
void OuterPerturbations(int obj, double& x, double& y, double& z, double T);

}  // namespace kes
