// The program-wide state that the start-up loads, reset to what a process that has just
// started holds, so that each test of the start-up begins as a new run would.
#pragma once

#include "core/astro/chart/aspect_grid.h"
#include "core/astro/work_list/deferred_blocks.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/star.h"
#include "core/model/state/folders.h"
#include "core/model/stored/astro_chart_static.h"

namespace kes::test {

inline void ResetLoadedState() {
  Preferences = TPreferences{};
  DropDeferredWorkAspects();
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
