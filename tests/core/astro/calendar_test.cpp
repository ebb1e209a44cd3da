/*
 * Compares the calendar routines (JulDay and its fixed-calendar forms, RevJul, weekdays) against
 * the Swiss Ephemeris over thousands of years, both in sampled loops and at the switch points.
 * Fixed cases then check how out-of-range days and months carry, how IncJD, SetDayOfJD and
 * SetHoursOfJD keep a moment's calendar, and how MakeTimeStep splits a span. The two local helpers
 * rebuild the rule JulDay uses to pick a calendar and each calendar's month lengths, so that
 * libswe is asked about the same calendar.
 */
#include "core/astro/time/calendar.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/model/base/errors.h"

namespace kes {
namespace {

// JulDay and swe_julday compute the same day count in different ways; they agree to the
// rounding of hours / 24.
constexpr double kJulDayTolerance = 1e-9;
// RevJul rounds the time to whole seconds, swe_revjul does not.
constexpr double kHalfSecondInHours = 0.5 / 3600;

// Calendar of a date as JulDay reads it.
int SweCalendar(int day, int month, int year) {
  // A date counts as Gregorian from 15 October 1582 on: 4.10.1582 is Julian, 15.10.1582 Gregorian.
  const bool gregorian =
      year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
  return gregorian ? SE_GREG_CAL : SE_JUL_CAL;
}

int MonthLength(int month, int year, int calendar) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Julian years leap every fourth year, while Gregorian years skip centuries not divisible by
  // 400, so 1900 leaps only in Julian. Remainders of negative multiples are 0, so -4 leaps too.
  const bool leap = calendar == SE_JUL_CAL ? year % 4 == 0
                                           : (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Every month of every year from 6000 BC to 6000 AD: the first, the 15th and the last day
// of the month (29 February in the leap years of each calendar), in the calendar the date
// belongs to; and the same dates read in each calendar for every year.
TEST(Calendar, JulDayAgreesWithTheSwissEphemeris) {
  int compared = 0;
  for (int year = -5999; year <= 6000; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const int julianLength = MonthLength(month, year, SE_JUL_CAL);
      // Taking the Julian length as the last day brings in 29 February of every Julian leap year;
      // the check below skips it where the date is Gregorian and that day does not exist, such as
      // 29.2.1900.
      for (int day : {1, 15, julianLength}) {
        // Hours vary with day and month instead of staying fixed: day 15 of March gives (105 + 3)
        // % 24 + 0.25 = 12.25.
        const double hours = (day * 7 + month) % 24 + 0.25;
        const int calendar = SweCalendar(day, month, year);
        if (day > MonthLength(month, year, calendar)) continue;
        ASSERT_NEAR(JulDay(day, month, year, hours), swe_julday(year, month, day, hours, calendar),
                    kJulDayTolerance)
            << day << "." << month << "." << year;
        const int gregorianLength = MonthLength(month, year, SE_GREG_CAL);
        // The day is clamped so that 29.2.1900 becomes 28.2.1900 when read as Gregorian.
        const int gday = std::min(day, gregorianLength);
        ASSERT_NEAR(JulDayGregorian(gday, month, year, hours),
                    swe_julday(year, month, gday, hours, SE_GREG_CAL), kJulDayTolerance)
            << gday << "." << month << "." << year;
        // The Julian form is always fed the Julian last day, so Julian leap days in Gregorian-era
        // years are checked as well.
        ASSERT_NEAR(JulDayJulian(julianLength, month, year, hours),
                    swe_julday(year, month, julianLength, hours, SE_JUL_CAL), kJulDayTolerance)
            << julianLength << "." << month << "." << year << " Julian";
        ++compared;
      }
    }
  }
  // 12000 years times 12 months times 3 days is 432000 tries, so this floor catches a loop that
  // silently skips most dates.
  EXPECT_GT(compared, 300000);
}

void ExpectRevJulAsSwissEphemeris(double jd) {
  // Each Julian day is decoded in both calendars, whichever one the date belongs to.
  for (const bool julian : {false, true}) {
    int year = 0, month = 0, day = 0;
    double hours = 0;
    swe_revjul(jd, julian ? SE_JUL_CAL : SE_GREG_CAL, &year, &month, &day, &hours);
    const TCalendarDate ours = RevJul(jd, julian);
    ASSERT_EQ(ours.Year, year) << jd << (julian ? " Julian" : " Gregorian");
    ASSERT_EQ(ours.Month, month) << jd;
    ASSERT_EQ(ours.Day, day) << jd;
    ASSERT_NEAR(ours.Hours, hours, kHalfSecondInHours) << jd;
  }
}

TEST(Calendar, RevJulAgreesWithTheSwissEphemeris) {
  // Julian days from 4712 BC to 5400 AD with varied times of day. Within the last second of
  // a day RevJul gives the next day (tested below), so those moments are left out here.
  for (double jd = 0.123; jd < 3693369.5; jd += 97.3713) {
    // jd + 0.5 is whole at midnight, so this is the fraction of the day elapsed; 0.9999999 exceeds
    // 1 - 1/86400 ≈ 0.9999884 and is skipped.
    if (jd + 0.5 - std::floor(jd + 0.5) > 1 - 1.0 / 86400) continue;
    ExpectRevJulAsSwissEphemeris(jd);
  }
  // Midnights and noons where the algorithm switches: its own threshold 1830691.5, the
  // reform, year 0 and 1 January 1 AD, 29 February of year 0 and of 2000.
  for (const double jd :
       {1830690.5, 1830691.0, 1830691.5, 1830692.5, 2299159.5, 2299160.0, 2299160.5, 2299161.5,
        1721057.5, 1721423.5, 1721116.5, 2451603.5, 2451604.0, 0.0, -0.5}) {
    ExpectRevJulAsSwissEphemeris(jd);
  }
}

TEST(Calendar, WeekdaysAgreeWithTheSwissEphemeris) {
  for (double jd = 0.25; jd < 3693369.5; jd += 1234.567) {
    // Style 1 numbers the week from Monday 0, as swe_day_of_week does.
    EXPECT_EQ(DayOfWeekJD(1, jd), swe_day_of_week(jd)) << jd;  // both Monday 0
  }
}

TEST(Calendar, DatesAndJulianDaysRoundTrip) {
  struct Case {
    const char* name;
    int day, month, year;
  } const cases[] = {
      {"last Julian day", 4, 10, 1582},
      {"first Gregorian day", 15, 10, 1582},
      {"year 0, 29 February", 29, 2, 0},
      {"44 BC", 15, 3, -43},
      {"Julian-only leap day", 29, 2, 1500},
      {"Gregorian leap day", 29, 2, 2000},
      {"start of the program's range", 1, 1, -4700},
      {"far future", 31, 12, 5399},
  };
  for (const auto& c : cases) {
    const double jd = JulDay(c.day, c.month, c.year, 18.5);
    // The calendar passed back is the one IsJulianJD picks for the moment, so the round trip must
    // return the very date JulDay read.
    const TCalendarDate d = RevJul(jd, IsJulianJD(jd));
    EXPECT_EQ(d.Day, c.day) << c.name;
    EXPECT_EQ(d.Month, c.month) << c.name;
    EXPECT_EQ(d.Year, c.year) << c.name;
    // 18.5 hours is a whole number of seconds, so RevJul's rounding leaves it exactly.
    EXPECT_DOUBLE_EQ(d.Hours, 18.5) << c.name;
  }
}

TEST(Calendar, KnownDaysAroundTheReform) {
  // The reform days are consecutive: Julian 4 October is followed by Gregorian 15 October, one
  // Julian day later.
  EXPECT_EQ(JulDay(15, 10, 1582, 0), 2299160.5);
  EXPECT_EQ(JulDay(4, 10, 1582, 0), 2299159.5);
  EXPECT_EQ(JulDay(1, 1, 1000, 0), 2086307.5);
  EXPECT_EQ(JulDay(1, 1, 2000, 12), 2451545.0);

  // The same Julian day that JulDay read as 1.1.1000 Julian is 6 January in the proleptic
  // Gregorian calendar, six days apart.
  const TCalendarDate gregorian1000 = RevJul(2086307.5, false);
  EXPECT_EQ(gregorian1000.Day, 6);
  const TCalendarDate julian1000 = RevJul(2086307.5, true);
  EXPECT_EQ(julian1000.Day, 1);
  EXPECT_EQ(julian1000.Month, 1);

  const TCalendarDate j2000 = RevJul(2451545.0, false);
  EXPECT_EQ(j2000.Day, 1);
  EXPECT_EQ(j2000.Month, 1);
  EXPECT_EQ(j2000.Year, 2000);
  EXPECT_EQ(j2000.Hours, 12.0);
  const TCalendarDate j2000Julian = RevJul(2451545.0, true);
  // In the Julian calendar J2000 falls 13 days earlier, on 19 December 1999.
  EXPECT_EQ(j2000Julian.Day, 19);
  EXPECT_EQ(j2000Julian.Month, 12);
  EXPECT_EQ(j2000Julian.Year, 1999);
}

TEST(Calendar, TimeThatRoundsToMidnightBelongsToTheNextDay) {
  // 1e-7 of a day before midnight is about 0.009 s, so rounding to whole seconds gives 00:00:00 of
  // the next day.
  const TCalendarDate d = RevJul(2451545.4999999, false);
  EXPECT_EQ(d.Day, 2);
  EXPECT_EQ(d.Month, 1);
  EXPECT_EQ(d.Hours, 0.0);
  const TCalendarMoment m = RevJulHMS(2451544.4999999, false);  // into 1 January 2000
  EXPECT_EQ(m.Day, 1);
  EXPECT_EQ(m.Year, 2000);
  EXPECT_EQ(m.Hour, 0);
  // 0.0001 of a day is 8.64 s before midnight, so 23:59:51.36 truncates to 23:59:51.
  const TCalendarMoment last = RevJulHMS(2451545.4999, false);  // 23:59:51
  EXPECT_EQ(last.Day, 1);
  EXPECT_EQ(last.Hour, 23);
  EXPECT_EQ(last.Minute, 59);
  EXPECT_EQ(last.Second, 51);
}

TEST(Calendar, FieldsOfAJulianDay) {
  const double jd = JulDay(21, 3, 2004, 15.5 + 20.4 / 3600);
  EXPECT_EQ(DayOfJD(jd), 21);
  EXPECT_EQ(MonthOfJD(jd), 3);
  EXPECT_EQ(YearOfJD(jd), 2004);
  // The 20.4 seconds come back as 20, because both readers give whole seconds.
  EXPECT_NEAR(HoursOfJD(jd), 15.5 + 20.0 / 3600, 1e-12);
  EXPECT_NEAR(HoursOfJDRounded(jd), 15.5 + 20.0 / 3600, 1e-12);
  EXPECT_EQ(DaysInMonthJD(jd), 31);
  // NaN and huge Julian days have no calendar date and throw RangeError.
  EXPECT_THROW(RevJul(std::numeric_limits<double>::quiet_NaN(), false), RangeError);
  EXPECT_THROW(RevJul(1e300, false), RangeError);
}

TEST(Calendar, WeekdayStyles) {
  // Style 0 numbers Monday 1 to Sunday 7, style 2 Sunday 1 to Saturday 7, and style 1 Monday 0 to
  // Sunday 6.
  EXPECT_EQ(DayOfWeekJD(0, 2451544.5), 6);  // Saturday, 1 January 2000
  EXPECT_EQ(DayOfWeekJD(2, 2451544.5), 7);
  EXPECT_EQ(DayOfWeekJD(1, 2451544.5), 5);
  EXPECT_EQ(DayOfWeekJD(0, 2451545.5), 7);  // Sunday
  EXPECT_EQ(DayOfWeekJD(2, 2451545.5), 1);
  EXPECT_EQ(DayOfWeekJD(0, -0.5), 1);  // Monday, 1 January 4713 BC
  EXPECT_THROW(DayOfWeekJD(0, std::numeric_limits<double>::infinity()), RangeError);
}

TEST(Calendar, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  // Years are astronomical, so year 0 is a leap year and -100 follows the century rule.
  EXPECT_TRUE(IsLeapYear(0));
  EXPECT_TRUE(IsLeapYear(-4));
  EXPECT_FALSE(IsLeapYear(-100));
  EXPECT_EQ(DaysInMonth(2, 2024), 29);
  EXPECT_EQ(DaysInMonth(2, 1900), 28);
  EXPECT_EQ(DaysInMonth(4, 2023), 30);
  // Months outside 1 to 12 give 0 instead of throwing.
  EXPECT_EQ(DaysInMonth(0, 2023), 0);
  EXPECT_EQ(DaysInMonth(13, 2023), 0);
}

TEST(Calendar, MonthCarryIsFloored) {
  struct Case {
    int month, year, expectedMonth, expectedYear;
  } const cases[] = {
      {24, 2000, 12, 2001}, {0, 2000, 12, 1999}, {-12, 2000, 12, 1998}, {13, 2000, 1, 2001},
      {-1, 2000, 11, 1999}, {5, 2000, 5, 2000},  {-23, 1, 1, -1},       {25, -1, 1, 1},
  };
  for (const auto& c : cases) {
    int month = c.month, year = c.year;
    MonthCarry(month, year);
    EXPECT_EQ(month, c.expectedMonth) << c.month << "/" << c.year;
    EXPECT_EQ(year, c.expectedYear) << c.month << "/" << c.year;
  }
}

TEST(Calendar, DayCarryMovesOnceWithTheMonthLengthOfItsCalendar) {
  struct Case {
    const char* name;
    int day, month, year, expectedDay, expectedMonth, expectedYear;
  } const cases[] = {
      {"30 February", 30, 2, 2001, 2, 3, 2001},
      {"30 February of a leap year", 30, 2, 2004, 1, 3, 2004},
      {"Julian leap year", 30, 2, 1500, 1, 3, 1500},  // 1500 has no 29 February in Gregorian
      {"32 December", 32, 12, 1999, 1, 1, 2000},
      {"month 13", 5, 13, 1999, 5, 1, 2000},
      {"not beyond two months", 70, 1, 2001, 39, 2, 2001},
  };
  for (const auto& c : cases) {
    int day = c.day, month = c.month, year = c.year;
    DayCarry(day, month, year);
    EXPECT_EQ(day, c.expectedDay) << c.name;
    EXPECT_EQ(month, c.expectedMonth) << c.name;
    EXPECT_EQ(year, c.expectedYear) << c.name;
  }
}

TEST(Calendar, IncJDCarriesMonthsAndDays) {
  struct Case {
    const char* name;
    double from;
    int hours, days, months, years;
    double expected;
  } const cases[] = {
      {"a month after 31 January", JulDay(31, 1, 2001, 0), 0, 0, 1, 0, JulDay(3, 3, 2001, 0)},
      {"the same in a leap year", JulDay(31, 1, 2004, 0), 0, 0, 1, 0, JulDay(2, 3, 2004, 0)},
      {"one of everything", JulDay(31, 12, 1999, 23), 2, 1, 1, 1, JulDay(2, 2, 2001, 1)},
      {"back a year from 29 February", JulDay(29, 2, 2004, 6), 0, 0, 0, -1, JulDay(1, 3, 2003, 6)},
      {"nothing before the reform", 2086307.5, 0, 0, 0, 0, 2086307.5},
      {"a month in a Julian leap year", JulDay(31, 1, 1000, 0), 0, 0, 1, 0, JulDay(2, 3, 1000, 0)},
      {"over the reform", JulDay(4, 10, 1582, 12), 0, 1, 0, 0, JulDay(15, 10, 1582, 12)},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(IncJD(c.hours, c.days, c.months, c.from, c.years), c.expected, 1e-9) << c.name;
  }
  double jd = JulDay(10, 6, 2020, 0);
  // 36 hours carry into a day and a half.
  IncJDInPlace(jd, 36, 0, 0, 0);
  EXPECT_EQ(jd, JulDay(11, 6, 2020, 12));
  int year = 2000, month = 12;
  IncMonth12(year, month);
  EXPECT_EQ(month, 1);
  EXPECT_EQ(year, 2001);
}

TEST(Calendar, SetDayAndHoursKeepTheCalendarOfTheMoment) {
  // A moment in the Julian era keeps its Julian reading: setting day 15 of 1.1.1000 gives Julian
  // 15.1.1000, and setting hour 12 at midnight adds half a day.
  EXPECT_EQ(SetDayOfJD(15, JulDay(1, 1, 1000, 6)), JulDay(15, 1, 1000, 6));
  EXPECT_EQ(SetHoursOfJD(2086307.5, 12), 2086308.0);
  EXPECT_EQ(SetDayOfJD(29, JulDay(1, 2, 2024, 0)), JulDay(29, 2, 2024, 0));
  EXPECT_EQ(SetHoursOfJD(JulDay(1, 2, 2024, 0), 18), JulDay(1, 2, 2024, 18));
}

TEST(Calendar, TimeSteps) {
  TTimeStep step;
  step.StartJD = JulDay(1, 1, 2000, 0);
  // Style 0 counts in days, and 1.5 days splits into 1 day and 12 hours.
  MakeTimeStep(0, step, 1.5);
  EXPECT_EQ(step.Days, 1);
  EXPECT_EQ(step.Hours, 12);
  EXPECT_EQ(StepJD(step), step.StartJD + 1.5);
  EXPECT_EQ(StepSpanDays(step), 1.5);

  // Style 1 counts months, and 2.5 rounds to the even 2.
  MakeTimeStep(1, step, 2.5);  // half to even
  EXPECT_EQ(step.Months, 2);
  EXPECT_EQ(step.Days, 0);
  EXPECT_EQ(StepJD(step), JulDay(1, 3, 2000, 0));

  MakeTimeStep(2, step, -3);
  EXPECT_EQ(step.Years, -3);
  EXPECT_EQ(step.Months, 0);
  // The span is positive even for a step of three years backwards.
  EXPECT_EQ(StepSpanDays(step), step.StartJD - JulDay(1, 1, 1997, 0));

  const TTimeStep before = step;
  // Style 7 leaves the step as it was.
  MakeTimeStep(7, step, 5);
  EXPECT_EQ(step.Years, before.Years);
  // Values outside what each style accepts throw RangeError before the step is changed.
  EXPECT_THROW(MakeTimeStep(0, step, 256), RangeError);
  EXPECT_THROW(MakeTimeStep(0, step, -1.5), RangeError);
  EXPECT_THROW(MakeTimeStep(1, step, 300), RangeError);
  EXPECT_EQ(step.Years, before.Years);  // unchanged by a failed step
  EXPECT_EQ(step.StartJD, before.StartJD);
}

}  // namespace
}  // namespace kes
