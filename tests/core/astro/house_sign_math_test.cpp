#include "core/astro/math/house_sign_math.h"

#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"

namespace kes {
namespace {

// Cusps 1..12 = 350, 20, 50, ..., 320: house 1 spans 0 Aries, house 12 runs 320..350.
std::array<double, 13> WrappingCusps() {
  std::array<double, 13> c{};
  for (int h = 1; h <= 12; ++h) c[h] = std::fmod(350.0 + 30 * (h - 1), 360.0);
  return c;
}

TEST(WhatHouseIn, HandComputedCuspTables) {
  const auto wrap = WrappingCusps();
  // Unequal houses as a Placidus chart at 50 degrees north might have them.
  const std::array<double, 13> placidus = {0,     95.2,  118.7, 146.3, 182.9, 228.4, 251.1,
                                           275.2, 298.7, 326.3, 2.9,   48.4,  71.1};
  struct Case {
    const char* name;
    const std::array<double, 13>& cusps;
    double lon;
    int house;
  } const cases[] = {
      {"zero means no position", wrap, 0, 0},
      {"house 1 across 0 Aries", wrap, 5, 1},
      {"house 1 before 0 Aries", wrap, 355, 1},
      {"exactly on cusp 4", wrap, wrap[4], 4},
      {"just before cusp 4", wrap, wrap[4] - 0.001, 3},
      {"exactly on cusp 1", wrap, 350, 1},
      {"house 12", wrap, 330, 12},
      {"end of house 12", wrap, 349.99, 12},
      {"unequal: house 9 across 0 Aries", placidus, 1, 9},
      {"unequal: house 9", placidus, 330, 9},
      {"unequal: house 10", placidus, 30, 10},
      {"unequal: house 11", placidus, 60, 11},
      {"unequal: house 12", placidus, 80, 12},
      {"unequal: house 1", placidus, 100, 1},
      {"unequal: house 5", placidus, 240, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(WhatHouseIn(c.cusps, c.lon), c.house) << c.name;
}

TEST(WhatHouseIn, ShortArraysAndNonFiniteLongitudes) {
  const std::vector<double> shortArray(12, 0.0);
  EXPECT_THROW(WhatHouseIn(shortArray, 10), RangeError);
  EXPECT_EQ(WhatHouseIn(WrappingCusps(), std::nan("")), 0);
}

TEST(WrapHouse, BringsAnyNumberIntoOneToTwelve) {
  const int cases[][2] = {{13, 1}, {12, 12}, {1, 1}, {0, 12}, {-11, 1}, {25, 1}, {-12, 12}};
  for (const auto& c : cases) EXPECT_EQ(WrapHouse(c[0]), c[1]) << c[0];
}

TEST(ModOr, RemainderWithAStandInForZero) {
  EXPECT_EQ(ModOr(13, 12, 12), 1);
  EXPECT_EQ(ModOr(24, 12, 12), 12);
  EXPECT_EQ(ModOr(0, 12, 12), 12);
  EXPECT_EQ(ModOr(-1, 12, 12), -1);  // the sign of x
  EXPECT_THROW(ModOr(5, 0, 1), RangeError);
  EXPECT_THROW(ModOr(int64_t{1} << 40, int64_t{1} << 41, 0), RangeError);
}

TEST(Signs, StartAndNumber) {
  EXPECT_EQ(SignStartLon(1), 0);
  EXPECT_EQ(SignStartLon(12), 330);
  EXPECT_EQ(SignNumber(0), 1);
  EXPECT_EQ(SignNumber(29.999), 1);
  EXPECT_EQ(SignNumber(30), 2);
  EXPECT_EQ(SignNumber(359.999), 12);
  EXPECT_EQ(SignNumber(-10), 1);  // truncation toward zero
  EXPECT_THROW(SignNumber(30 * 255), RangeError);
  EXPECT_THROW(SignNumber(std::nan("")), RangeError);
  EXPECT_THROW(SignNumber(-60), RangeError);
}

}  // namespace
}  // namespace kes
