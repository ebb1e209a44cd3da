// Angle reduction used by the library's entry points.
#pragma once

#include <cmath>

namespace numeron {

// x reduced into 0 <= r < 360. Tiny negative x would round to exactly 360: that is 0.
inline double Mod360(double x) {
  double r = std::fmod(x, 360.0);
  if (r < 0) r += 360.0;
  return r >= 360.0 ? 0.0 : r;
}

}  // namespace numeron
