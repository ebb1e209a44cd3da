// What the built-in functions share: their arguments by position, and the check of a
// floating-point result.
#pragma once

#include <cmath>
#include <stdexcept>

#include "core/formula/reckoner.h"

namespace kes {

// Argument i; a missing one is an error of the call.
inline const TValue& Arg(const TRCKParams& params, size_t i) {
  if (i >= params.size()) throw std::out_of_range("too few arguments");
  return params[i];
}

// libm answers a result it cannot give (Ln(0), Sqrt(-1), Exp(1000)) with an infinity or
// NaN: that is an error of the call.
inline double FiniteResult(double d) {
  if (!std::isfinite(d)) throw std::domain_error("no finite result");
  return d;
}

}  // namespace kes
