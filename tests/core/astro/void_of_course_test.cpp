// The Moon's ingresses and void-of-course periods against libswe called directly: a minute
// scan over a short span, and over 2020-2030 checks at every event that no ingress or aspect
// was lost.
#include "core/astro/search/void_of_course.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/math/angle_math.h"
#include "core/astro/time/calendar.h"
#include "core/model/chart/objects.h"
#include "tests/core/astro/day_units.h"
#include "tests/core/astro/swe_reference.h"

namespace kes {
namespace {

using test::kMinute;
using test::kSecond;
using test::ScanMinutes;
using test::SweLon;
using test::Wrap;

// The elongation of each major aspect kind (the first of the two for kinds other than 0 and
// 1), and every elongation of the five major aspects.
constexpr double kElongations[] = {0, 60, 90, 120, 180, 240, 270, 300};
constexpr int kKindOf[] = {0, 4, 2, 3, 1, 3, 2, 4};

int SignAt(double jd, double offset = 0) {
  return static_cast<int>(std::floor(Norm360(SweLon(jd, obMoon) - offset) / 30)) + 1;
}

TEST(MoonIngresses, DecadeFollowsSignBySignWithNoneLost) {
  bool aries = false;
  for (int year = 2020; year <= 2030; ++year) {
    for (int month = 1; month <= 12; ++month) {
      SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month));
      const double m0 = JulDay(1, month, year, 0);
      const double m1 = m0 + DaysInMonth(month, year);
      TIngresA list;
      ASSERT_EQ(MoonIngresses(list, nullptr, m0 + 17.3), "");
      ASSERT_FALSE(list.empty());
      // Nothing lost at either end: the Moon is still in the sign before the first ingress
      // three days before the month, and in the sign of the last at the month's end.
      EXPECT_GE(list.front().Moment, m0 - 3);
      EXPECT_EQ(SignAt(m0 - 3) % 12 + 1, list.front().Sign);
      EXPECT_LE(list.back().Moment, m1);
      EXPECT_EQ(SignAt(m1), list.back().Sign);
      for (size_t i = 0; i < list.size(); ++i) {
        const TIngres& in = list[i];
        EXPECT_EQ(in.Body, obMoon);
        aries = aries || in.Sign == 1;
        // The minute before is in the sign left, the minute after in the sign entered, and
        // the longitude is on the boundary to a small fraction of a second of motion.
        EXPECT_EQ(SignAt(in.Moment - kMinute) % 12 + 1, in.Sign);
        EXPECT_EQ(SignAt(in.Moment + kMinute), in.Sign);
        EXPECT_NEAR(Wrap(SweLon(in.Moment, obMoon) - 30 * (in.Sign - 1)), 0, 1e-5);
        if (i > 0) {
          EXPECT_EQ(list[i - 1].Sign % 12 + 1, in.Sign);
        }
      }
    }
  }
  EXPECT_TRUE(aries);
}

TEST(MoonIngresses, LastIngressOfTheMonthIsListed) {
  TIngresA list;
  ASSERT_EQ(MoonIngresses(list, nullptr, JulDay(10, 2, 2024, 12)), "");
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.back().Sign, 8);  // Scorpio
  EXPECT_NEAR(list.back().Moment, JulDay(29, 2, 2024, 3 + 9 / 60.0 + 8 / 3600.0), 2 * kSecond);
}

TEST(MoonIngresses, SiderealSignsTakeTheOffsetOfTheRecordsOwnDay) {
  TAyanamsaRec lahiri{};
  lahiri.Mode = 3;
  lahiri.JD = JulDay(1, 7, 2025, 0);
  TAyanamsaRec copy = lahiri;
  const double offset = GetAyanVal(&copy);
  ASSERT_GT(offset, 23);
  TIngresA list;
  ASSERT_EQ(MoonIngresses(list, &lahiri, lahiri.JD), "");
  ASSERT_GT(list.size(), 12u);
  for (const TIngres& in : list) {
    EXPECT_NEAR(Wrap(SweLon(in.Moment, obMoon) - offset - 30 * (in.Sign - 1)), 0, 1e-5);
    EXPECT_EQ(SignAt(in.Moment + kMinute, offset), in.Sign);
  }
}

TEST(MoonIngresses, MomentThatIsNotANumberIsRefused) {
  TIngresA list;
  EXPECT_NE(MoonIngresses(list, nullptr, NAN), "");
  EXPECT_TRUE(list.empty());
}

// The periods of the first days of March 2024 against a minute scan of libswe, from a week
// before (a Moon may stay void from its last aspect in the sign before) to ten days in.
TEST(CalcVOCMoon, PeriodsMatchAMinuteScan) {
  const double m0 = JulDay(1, 3, 2024, 0);
  const double scanEnd = m0 + 10;
  const auto events = ScanMinutes(m0 - 7, scanEnd, obPluto);
  TVOC voc;
  voc.Year = 2024;
  voc.Month = 3;
  ASSERT_EQ(CalcVOCMoon(voc), "");
  int compared = 0;
  for (const TVOCPeriod& p : voc.Periods) {
    if (p.End > scanEnd) break;
    SCOPED_TRACE(p.End);
    const test::TMinuteEvent* ingress = nullptr;
    const test::TMinuteEvent* aspect = nullptr;
    for (const auto& e : events) {
      if (e.Planet == 0 && e.Moment >= p.End && !ingress) ingress = &e;
    }
    ASSERT_NE(ingress, nullptr);
    for (const auto& e : events) {
      if (e.Planet != 0 && e.Moment <= ingress->Moment) aspect = &e;
    }
    ASSERT_NE(aspect, nullptr);
    EXPECT_TRUE(p.Error.empty());
    EXPECT_EQ(p.SignEntered, ingress->Value);
    EXPECT_GT(p.End, ingress->Moment - kMinute);
    EXPECT_LE(p.End, ingress->Moment);
    EXPECT_GT(p.Start, aspect->Moment - kMinute);
    EXPECT_LE(p.Start, aspect->Moment);
    EXPECT_EQ(p.Planet, aspect->Planet);
    EXPECT_EQ(p.Kind, aspect->Value);
    EXPECT_NEAR(p.MoonLon, SweLon(p.Start, obMoon), 1e-9);
    EXPECT_EQ(p.MoonSign, static_cast<int>(p.MoonLon / 30) + 1);
    ++compared;
  }
  EXPECT_GE(compared, 3);
}

// True when the elongation of the Moon from planet passes a major aspect in (start, end]:
// sampled every six hours, unwrapped, and tested against every aspect elongation.
bool AspectWithin(int planet, double start, double end) {
  const double e0 = Norm360(SweLon(start, obMoon) - SweLon(start, planet));
  double travelled = 0, prev = e0;
  for (double t = start; t < end;) {
    t = std::min(t + 0.25, end);
    const double e = Norm360(SweLon(t, obMoon) - SweLon(t, planet));
    travelled += Norm360(e - prev);
    prev = e;
  }
  for (const double a : kElongations) {
    const double ahead = Norm360(a - e0);
    if (ahead > 1e-6 && ahead <= travelled) return true;
  }
  return false;
}

TEST(CalcVOCMoon, DecadePeriodsStartAtTheLastExactAspect) {
  for (int year = 2020; year <= 2030; ++year) {
    for (int month = 1; month <= 12; ++month) {
      SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month));
      TVOC voc;
      voc.Year = year;
      voc.Month = month;
      ASSERT_EQ(CalcVOCMoon(voc), "");
      TIngresA ingresses;
      ASSERT_EQ(MoonIngresses(ingresses, nullptr, JulDay(1, month, year, 0)), "");
      size_t inMonth = 0;
      for (const TIngres& in : ingresses) inMonth += MonthOfJD(in.Moment) == month;
      EXPECT_EQ(voc.Periods.size(), inMonth);
      for (const TVOCPeriod& p : voc.Periods) {
        SCOPED_TRACE(p.End);
        ASSERT_TRUE(p.Error.empty());
        EXPECT_EQ(MonthOfJD(p.End), month);
        EXPECT_LE(p.Start, p.End);
        const double e = SweLon(p.Start, obMoon) - SweLon(p.Start, p.Planet);
        int matched = 0;
        for (int k = 0; k < 8; ++k) {
          if (std::fabs(Wrap(e - kElongations[k])) < 1e-6 && kKindOf[k] == p.Kind) ++matched;
        }
        EXPECT_EQ(matched, 1);
        for (int planet = obSun; planet <= obPluto; ++planet) {
          if (planet != obMoon) {
            EXPECT_FALSE(AspectWithin(planet, p.Start, p.End)) << planet;
          }
        }
      }
    }
  }
}

// On 26 April 2026 the Moon enters Cancer at 01:04:27 UT and makes its square with Uranus
// three seconds later: that aspect belongs to the next sign, and the period starts at the
// trine with Mercury the evening before.
TEST(CalcVOCMoon, AspectPerfectingJustAfterTheIngressDoesNotCount) {
  TVOC voc;
  voc.Year = 2026;
  voc.Month = 4;
  ASSERT_EQ(CalcVOCMoon(voc), "");
  const TVOCPeriod* period = nullptr;
  for (const TVOCPeriod& p : voc.Periods) {
    if (std::fabs(p.End - JulDay(26, 4, 2026, 1.0741)) < kMinute) period = &p;
  }
  ASSERT_NE(period, nullptr);
  const auto square = test::SweFirstCrossing(
      [](double jd) { return Wrap(SweLon(jd, obMoon) - SweLon(jd, obUranus) - 90); },
      period->End - kMinute, period->End + kMinute, kMinute / 4);
  ASSERT_TRUE(square.has_value());
  EXPECT_GT(*square, period->End);
  EXPECT_LT(*square, period->End + 5 * kSecond);
  EXPECT_EQ(period->Planet, obMercury);
  EXPECT_EQ(period->Kind, 3);
  EXPECT_NEAR(period->Start, JulDay(24, 4, 2026, 22.349784), kSecond);
}

TEST(CalcVOCMoon, SevenPlanetsLeaveOutUranusNeptuneAndPluto) {
  bool outerWasLater = false;
  for (int month = 1; month <= 12; ++month) {
    TVOC seven, ten;
    seven.Year = ten.Year = 2024;
    seven.Month = ten.Month = month;
    seven.SevenPlanets = 1;
    ASSERT_EQ(CalcVOCMoon(seven), "");
    ASSERT_EQ(CalcVOCMoon(ten), "");
    ASSERT_EQ(seven.Periods.size(), ten.Periods.size());
    for (size_t i = 0; i < seven.Periods.size(); ++i) {
      EXPECT_LE(seven.Periods[i].Planet, obSaturn);
      EXPECT_LE(seven.Periods[i].Start, ten.Periods[i].Start);
      if (ten.Periods[i].Planet > obSaturn) {
        outerWasLater = true;
        EXPECT_LT(seven.Periods[i].Start, ten.Periods[i].Start);
      }
    }
  }
  EXPECT_TRUE(outerWasLater);
}

TEST(CalcVOCMoon, ListsOnlyIngressesOfTheAskedMonthAcrossTheYear) {
  for (const auto& [year, month] : {std::pair{2023, 12}, std::pair{2024, 1}}) {
    TVOC voc;
    voc.Year = year;
    voc.Month = month;
    ASSERT_EQ(CalcVOCMoon(voc), "");
    ASSERT_FALSE(voc.Periods.empty());
    for (const TVOCPeriod& p : voc.Periods) {
      EXPECT_EQ(MonthOfJD(p.End), month);
      EXPECT_EQ(YearOfJD(p.End), year);
    }
  }
}

TEST(CalcVOCMoon, SiderealPeriodsEndAtSiderealIngresses) {
  TVOC tropical, sidereal;
  tropical.Year = sidereal.Year = 2024;
  tropical.Month = sidereal.Month = 5;
  sidereal.AyanMode = 3;  // Lahiri
  ASSERT_EQ(CalcVOCMoon(tropical), "");
  ASSERT_EQ(CalcVOCMoon(sidereal), "");
  ASSERT_FALSE(sidereal.Periods.empty());
  // The sidereal zodiac trails by about 24 degrees: the Moon reaches each boundary two days
  // later, so the ends move while the aspects stay where they are.
  const TVOCPeriod& p = sidereal.Periods.front();
  TAyanamsaRec ayan{};
  ayan.Mode = 3;
  ayan.JD = JulDay(1, 5, 2024, 0);
  const double offset = GetAyanVal(&ayan);
  EXPECT_NEAR(Wrap(SweLon(p.End, obMoon) - offset - 30 * (p.SignEntered - 1)), 0, 1e-5);
  EXPECT_NEAR(p.MoonLon, Norm360(SweLon(p.Start, obMoon) - offset), 1e-9);
  EXPECT_NE(tropical.Periods.front().End, p.End);
}

TEST(CalcVOCMoon, MonthOutsideTheYearIsRefused) {
  TVOC voc;
  voc.Year = 2024;
  voc.Month = 13;
  voc.Periods.resize(2);
  EXPECT_EQ(CalcVOCMoon(voc), "CalcVOCMoon(): month 13 is outside 1..12\r\n");
  EXPECT_TRUE(voc.Periods.empty());
}

void ExpectSamePeriod(const TVOCPeriod& a, const TVOCPeriod& b) {
  EXPECT_EQ(a.Start, b.Start);
  EXPECT_EQ(a.End, b.End);
  EXPECT_EQ(a.Planet, b.Planet);
  EXPECT_EQ(a.Kind, b.Kind);
  EXPECT_EQ(a.SignEntered, b.SignEntered);
  EXPECT_EQ(a.MoonLon, b.MoonLon);
}

// A span is the months' periods joined, tropical and sidereal (each month's offset).
TEST(CalcVOCPeriods, AreTheMonthsPeriodsWithoutSeams) {
  for (uint8_t ayan : {0, 3}) {
    SCOPED_TRACE(int(ayan));
    std::vector<TVOCPeriod> months;
    for (int month = 1; month <= 12; ++month) {
      TVOC voc;
      voc.Year = 2020;
      voc.Month = month;
      voc.AyanMode = ayan;
      ASSERT_EQ(CalcVOCMoon(voc), "");
      months.insert(months.end(), voc.Periods.begin(), voc.Periods.end());
    }
    std::vector<TVOCPeriod> span;
    ASSERT_EQ(CalcVOCPeriods(JulDay(1, 1, 2020, 0), JulDay(1, 1, 2021, 0), ayan, 0, span), "");
    ASSERT_EQ(span.size(), months.size());
    for (size_t i = 0; i < span.size(); ++i) {
      SCOPED_TRACE(i);
      ExpectSamePeriod(span[i], months[i]);
    }
  }
}

TEST(CalcVOCPeriods, TakeTheIngressesOfTheSpanOnly) {
  const double from = JulDay(10, 3, 2024, 6.5), to = JulDay(20, 3, 2024, 0);
  TVOC march;
  march.Year = 2024;
  march.Month = 3;
  ASSERT_EQ(CalcVOCMoon(march), "");
  std::vector<TVOCPeriod> expected;
  for (const TVOCPeriod& p : march.Periods) {
    if (p.End >= from && p.End < to) expected.push_back(p);
  }
  std::vector<TVOCPeriod> periods;
  ASSERT_EQ(CalcVOCPeriods(from, to, 0, 0, periods), "");
  ASSERT_EQ(periods.size(), expected.size());
  ASSERT_GE(periods.size(), 3u);
  for (size_t i = 0; i < periods.size(); ++i) ExpectSamePeriod(periods[i], expected[i]);
  EXPECT_EQ(CalcVOCPeriods(NAN, to, 0, 0, periods),
            "CalcVOCPeriods(): the span is not a number\r\n");
  EXPECT_TRUE(periods.empty());
}

// Before the calendar reform the months of the search (Julian calendar) and of the dates
// (proleptic Gregorian) differ by days; the span still holds every ingress once.
TEST(CalcVOCPeriods, NoIngressLostOrDoubledBeforeTheReform) {
  const double from = JulDayGregorian(1, 1, 1000, 0), to = JulDayGregorian(1, 5, 1000, 0);
  std::vector<TVOCPeriod> periods;
  ASSERT_EQ(CalcVOCPeriods(from, to, 0, 0, periods), "");
  ASSERT_FALSE(periods.empty());
  EXPECT_LT(periods.front().End - from, 2.8);
  EXPECT_LT(to - periods.back().End, 2.8);
  for (size_t i = 1; i < periods.size(); ++i) {
    SCOPED_TRACE(i);
    const double gap = periods[i].End - periods[i - 1].End;
    EXPECT_GT(gap, 1.8);  // the Moon spends 2 to 2.7 days in a sign
    EXPECT_LT(gap, 2.8);
    EXPECT_EQ(periods[i].SignEntered, periods[i - 1].SignEntered % 12 + 1);
  }
}

}  // namespace
}  // namespace kes
