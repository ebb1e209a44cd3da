// The program-wide state that the start-up loads, reset to what a process that has just
// started holds, so that each test of the start-up begins as a new run would.
#pragma once

#include "core/astro/aspect_grid.h"
#include "core/model/astro_chart_static.h"
#include "core/model/color_sets.h"
#include "core/model/folders.h"
#include "core/model/graphic_ephemeris.h"
#include "core/model/preferences.h"
#include "core/model/star.h"

namespace kes::test {

inline void ResetLoadedState() {
  Preferences = TPreferences{};
  WorkList.clear();
  WorkAspects.clear();
  WorkListLoaded = false;
  EventFileName.clear();
  ChartDbFile.clear();
  FinPath.clear();
  ColorSets = TColorSets{};
  ColorSetsChanged = false;
  GETemplName.fill("");
  Stars.clear();
}

}  // namespace kes::test
