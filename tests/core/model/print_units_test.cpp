#include "core/model/settings/print_units.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"

namespace kes {
namespace {

TEST(PrintUnits, MarginToPixelsRoundsHalvesToEven) {
  struct Case {
    int32_t dpi, margin, pixels;
  } const cases[] = {
      {600, 25, 150}, {96, 25, 24},  {250, 1, 2}, {150, 3, 4}, {350, 1, 4},
      {-250, 1, -2},  {-350, 1, -4}, {0, 25, 0},  {101, 1, 1}, {149, 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MarginToPixels(c.dpi, c.margin), c.pixels) << c.dpi << " x " << c.margin;
  }
  EXPECT_EQ(MarginToPixels(std::numeric_limits<int32_t>::max(), 100),
            std::numeric_limits<int32_t>::max());
  EXPECT_THROW(MarginToPixels(std::numeric_limits<int32_t>::max(), 200), RangeError);
  EXPECT_THROW(MarginToPixels(std::numeric_limits<int32_t>::min(), 101), RangeError);
}

TEST(PrintUnits, Twips) {
  EXPECT_EQ(InchesToTwips(0.5), 720);
  EXPECT_EQ(InchesToTwips(8.5), 12240);
  EXPECT_EQ(PixelsToTwips(96, 96), 1440);
  EXPECT_EQ(PixelsToTwips(1, 600), 2);  // 2.4
  EXPECT_EQ(PixelsToTwips(-300, 600), -720);
  EXPECT_THROW(PixelsToTwips(96, 0), RangeError);
  EXPECT_THROW(InchesToTwips(2e6), RangeError);
  EXPECT_THROW(InchesToTwips(std::nan("")), RangeError);
  EXPECT_THROW(InchesToTwips(-INFINITY), RangeError);
}

}  // namespace
}  // namespace kes
