#include "core/model/orb_table.h"

#include <algorithm>

namespace kes {

void TOrbTable::Fill(double orb) {
  std::fill(orbs_.begin(), orbs_.end(), orb);
}

void ResetOrbs(TOrbTable& table) {
  table.Fill(kDefaultOrb);
}

TOrbTable OrbTable;
double DefaultOrb = kDefaultOrb;

}  // namespace kes
