// The library's internal routines shared by its house systems, chart casting and satellites.
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "calc/small_math.h"
#include "tests/calc/numeron_checks.h"

namespace {

using namespace numeron;

using numeron::test::kNaN;

TEST(SmallMath, Sgn) {
  EXPECT_EQ(Sgn(-0.1), -1);
  EXPECT_EQ(Sgn(0.0), 0);
  EXPECT_EQ(Sgn(-0.0), 0);
  EXPECT_EQ(Sgn(1e-300), 1);
  EXPECT_EQ(Sgn(kNaN), 0);
}

TEST(SmallMath, ReductionsNeverReachTheirBound) {
  struct Case {
    const char* name;
    double x, degrees;
  } const cases[] = {
      {"0", 0, 0},
      {"360", 360, 0},
      {"-360", -360, 0},
      {"-1e-17", -1e-17, 0},
      {"-1e-20", -1e-20, 0},
      {"-30", -30, 330},
      {"1e6 + 0.25", 1e6 + 0.25, 280.25},
      {"-1e6", -1e6, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Reduce360(c.x), c.degrees, 1e-9);
    EXPECT_LT(Reduce360(c.x), 360.0);
    EXPECT_LT(ReduceTwoPi(c.x), kTwoPi);
    EXPECT_GE(ReduceTwoPi(c.x), 0.0);
  }
  EXPECT_EQ(ReduceTwoPi(-1e-17), 0.0);
  EXPECT_NEAR(ReduceTwoPi(-std::numbers::pi / 2), 1.5 * std::numbers::pi, 1e-15);
  // Built on fmod: no loop, and infinity gives NaN instead of hanging.
  EXPECT_TRUE(std::isnan(ReduceTwoPi(std::numeric_limits<double>::infinity())));
  EXPECT_NEAR(ReduceTwoPi(1e17), std::fmod(1e17, kTwoPi), 0);
}

TEST(SmallMath, FloorDivRoundsTowardMinusInfinity) {
  struct Case {
    int64_t a, b, quotient, remainder;
  } const cases[] = {
      {7, 2, 3, 1},   {-7, 2, -4, 1}, {7, -2, -4, -1}, {-7, -2, 3, -1},
      {-8, 2, -4, 0}, {0, 5, 0, 0},   {9, 0, 9, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloorDiv(c.a, c.b), c.quotient) << c.a << " / " << c.b;
    EXPECT_EQ(FloorMod(c.a, c.b), c.remainder) << c.a << " mod " << c.b;
  }
}

TEST(SmallMath, Wrap12) {
  struct Case {
    int64_t n;
    int32_t expected;
  } const cases[] = {{1, 1},
                     {12, 12},
                     {13, 1},
                     {0, 12},
                     {-11, 1},
                     {-12, 12},
                     {25, 1},
                     {4 * 2 + 11 + 1, 8},
                     {int64_t{1} << 40, 4}};
  for (const auto& c : cases) EXPECT_EQ(Wrap12(c.n), c.expected) << c.n;
}

TEST(SmallMath, ArcDistIsTheShorterArc) {
  struct Case {
    const char* name;
    double a, b, expected;
  } const cases[] = {
      {"across 0 Aries", 10, 350, 20},           {"opposition", 0, 180, 180},
      {"just past opposition", 0, 180.5, 179.5}, {"same point", 42, 42, 0},
      {"unreduced angles", -10, 710, 0},         {"order does not matter", 350, 10, 20},
  };
  for (const auto& c : cases) EXPECT_NEAR(ArcDist(c.a, c.b), c.expected, 1e-12) << c.name;
}

TEST(SmallMath, WholeMinutesRoundsAndCarries) {
  struct Case {
    const char* name;
    double hours, h, m;
  } const cases[] = {
      {"9.75", 9.75, 9, 45},       {"9.1 (5.99999999999998 minutes)", 9.1, 9, 6},
      {"12.0833", 12.0833, 12, 5}, {"23.9999 carries", 23.9999, 24, 0},
      {"12.5", 12.5, 12, 30},      {"0", 0, 0, 0},
  };
  for (const auto& c : cases) {
    const THoursMinutes t = WholeMinutes(c.hours);
    EXPECT_EQ(t.Hours, c.h) << c.name;
    EXPECT_EQ(t.Minutes, c.m) << c.name;
  }
}

}  // namespace
