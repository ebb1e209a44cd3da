#include "core/astro/theory/outer_perturbations.h"

#include <cmath>

#include "core/astro/math/angle_math.h"
#include "core/model/base/checked.h"

namespace kes {

void OuterPerturbations(int obj, double& x, double& y, double& z, double T) {
  const TPerturbationLayout& layout = PerturbationLayouts[CheckedIndex(
      obj - kFirstPerturbedObject, PerturbationLayouts.size(), "OuterPerturbations")];
  std::array<double, 3> d{};
  size_t p = layout.Start;
  for (int k = 1; k <= layout.Blocks; ++k) {
    const double* v = &OuterPerturbationTable[p];
    double sum = v[0] + v[1] * T + v[2] * T * T;
    const int terms = PerturbationBlockTerms(layout, k);
    for (int j = 0; j < terms; ++j) {
      const double* term = v + 3 + 3 * j;
      sum += term[0] * std::cos((term[1] * T + term[2]) * kDegToRad);
    }
    d[k - 1] = sum;
    p += 3 + 3 * terms;
  }
  y += d[0];
  x += d[1];
  z += d[2];
}

}  // namespace kes
