// The colours the program ships in its colour file SYS/COLOR.INI (written by
// tools/make_color_ini when the ready base folder is made): every key at its default, the
// black and the white palette given the background their names promise, and the chart
// colours of the three palettes chosen so that the wheel reads well on them. A value of the
// file that is no colour falls back to these.
#pragma once

#include "core/model/settings/color_sets.h"

namespace kes {

// Fills sets 0..2 and the line attributes with the shipped colours.
void ShippedColorSets(TColorSets& sets, TChartTypeRings& chartTypes,
                      TOtherGraphStyles& otherGraphs);

}  // namespace kes
