// The solvers of the searches in time: crossings of the Sun and the Moon against the Swiss
// Ephemeris' own crossing searches, and angles whose rate is not known or not right.
#include "core/astro/search/time_search.h"
#include "tests/core/astro/day_units.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>
#include <swephexp.h>

namespace kes {
namespace {

using test::kSecond;

constexpr double kNoRate = std::numeric_limits<double>::quiet_NaN();
constexpr double kJ2024 = 2460310.5;  // 2024-01-01 0:00 UT

TEST(TimeSearch, CrossingsOfTheSunAndTheMoonAgainstTheLibrary) {
  char serr[AS_MAXCH] = "";
  for (const double target : {0.0, 90.0, 123.456, 359.9}) {
    SCOPED_TRACE(target);
    const double sun = swe_solcross_ut(target, kJ2024, SEFLG_SWIEPH, serr);
    const double moon = swe_mooncross_ut(target, kJ2024, SEFLG_SWIEPH, serr);
    ASSERT_GT(sun, kJ2024);
    ASSERT_GT(moon, kJ2024);
    const auto nextSun =
        NextCrossing(BodyLongitude(1, SEFLG_SWIEPH | SEFLG_SPEED), kJ2024, target, {0.9, 1.1});
    ASSERT_TRUE(nextSun);
    EXPECT_NEAR(*nextSun, sun, kSecond);
    const auto nextMoon =
        NextCrossing(BodyLongitude(2, SEFLG_SWIEPH | SEFLG_SPEED), kJ2024, target, kMoonRates);
    ASSERT_TRUE(nextMoon);
    EXPECT_NEAR(*nextMoon, moon, kSecond);
    // The same crossing from the bracket of a day around it, and back from after it.
    const auto bracketed = SolveBracketed(BodyLongitude(2, SEFLG_SWIEPH | SEFLG_SPEED), target,
                                          moon - 0.4, moon + 0.6);
    ASSERT_TRUE(bracketed);
    EXPECT_NEAR(*bracketed, moon, kSecond);
    const auto previous = PreviousCrossing(BodyLongitude(2, SEFLG_SWIEPH | SEFLG_SPEED), moon + 3,
                                           target, kMoonRates);
    ASSERT_TRUE(previous);
    EXPECT_NEAR(*previous, moon, kSecond);
  }
}

// The Moon's longitude with its rate replaced.
TAngleAt MoonWithRate(double (*rate)(double trueRate)) {
  return [rate](double jd, double& angle, double& r) {
    const TAngleAt moon = BodyLongitude(2, SEFLG_SWIEPH | SEFLG_SPEED);
    if (!moon(jd, angle, r)) return false;
    r = rate(r);
    return true;
  };
}

// A rate that is not known (NaN) makes the solvers take secant steps; a wrong one keeps them
// inside the bracket. Either way the crossing is found to the second.
TEST(TimeSearch, AnglesWithoutARightRate) {
  char serr[AS_MAXCH] = "";
  const double target = 200;
  const double moon = swe_mooncross_ut(target, kJ2024, SEFLG_SWIEPH, serr);
  struct TCase {
    const char* name;
    double (*rate)(double);
  } const cases[] = {
      {"not known", [](double) { return kNoRate; }},
      {"zero", [](double) { return 0.0; }},
      {"half the true rate", [](double r) { return r / 2; }},
      {"nine times too small", [](double r) { return r / 9; }},
      {"three times too large", [](double r) { return r * 3; }},
      {"backwards", [](double r) { return -r; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bracketed = SolveBracketed(MoonWithRate(c.rate), target, moon - 1.7, moon + 0.2);
    ASSERT_TRUE(bracketed);
    EXPECT_NEAR(*bracketed, moon, kSecond);
    const auto next = NextCrossing(MoonWithRate(c.rate), moon - 5, target, kMoonRates);
    ASSERT_TRUE(next);
    EXPECT_NEAR(*next, moon, kSecond);
  }
}

TEST(TimeSearch, ARootOfAnyAngleInItsBracket) {
  // 30 sin t degrees reaches 15 at t = pi / 6, without a rate.
  const TAngleAt wave = [](double t, double& angle, double& rate) {
    angle = 30 * std::sin(t);
    rate = kNoRate;
    return true;
  };
  const auto root = SolveBracketed(wave, 15, 0, 1.5);
  ASSERT_TRUE(root);
  EXPECT_NEAR(*root, std::numbers::pi / 6, 1e-8);
  // The same with its rate.
  const TAngleAt withRate = [](double t, double& angle, double& rate) {
    angle = 30 * std::sin(t);
    rate = 30 * std::cos(t);
    return true;
  };
  EXPECT_NEAR(*SolveBracketed(withRate, 15, 0, 1.5), std::numbers::pi / 6, 1e-8);
  // No bracket: both ends on one side.
  EXPECT_FALSE(SolveBracketed(wave, 15, 0, 0.4));
  // Newton steps need a rate: without one the moment stays.
  double at = 0.5;
  const auto left = SolveNear(wave, 15, at);
  ASSERT_TRUE(left);
  EXPECT_EQ(at, 0.5);
  EXPECT_NEAR(*left, 15 - 30 * std::sin(0.5), 1e-12);
  at = 0.5;
  EXPECT_NEAR(*SolveNear(withRate, 15, at), 0, 1e-6);  // before its last step, under 1e-8 d
  EXPECT_NEAR(at, std::numbers::pi / 6, 1e-8);
  // An angle that fails.
  const TAngleAt fails = [](double, double&, double&) { return false; };
  EXPECT_FALSE(SolveBracketed(fails, 15, 0, 1.5));
}

}  // namespace
}  // namespace kes
