// The month's list of phases: its window from the month start passed (also moved by a time
// zone), the phases late in long months, and completeness against the Swiss Ephemeris.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/astro/search/lunations.h"
#include "core/astro/search/moon_phases.h"
#include "core/astro/theory/moon_series.h"
#include "core/astro/time/calendar.h"
#include "core/model/base/errors.h"
#include "tests/core/astro/day_units.h"
#include "tests/core/astro/swe_elongation.h"

namespace kes {
namespace {

using test::kSecond;
using test::SweElongation;
using test::SweElongationTime;

// The phase algorithm's error against the Swiss Ephemeris (see moon_phases_test.cpp).
constexpr double kLunationTolerance = 30 * kSecond;

struct TRefPhase {
  double JD;  // TT
  uint8_t Kind;
};

// Every elongation of a multiple of 45 degrees from `from` to `to`, by the Swiss Ephemeris:
// hourly octants of the elongation, each change refined.
std::vector<TRefPhase> SwePhases(double from, double to) {
  std::vector<TRefPhase> phases;
  int octant = static_cast<int>(SweElongation(from) / 45);
  for (double t = from + 1.0 / 24; t < to + 1.0 / 24; t += 1.0 / 24) {
    const int o = static_cast<int>(SweElongation(t) / 45);
    if (o != octant) {
      const double exact = SweElongationTime(t, 45.0 * o);
      if (exact >= from && exact < to) phases.push_back({exact, static_cast<uint8_t>(o)});
      octant = o;
    }
  }
  return phases;
}

// The phases of a list that lie farther than the tolerance from both ends of [from, to):
// nearer ones may fall on either side by the algorithm's error.
TLunations Inner(const TLunations& list, double from, double to) {
  TLunations inner;
  for (const TLunation& l : list) {
    if (l.JD > from + kLunationTolerance && l.JD < to - kLunationTolerance) inner.push_back(l);
  }
  return inner;
}

TEST(CalcLunations, March2024KeepsThe225DegreePhaseOfThe29th) {
  // Starting on day 1 at 0h, the window runs to 1 April 0h. The 225-degree phase of
  // 29 March 08:33 UT lies in it; a window of 29 February .. 28 March would lose it.
  TLunations list;
  EXPECT_EQ(CalcLunations(true, list, JulDay(1, 3, 2024, 0)), "");
  struct TExpected {
    uint8_t kind;
    int day, hour, minute;  // UT (Swiss Ephemeris); the list is Delta T = 69 s later
  };
  const TExpected expected[] = {
      {mpLastQuarter, 3, 15, 23},   {mpElongation315, 7, 4, 4},   {mpNewMoon, 10, 9, 0},
      {mpElongation45, 13, 14, 32}, {mpFirstQuarter, 17, 4, 11},  {mpElongation135, 21, 3, 27},
      {mpFullMoon, 25, 7, 0},       {mpElongation225, 29, 8, 33},
  };
  ASSERT_EQ(list.size(), std::size(expected));
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list[i].Phase, expected[i].kind);
    EXPECT_EQ(list[i].Unused, 0);
    const double ut =
        JulDay(expected[i].day, 3, 2024, expected[i].hour + expected[i].minute / 60.0);
    EXPECT_NEAR(list[i].JD - ut, 69 * kSecond, kLunationTolerance + 60 * kSecond);
    EXPECT_EQ(list[i].MoonLon, MoonLongitude(list[i].JD));
  }
}

TEST(CalcLunations, PhasesLateInAThirtyOneDayMonth) {
  // Phases on the last day of a 31-day month: a sample at the window's end is needed to
  // reach them (found with the Swiss Ephemeris).
  struct TCase {
    const char* name;
    int month, year;
    uint8_t kind;
    int day;
  };
  const TCase cases[] = {
      {"45 degrees, 31 August 1992 08:05 UT", 8, 1992, mpElongation45, 31},
      {"135 degrees, 31 January 1996 12:56 UT", 1, 1996, mpElongation135, 31},
      {"45 degrees, 31 October 2000 04:14 UT", 10, 2000, mpElongation45, 31},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TLunations list;
    CalcLunations(true, list, JulDay(1, c.month, c.year, 0));
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back().Phase, c.kind);
    EXPECT_EQ(DayOfJD(list.back().JD), c.day);
    EXPECT_EQ(MonthOfJD(list.back().JD), c.month);
  }
}

TEST(CalcLunations, EveryPhaseOfTheWindowOnceAgainstTheSwissEphemeris) {
  // Months of 2023..2025 from local midnight of day 1 in zones -12, 0 and +14: the window
  // is [start, start + that month's length), whichever UT day the start falls on.
  for (int year = 2023; year <= 2025; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (const double zone : {-12.0, 0.0, 14.0}) {
        SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month) + " zone " +
                     std::to_string(zone));
        const double start = JulDay(1, month, year, 0) - zone / 24;
        const double end = start + DaysInMonth(month, year);
        TLunations list;
        EXPECT_EQ(CalcLunations(true, list, start), "");

        const TLunations inner = Inner(list, start, end);
        std::vector<TRefPhase> ref;
        for (const TRefPhase& p : SwePhases(start, end)) {
          if (p.JD > start + kLunationTolerance && p.JD < end - kLunationTolerance)
            ref.push_back(p);
        }
        ASSERT_EQ(inner.size(), ref.size());
        for (size_t i = 0; i < ref.size(); ++i) {
          EXPECT_EQ(inner[i].Phase, ref[i].Kind);
          EXPECT_NEAR(inner[i].JD, ref[i].JD, kLunationTolerance);
        }
        for (size_t i = 0; i < list.size(); ++i) {
          EXPECT_GE(list[i].JD, start);
          EXPECT_LT(list[i].JD, end);
          if (i > 0) {
            EXPECT_LT(list[i - 1].JD, list[i].JD);
            EXPECT_NE(std::trunc(list[i - 1].JD), std::trunc(list[i].JD));
          }
        }
      }
    }
  }
}

TEST(CalcLunations, UnsortedListHoldsTheSameEntries) {
  const double start = JulDay(1, 7, 2024, 0);
  TLunations sorted, unsorted;
  CalcLunations(true, sorted, start);
  CalcLunations(false, unsorted, start);
  ASSERT_EQ(unsorted.size(), sorted.size());
  // Found in the order of the samples, so not by moment here.
  bool ascending = true;
  for (size_t i = 1; i < unsorted.size(); ++i) ascending &= unsorted[i - 1].JD < unsorted[i].JD;
  EXPECT_FALSE(ascending);
  SortLunations(unsorted);
  for (size_t i = 0; i < sorted.size(); ++i) {
    EXPECT_EQ(unsorted[i].JD, sorted[i].JD);
    EXPECT_EQ(unsorted[i].Phase, sorted[i].Phase);
    EXPECT_EQ(unsorted[i].MoonLon, sorted[i].MoonLon);  // each keeps its own longitude
  }
}

TEST(CalcLunations, ReplacesTheListAndRejectsAMomentThatIsNotANumber) {
  TLunations list(3);
  CalcLunations(true, list, JulDay(1, 2, 2024, 0));
  EXPECT_GE(list.size(), 7u);
  EXPECT_NE(list.front().JD, 0);
  EXPECT_THROW(CalcLunations(true, list, std::nan("")), RangeError);
}

}  // namespace
}  // namespace kes
