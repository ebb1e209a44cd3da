// Planet returns against libswe's crossing searches and a sampled scan, and returns of the
// natal Sun-Moon elongation.
#include "core/astro/search/returns.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/time/calendar.h"
#include "core/astro/time/date_time.h"
#include "core/model/chart/objects.h"
#include "tests/core/astro/day_units.h"
#include "tests/core/astro/swe_reference.h"

namespace kes {
namespace {

using test::kSecond;
using test::SweFirstCrossing;
using test::SweLon;
using test::Wrap;

std::unique_ptr<TAstroChartStatic> Stored(double natalJD, double targetJD) {
  auto rec = std::make_unique<TAstroChartStatic>(NewStaticChart());
  rec->NatalJD = natalJD;
  rec->TargetJD = targetJD;
  rec->JD = natalJD;
  return rec;
}

double SweCross(int planet, double lon, double from) {
  char serr[AS_MAXCH] = "";
  return planet == obSun ? swe_solcross_ut(lon, from, SEFLG_SWIEPH, serr)
                         : swe_mooncross_ut(lon, from, SEFLG_SWIEPH, serr);
}

struct TLuminaryCase {
  const char* name;
  int planet;
  double natalJD;
  double targetJD;
};

const double kBirth = JulDay(12, 3, 1990, 14.25);

TEST(CalcPlanetReturn, SunAndMoonAgreeWithLibswesCrossings) {
  const TLuminaryCase cases[] = {
      {"solar return from a new year", obSun, kBirth, JulDay(1, 1, 2024, 0)},
      {"solar return a day after this year's", obSun, kBirth, JulDay(13, 3, 2024, 0)},
      {"lunar return from a new year", obMoon, kBirth, JulDay(1, 1, 2024, 0)},
      {"lunar return in the birth month", obMoon, kBirth, kBirth + 3},
  };
  for (const TLuminaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rec = Stored(c.natalJD, c.targetJD);
    ASSERT_EQ(CalcPlanetReturn(c.planet, *rec), "");
    const double expected = SweCross(c.planet, SweLon(c.natalJD, c.planet), c.targetJD);
    EXPECT_NEAR(+rec->JD, expected, kSecond);
    EXPECT_GE(+rec->JD, c.targetJD);
  }
}

TEST(CalcPlanetReturn, NatalSunJustPastZeroAriesReturnsAfterTheTarget) {
  // Searched from 1 January 2024, a natal Sun at 0.05 Aries once gave 20 March 2023.
  char serr[AS_MAXCH] = "";
  const double birth = swe_solcross_ut(0.05, JulDay(1, 3, 1980, 0), SEFLG_SWIEPH, serr);
  const auto rec = Stored(birth, JulDay(1, 1, 2024, 0));
  ASSERT_EQ(CalcPlanetReturn(obSun, *rec), "");
  EXPECT_EQ(YearOfJD(+rec->JD), 2024);
  EXPECT_EQ(MonthOfJD(+rec->JD), 3);
  EXPECT_NEAR(SweLon(+rec->JD, obSun), 0.05, 1e-6);
}

TEST(CalcPlanetReturn, TargetAtOrBeforeBirthGivesTheBirthMoment) {
  for (const double target : {kBirth, kBirth - 400}) {
    const auto rec = Stored(kBirth, target);
    ASSERT_EQ(CalcPlanetReturn(obSun, *rec), "");
    EXPECT_NEAR(+rec->JD, kBirth, kSecond);
  }
}

struct TPlanetCase {
  const char* name;
  int planet;
  double natalJD;
  double targetJD;
  double windowDays;  // the reference scans this long from the target
};

// Each row is a distinct risk: retrograde loops at the target, slow outer planets.
const TPlanetCase kPlanets[] = {
    {"Mercury retrograde back over the natal place", obMercury, JulDay(28, 3, 2024, 0),
     JulDay(5, 4, 2024, 0), 120},
    {"Venus", obVenus, JulDay(10, 7, 1975, 6), JulDay(1, 6, 2024, 0), 600},
    {"Mars with a retrograde loop ahead", obMars, JulDay(1, 1, 1962, 0), JulDay(10, 12, 2024, 0),
     900},
    {"Jupiter", obJupiter, JulDay(5, 5, 1950, 0), JulDay(1, 1, 2024, 0), 13 * 366},
    {"Saturn", obSaturn, JulDay(2, 2, 1960, 0), JulDay(1, 1, 2024, 0), 31 * 366},
    {"Uranus near its return", obUranus, JulDay(1, 6, 1940, 0), JulDay(1, 1, 2024, 0), 5 * 366},
    {"Neptune, whose return crosses three times", obNeptune, JulDay(1, 1, 1862, 0),
     JulDay(1, 1, 2024, 0), 3 * 366},
    {"Pluto, from before its first crossing", obPluto, JulDay(4, 7, 1776, 17),
     JulDay(1, 1, 2022, 0), 2 * 366},
};

TEST(CalcPlanetReturn, PlanetsFindTheFirstCrossingAfterTheTarget) {
  for (const TPlanetCase& c : kPlanets) {
    SCOPED_TRACE(c.name);
    const double natal = SweLon(c.natalJD, c.planet);
    const auto expected =
        SweFirstCrossing([&](double jd) { return Wrap(SweLon(jd, c.planet) - natal); }, c.targetJD,
                         c.targetJD + c.windowDays, 0.25);
    ASSERT_TRUE(expected.has_value());
    const auto rec = Stored(c.natalJD, c.targetJD);
    ASSERT_EQ(CalcPlanetReturn(c.planet, *rec), "");
    EXPECT_NEAR(+rec->JD, *expected, kSecond);
  }
}

TEST(CalcPlanetReturn, PlanetOutsideSunToPlutoOrMomentsThatAreNotNumbersAreRefused) {
  const auto rec = Stored(kBirth, JulDay(1, 1, 2024, 0));
  EXPECT_EQ(CalcPlanetReturn(0, *rec), "CalcPlanetReturn(): planet 0 is outside 1..10\r\n");
  EXPECT_EQ(CalcPlanetReturn(11, *rec), "CalcPlanetReturn(): planet 11 is outside 1..10\r\n");
  rec->NatalJD = NAN;
  EXPECT_NE(CalcPlanetReturn(obSun, *rec), "");
  EXPECT_EQ(+rec->JD, kBirth);
}

// The moments at which the Moon stands elongation degrees from the Sun, by libswe's built-in
// theory (the flags the search uses), in [a, b].
std::vector<double> SwePhaseMoments(double elongation, double a, double b) {
  std::vector<double> moments;
  for (double t = a; t < b;) {
    const auto r = SweFirstCrossing(
        [&](double jd) { return Wrap(SweLon(jd, obMoon, 4) - SweLon(jd, obSun, 4) - elongation); },
        t, b, 0.25);
    if (!r) break;
    moments.push_back(*r);
    t = *r + 1;
  }
  return moments;
}

TEST(FindPhaseReturns, EachReturnOnceOnTheNatalSide) {
  const double a = JulDay(1, 1, 2024, 0), b = JulDay(1, 3, 2024, 0);
  struct {
    const char* name;
    double sun, moon;
  } const cases[] = {
      {"Moon 60 degrees ahead", 100, 160},
      {"Moon 60 degrees behind", 160, 100},
      {"near conjunction", 200.3, 200.8},
      {"near opposition, across 0 Aries", 350, 169.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> moments;
    ASSERT_EQ(FindPhaseReturns(moments, a, b, c.sun, c.moon), "");
    const auto expected = SwePhaseMoments(std::fmod(c.moon - c.sun + 360, 360), a, b);
    ASSERT_EQ(moments.size(), expected.size());
    EXPECT_EQ(moments.size(), 2u);
    for (size_t i = 0; i < moments.size(); ++i) {
      EXPECT_NEAR(DateTimeToJD(moments[i]), expected[i], kSecond);
    }
  }
}

TEST(FindPhaseReturns, PeriodWithoutAReturnGivesNone) {
  std::vector<double> moments{1, 2};
  const double a = JulDay(1, 1, 2024, 0);
  ASSERT_EQ(FindPhaseReturns(moments, a, a + 5, 100, 100 + 200), "");
  EXPECT_TRUE(moments.empty());
  EXPECT_NE(FindPhaseReturns(moments, a, a + 5, NAN, 1), "");
}

}  // namespace
}  // namespace kes
