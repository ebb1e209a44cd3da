// The printing set and the palette of line colours.
#include "core/model/settings/color_sets.h"

#include <gtest/gtest.h>

#include "core/model/base/errors.h"

namespace kes {
namespace {

TEST(ColorSets, ZeroUntilTheColourFileIsRead) {
  EXPECT_EQ(ColorSets[1], TColorSet{});
  EXPECT_EQ(ChartTypeAttributes[1][ckReturn], TChartTypeAttributes{});
  EXPECT_FALSE(ColorSetsChanged);
}

TEST(ColorSets, MonoPaletteIsBlackOnWhite) {
  TColorSet& mono = ColorSets[kPrintingSet];
  mono.Highlight1 = 0x123456;  // not one of the printing colours: kept
  mono.Text = 0x00FF00;
  SetMonoPalette();
  EXPECT_EQ(mono.Background, 0xFFFFFFu);
  EXPECT_EQ(mono.House, 0xFFFFFFu);
  for (TColor e : mono.ElemColor) EXPECT_EQ(e, 0xFFFFFFu);
  for (TColor c : {mono.Text, mono.Grid, mono.Circle, mono.Star, mono.Label, mono.Price, mono.Exot,
                   mono.Neutral}) {
    EXPECT_EQ(c, 0u);
  }
  for (TColor c : mono.ObjColor) EXPECT_EQ(c, 0u);
  for (TColor c : mono.SignColor) EXPECT_EQ(c, 0u);
  for (TColor c : mono.AspColor) EXPECT_EQ(c, 0u);
  EXPECT_EQ(mono.Highlight1, 0x123456u);
  EXPECT_EQ(ColorSets[0], TColorSet{}) << "only the printing set is filled";
}

TEST(ColorSets, ThePrintingSetDrawsLinesInTheWhitePalettesColours) {
  EXPECT_EQ(LinePalette(0), 0);
  EXPECT_EQ(LinePalette(1), 1);
  EXPECT_EQ(LinePalette(2), 2);
  EXPECT_EQ(LinePalette(kPrintingSet), 2);
  for (long long bad : {-1LL, 4LL, 255LL}) EXPECT_THROW(LinePalette(bad), RangeError) << bad;

  TChartTypeAttributes natal;
  natal.LineColor = {10, 20, 30};
  TOtherGraphStyle price;
  price.LineColor = {40, 50, 60};
  EXPECT_EQ(natal.LineColorFor(1), 20u);
  EXPECT_EQ(natal.LineColorFor(kPrintingSet), 30u);
  EXPECT_EQ(price.LineColorFor(kPrintingSet), 60u);
  EXPECT_THROW(price.LineColorFor(4), RangeError);
}

}  // namespace
}  // namespace kes
