// TBradleyPrefs: the settings of the Bradley siderograph, stored as Bradley profiles
// (TPL/<name>.brd, section "Bradley"). Keyed fields take their defaults from the profile's
// key table (core/store/bradley_profile.h).
#pragma once

#include <cstdint>

#include "core/model/settings/settings_text.h"

namespace kes {

struct TBradleyPrefs {
  uint8_t Mode = 0;        // set by the graphic ephemeris: 0 siderograph, 1 planetary index
  uint8_t AspectKind = 0;  // set by the graphic ephemeris from the transit switches
  bool InstantRedraw = false;
  bool Invert = false;
  bool DeclOn = false;  // add the mean declination of Venus and Mars
  bool TransitTransit = false;
  bool TransitNatal = false;
  bool Helio = false;
  TIntA PlanWeight;       // by object 0..16, at least 17 once loaded
  TBoolA Switches;        // kept for the siderograph; no key
  TBoolA AspOn;           // by aspect kind
  int32_t DayOffset = 0;  // whole days
  int32_t AspectsType = 0;

  bool operator==(const TBradleyPrefs&) const = default;
};

}  // namespace kes
