// The econograph list of the graphic ephemeris. The core only carries it inside the
// graphic-ephemeris settings; the graphic ephemeris fills it at every drawing.
#pragma once

#include <vector>

namespace kes {

// One window of steps in which aspects perfected, with the sum of their weights.
struct TEconograph {
  double JD = 0;  // Julian day on the local clock of the graph's place
  double Weight = 0;
};

using TEconographA = std::vector<TEconograph>;

}  // namespace kes
