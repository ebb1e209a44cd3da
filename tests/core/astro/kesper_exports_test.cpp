// The routines exported by name keep their C interface.
#include "core/astro/math/kesper_exports.h"

#include <gtest/gtest.h>

namespace {

TEST(KesperExports, CallableThroughTheCInterface) {
  EXPECT_NEAR(::CosD(60), 0.5, 1e-12);
  EXPECT_NEAR(::SinD(30), 0.5, 1e-12);
  EXPECT_NEAR(::SextToDec(10.30), 10.5, 1e-12);
  EXPECT_NEAR(::DecToSext(10.5), 10.30, 1e-12);
  double a = 0, b = 0;
  ::CoorXform(&a, &b, 0.4);
  EXPECT_NEAR(a, 0, 1e-12);
  EXPECT_NEAR(b, 0, 1e-12);

  double cusps[13] = {};
  for (int h = 1; h <= 12; ++h) cusps[h] = 30.0 * (h - 1);
  EXPECT_EQ(::WhatHouseIn(cusps, 12, 45), 2);
  EXPECT_EQ(::WhatHouseIn(cusps, 11, 45), 0);  // too short: no position, no exception
}

}  // namespace
