// Term layouts of the published series of the Sun and Moon theories. The tables themselves are
// generated into core/astro/theory/series/ by tools/sunmoon_tables/make_sunmoon_tables.py.
#pragma once

#include <cstdint>

namespace kes {

// One VSOP87 term: A cos(B + C tau), A scaled by 1e8.
struct TVSOPTerm {
  double A = 0;
  double B = 0;
  double C = 0;
};

// The Moon's longitude and distance: Sigma_l sin(arg), Sigma_r cos(arg) with
// arg = D D + M M + Mm M' + F F. Sigma_l in 1e-6 degrees, Sigma_r in metres.
struct TMoonLRTerm {
  int8_t D, M, Mm, F;
  int32_t SigmaL, SigmaR;
};

// The Moon's latitude: Sigma_b sin(arg), 1e-6 degrees.
struct TMoonBTerm {
  int8_t D, M, Mm, F;
  int32_t SigmaB;
};

// Nutation: (A + B T) sin(arg) in longitude, (C + D T) cos(arg) in obliquity, with
// arg = D D + M M + Mm M' + F F + Om Omega. A and C in 0.0001", B and D in tenths of that.
struct TNutationTerm {
  int8_t D, M, Mm, F, Om;
  int32_t A, B, C, Dt;
};

}  // namespace kes
