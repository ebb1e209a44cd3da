#include "core/model/settings/orb_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kes {

void TOrbTable::Survey() const {
  constexpr size_t kSlab = size_t{kAspectObjectCount} * kAspectObjectCount;
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  for (int k = 0; k < kAspectCount; ++k) {
    double widest = 0, narrowest = kInfinity;
    bool nan = false;
    for (int state = 0; state < kOrbStateCount; ++state) {
      const double* slab = Slab(state, k);
      for (size_t n = 0; n < kSlab; ++n) {
        widest = std::max(widest, std::abs(slab[n]));  // passes over a NaN
        narrowest = std::min(narrowest, slab[n]);
        nan |= std::isnan(slab[n]);
      }
    }
    widest_[k] = nan ? kInfinity : widest;
    narrowest_[k] = nan ? -kInfinity : narrowest;
  }
  widestKnown_ = true;
}

const std::array<double, kAspectCount>& TOrbTable::WidestOrbs() const {
  if (!widestKnown_) Survey();
  return widest_;
}

const std::array<double, kAspectCount>& TOrbTable::NarrowestOrbs() const {
  if (!widestKnown_) Survey();
  return narrowest_;
}

void TOrbTable::Fill(double orb) {
  std::fill(orbs_.begin(), orbs_.end(), orb);
  widest_.fill(std::isnan(orb) ? std::numeric_limits<double>::infinity() : std::abs(orb));
  narrowest_.fill(std::isnan(orb) ? -std::numeric_limits<double>::infinity() : orb);
  widestKnown_ = true;
}

void ResetOrbs(TOrbTable& table) {
  table.Fill(kDefaultOrb);
}

TOrbTable OrbTable;
double DefaultOrb = kDefaultOrb;

}  // namespace kes
