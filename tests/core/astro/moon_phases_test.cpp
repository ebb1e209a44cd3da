// Phase moments against the Swiss Ephemeris, Meeus' worked examples and the published
// lunations of 2024; the intermediate-phase search and its round limit; rejected kinds.
//
// The phase algorithm gives dynamical time and the program reads it as UT, so its moments are
// late by Delta T: references are taken in TT, or Delta T is allowed for explicitly.
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/search/moon_phases.h"
#include "core/astro/theory/sun_moon_position.h"
#include "core/astro/time/date_time.h"
#include "core/model/base/errors.h"
#include "tests/core/astro/day_units.h"
#include "tests/core/astro/swe_elongation.h"

namespace kes {
namespace {

using test::kSecond;
using test::SweElongationTime;

// Meeus gives 17.4 s as the largest error of his principal phases over 1980..2020; measured
// over 1800..2200 against the Swiss Ephemeris: 23 s, the age search of the intermediate
// phases included (it inherits the 15" of the Moon theory).
constexpr double kPhaseTolerance = 30 * kSecond;

TEST(TruePhase, MeeusWorkedExamples) {
  struct TCase {
    const char* name;
    uint8_t kind;
    double value;  // a date-time in the lunation's first days
    double meanJDE, trueJDE;
  };
  const TCase cases[] = {
      // k = -283: mean 2443192.94101, true 1977 February 18, 3h37m42s TD.
      {"new moon of February 1977", mpNewMoon, JDToDateTime(2443190.0), 2443192.94101,
       2443192.65118},
      // k = 544.75: 2044 January 21, 23h48m17s TD.
      {"first last quarter of 2044", mpLastQuarter, JDToDateTime(2467617.0), 0, 2467636.49186},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The published JDEs have five decimals.
    EXPECT_NEAR(DateTimeToJD(TruePhase(c.kind, c.value)), c.trueJDE, 2e-5);
    if (c.meanJDE != 0) {
      EXPECT_NEAR(DateTimeToJD(MeanPhase(c.kind, c.value)), c.meanJDE, 2e-5);
    }
  }
}

TEST(PhaseTime, AllKindsAgainstTheSwissEphemeris) {
  for (double jd = 2378496.5 + 0.4; jd < 2524593.5; jd += 151.3) {  // 1800..2200
    for (uint8_t kind = 0; kind < kMoonPhaseCount; ++kind) {
      std::string warning;
      const double t = PhaseTime(kind, jd, &warning);
      const double ref = SweElongationTime(t, 45.0 * kind);
      EXPECT_NEAR(t, ref, kPhaseTolerance) << "kind " << int(kind) << " near " << jd;
      EXPECT_EQ(warning, "");
    }
  }
}

TEST(PhaseTime, PublishedLunationsOf2024LateByDeltaT) {
  // USNO, UT rounded to the minute. The program's moments are TT read as UT: late by Delta T
  // (69 s in 2024), within the algorithm's error plus half a minute of rounding.
  struct TCase {
    uint8_t kind;
    int month, day, hour, minute;
  };
  const TCase cases[] = {
      {mpNewMoon, 1, 11, 11, 57},    {mpNewMoon, 3, 10, 9, 0},       {mpNewMoon, 4, 8, 18, 21},
      {mpNewMoon, 10, 2, 18, 49},    {mpNewMoon, 12, 30, 22, 27},    {mpFullMoon, 1, 25, 17, 54},
      {mpFullMoon, 3, 25, 7, 0},     {mpFullMoon, 9, 18, 2, 34},     {mpFullMoon, 12, 15, 9, 2},
      {mpLastQuarter, 3, 3, 15, 23}, {mpFirstQuarter, 3, 17, 4, 11},
  };
  constexpr double kDeltaT2024 = 69 * kSecond;
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.day));
    const double published =
        swe_julday(2024, c.month, c.day, c.hour + c.minute / 60.0, SE_GREG_CAL);
    // Asked from the lunation's new moon, so that the phase belongs to that lunation.
    const double t = PhaseTime(c.kind, published - c.kind * kSynodicMonth / 8);
    EXPECT_NEAR(t - published, kDeltaT2024, kPhaseTolerance + 30 * kSecond);
  }
}

TEST(PhaseTime, LateByDeltaTInEveryEra) {
  struct TCase {
    const char* name;
    double jd;
    double tolerance;
  };
  const TCase cases[] = {
      {"2024", 2460379.5, kPhaseTolerance},
      // Delta T is 26 minutes; the algorithm has drifted by up to 3.2 minutes against the
      // Swiss Ephemeris by then.
      {"1000", 2086307.5, 240 * kSecond},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double t = PhaseTime(mpNewMoon, c.jd);
    const double refTT = SweElongationTime(t, 0);
    const double deltaT = swe_deltat(refTT);
    const double refUT = refTT - deltaT;
    EXPECT_NEAR(t - refUT, deltaT, c.tolerance);
  }
}

TEST(PhaseTime, ChoosesTheLunationByMeanCount) {
  // A new moon is chosen from about 9 days after it to 20 days before it.
  const double newMoon = SweElongationTime(2460379.9, 0);  // 10 March 2024
  EXPECT_NEAR(PhaseTime(mpNewMoon, newMoon + 3), newMoon, kPhaseTolerance);
  EXPECT_NEAR(PhaseTime(mpNewMoon, newMoon - 3), newMoon, kPhaseTolerance);
  EXPECT_NEAR(PhaseTime(mpNewMoon, newMoon - 15), newMoon, kPhaseTolerance);
  const double next = SweElongationTime(newMoon + 29.5, 0);
  EXPECT_NEAR(PhaseTime(mpNewMoon, newMoon + 20), next, kPhaseTolerance);
  // The full moon of the lunation asked from its first days.
  EXPECT_NEAR(PhaseTime(mpFullMoon, newMoon + 1), SweElongationTime(newMoon + 15, 180),
              kPhaseTolerance);
}

TEST(PhaseTime, KindAboveSevenGivesZero) {
  EXPECT_EQ(PhaseTime(8, 2460379.5), 0);
  EXPECT_EQ(PhaseTime(255, 2460379.5), 0);
}

TEST(PhaseTime, RejectsKindsItsAlgorithmsCannotCompute) {
  for (const uint8_t kind : {1, 3, 5, 7, 8}) {
    SCOPED_TRACE(int(kind));
    EXPECT_THROW(TruePhase(kind, 45000), E_OutOfAlgorithmRange);
    EXPECT_THROW(MeanPhase(kind, 45000), E_OutOfAlgorithmRange);
  }
  for (const uint8_t kind : {0, 2, 4, 6, 8}) {
    SCOPED_TRACE(int(kind));
    EXPECT_THROW(OddPhase(kind, 45000), E_OutOfAlgorithmRange);
  }
  try {
    TruePhase(mpElongation45, 45000);
    FAIL() << "no exception";
  } catch (const RangeError& e) {  // callers that catch range errors catch this one too
    EXPECT_STREQ(e.what(), "Invalid TMoonPhase");
  }
}

TEST(PhaseTime, MomentThatIsNotANumberIsARangeError) {
  EXPECT_THROW(PhaseTime(mpNewMoon, std::nan("")), RangeError);
  EXPECT_THROW(PhaseTime(mpElongation45, INFINITY), RangeError);
  EXPECT_THROW(TruePhase(mpNewMoon, 1e300), RangeError);
}

TEST(OddPhase, FindsTheNearestPhaseBeforeOrAfter) {
  const double newMoon = JDToDateTime(SweElongationTime(2460379.9, 0));  // 10 March 2024
  struct TCase {
    const char* name;
    uint8_t kind;
    double value;
    double angle;
    double afterNewMoon;  // the phase sought, days after that new moon (mean measure)
  };
  const TCase cases[] = {
      {"45 degrees, two days after", mpElongation45, newMoon + 2, 45, 3.7},
      {"135 degrees, ahead", mpElongation135, newMoon + 2, 135, 11.1},
      // The age is 1 day, 17.5 days short of the 225-degree phase: the one 12 days before
      // is the nearest, not the one 17.5 days ahead.
      {"225 degrees, behind", mpElongation225, newMoon + 1, 225, 18.5 - kSynodicMonth},
      {"315 degrees, behind", mpElongation315, newMoon + 1, 315, 25.8 - kSynodicMonth},
      {"315 degrees, ahead", mpElongation315, newMoon + 20, 315, 25.8},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string warning;
    const double t = OddPhase(c.kind, c.value, &warning);
    EXPECT_EQ(warning, "");
    EXPECT_NEAR(t, newMoon + c.afterNewMoon, 1.5);  // the true month runs ahead or behind
    EXPECT_NEAR(DateTimeToJD(t), SweElongationTime(DateTimeToJD(t), c.angle), kPhaseTolerance);
    EXPECT_NEAR(MoonAge(t), c.kind * kSynodicMonth / 8, 1e-5);
  }
}

TEST(OddPhase, StopsAtTheRoundLimitWithAWarning) {
  const double start = JDToDateTime(2460379.5 + 7);  // 135 degrees lies 4.5 days ahead
  const double target = 3 * kSynodicMonth / 8;
  std::string warning;
  const double limited = OddPhase(mpElongation135, start, &warning, 1);
  EXPECT_NE(warning.find("OddPhase()"), std::string::npos) << warning;
  EXPECT_NE(warning.find("1 rounds"), std::string::npos) << warning;
  EXPECT_EQ(warning.substr(warning.size() - 2), "\r\n");
  // The last estimate is returned: better than the start, not yet converged.
  const double errLimited = std::fabs(MoonAge(limited) - target);
  EXPECT_LT(errLimited, std::fabs(MoonAge(start) - target));
  EXPECT_GT(errLimited, 1e-6);
  // Without a warning text the limit still holds and nothing is written.
  EXPECT_EQ(OddPhase(mpElongation135, start, nullptr, 1), limited);

  // The search needs fewer than 10 rounds: the limit of 30 is never reached.
  warning.clear();
  for (double jd = 2451545.0; jd < 2451545.0 + 366; jd += 1.3) {
    for (const uint8_t kind : {1, 3, 5, 7}) OddPhase(kind, JDToDateTime(jd), &warning, 10);
  }
  EXPECT_EQ(warning, "");
}

}  // namespace
}  // namespace kes
