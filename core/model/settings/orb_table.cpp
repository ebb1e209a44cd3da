#include "core/model/settings/orb_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kes {

const std::array<double, kAspectCount>& TOrbTable::WidestOrbs() const {
  if (widestKnown_) return widest_;
  constexpr size_t kSlab = size_t{kAspectObjectCount} * kAspectObjectCount;
  for (int k = 0; k < kAspectCount; ++k) {
    double widest = 0;
    bool nan = false;
    for (int state = 0; state < kOrbStateCount; ++state) {
      const double* slab = Slab(state, k);
      for (size_t n = 0; n < kSlab; ++n) {
        const double orb = std::abs(slab[n]);
        widest = std::max(widest, orb);  // passes over a NaN
        nan |= std::isnan(orb);
      }
    }
    widest_[k] = nan ? std::numeric_limits<double>::infinity() : widest;
  }
  widestKnown_ = true;
  return widest_;
}

void TOrbTable::Fill(double orb) {
  std::fill(orbs_.begin(), orbs_.end(), orb);
  widest_.fill(std::isnan(orb) ? std::numeric_limits<double>::infinity() : std::abs(orb));
  widestKnown_ = true;
}

void ResetOrbs(TOrbTable& table) {
  table.Fill(kDefaultOrb);
}

TOrbTable OrbTable;
double DefaultOrb = kDefaultOrb;

}  // namespace kes
