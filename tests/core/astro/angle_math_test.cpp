#include "core/astro/math/angle_math.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

namespace kes {
namespace {

constexpr double kTight = 1e-12;

TEST(Norm360, ReducesIntoOneTurn) {
  struct Case {
    double x, expected;
  } const cases[] = {
      {-30, 330}, {720, 0},          {360, 0},   {0, 0},      {359.5, 359.5},
      {-360, 0},  {-720.25, 359.75}, {1e6, 280}, {-1e-17, 0}, {-2e-14, 0},
  };
  for (const auto& c : cases) {
    const double r = Norm360(c.x);
    EXPECT_NEAR(r, c.expected, 1e-9) << c.x;
    EXPECT_GE(r, 0.0) << c.x;
    EXPECT_LT(r, 360.0) << c.x;
  }
  EXPECT_EQ(FMod(-0.0, 360), 0.0);
  EXPECT_TRUE(std::isnan(Norm360(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Norm2Pi, ReducesLargeTinyAndNonFiniteValues) {
  EXPECT_NEAR(Norm2Pi(-std::numbers::pi / 2), 1.5 * std::numbers::pi, kTight);
  EXPECT_NEAR(Norm2Pi(5 * kTwoPi + 1), 1, 1e-9);
  EXPECT_EQ(Norm2Pi(-1e-17), 0.0);    // would round to exactly 2 pi
  const double huge = Norm2Pi(1e17);  // a loop of 2 pi steps never ends here
  EXPECT_GE(huge, 0.0);
  EXPECT_LT(huge, kTwoPi);
  EXPECT_TRUE(std::isnan(Norm2Pi(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(Norm2Pi(std::numeric_limits<double>::quiet_NaN())));
}

TEST(SexagesimalPacking, DegreesMinutesRoundTrip) {
  struct Case {
    double packed, decimal;
  } const cases[] = {
      {10.30, 10.5}, {-10.30, -10.5}, {0, 0}, {23.26, 23 + 26.0 / 60}, {-0.45, -0.75}};
  for (const auto& c : cases) {
    EXPECT_NEAR(SextToDec(c.packed), c.decimal, kTight) << c.packed;
    EXPECT_NEAR(DecToSext(c.decimal), c.packed, kTight) << c.decimal;
  }
}

TEST(DegreeTrigonometry, MatchesRadianFunctions) {
  EXPECT_NEAR(CosD(60), 0.5, kTight);
  EXPECT_NEAR(SinD(30), 0.5, kTight);
  EXPECT_NEAR(SinD(-90), -1, kTight);
  EXPECT_NEAR(PolyDegToRad(180, 360, 0, 0.5), 2 * std::numbers::pi, kTight);
}

TEST(IsWithin180, TellsWhichPointIsAhead) {
  EXPECT_TRUE(IsWithin180(10, 350));
  EXPECT_FALSE(IsWithin180(350, 10));
  EXPECT_TRUE(IsWithin180(100, 0));
  EXPECT_FALSE(IsWithin180(180, 0));
  EXPECT_FALSE(IsWithin180(0, 0.5));
}

TEST(RoundPrice, TwoDecimalsAboveNineElseFour) {
  EXPECT_DOUBLE_EQ(RoundPrice(12.34567), 12.35);
  EXPECT_DOUBLE_EQ(RoundPrice(1.234567), 1.2346);
  EXPECT_DOUBLE_EQ(RoundPrice(9.0), 9.0);
}

}  // namespace
}  // namespace kes
