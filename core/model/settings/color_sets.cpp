#include "core/model/settings/color_sets.h"

#include "core/model/base/checked.h"

namespace kes {

TColorSets ColorSets{};
TChartTypeRings ChartTypeAttributes{};
bool ColorSetsChanged = false;

int LinePalette(long long palette) {
  CheckedIndex(palette, kPaletteCount, "LinePalette");
  return palette == kPrintingSet ? 2 : static_cast<int>(palette);
}

void SetMonoPalette(TColorSet& set) {
  constexpr TColor kWhite = 0xFFFFFF;
  constexpr TColor kBlack = 0;
  set.Background = kWhite;
  for (TColor* c : {&set.Text, &set.Grid, &set.Circle, &set.Star, &set.Label, &set.Price, &set.Exot,
                    &set.Neutral}) {
    *c = kBlack;
  }
  set.ElemColor.fill(kWhite);
  set.House = kWhite;
  set.ObjColor.fill(kBlack);
  set.SignColor.fill(kBlack);
  set.AspColor.fill(kBlack);
}

void SetMonoPalette() {
  SetMonoPalette(ColorSets[kPrintingSet]);
}

}  // namespace kes
