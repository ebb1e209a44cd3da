#include "fast_orbit.h"

#include <cmath>

#include "small_math.h"

namespace numeron {
namespace {

double Poly(double c0, double c1, double c2, double T) {
  return c0 + (c1 + c2 * T) * T;
}

}  // namespace

double PerturbBlockSum(const double* block, int terms, double T) {
  double d = Poly(block[0], block[1], block[2], T);
  for (int k = 0; k < terms; ++k) {
    const double* t = block + 3 + 3 * k;
    d += t[0] * std::cos((t[2] + t[1] * T) * kDegToRad);
  }
  return d;
}

}  // namespace numeron
