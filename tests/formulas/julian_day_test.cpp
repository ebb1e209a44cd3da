// The shared day numbers and dates against published Julian days and against libswe's
// swe_julday and swe_revjul.
#include "formulas/julian_day.h"

#include <cmath>

#include <gtest/gtest.h>
#include <swephexp.h>

namespace kes::formulas {
namespace {

int SweCalendar(TCalendar calendar) {
  return calendar == TCalendar::Julian ? SE_JUL_CAL : SE_GREG_CAL;
}

bool IsLeap(int64_t year, TCalendar calendar) {
  if (calendar == TCalendar::Julian) return year % 4 == 0;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthLength(int64_t year, int month, TCalendar calendar) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month - 1] + (month == 2 && IsLeap(year, calendar) ? 1 : 0);
}

// The Julian day of a moment: its date's day number, less half a day, plus the time of day.
double JulianDayOf(int64_t year, int month, double day, TCalendar calendar) {
  const double whole = std::floor(day);
  return static_cast<double>(DayNumber(year, month, static_cast<int64_t>(whole), calendar)) - 0.5 +
         (day - whole);
}

TEST(JulianDay, PublishedDates) {
  // Meeus, Astronomical Algorithms, the examples of chapter 7, and the epochs every almanac
  // gives. Days carry their time as a fraction.
  struct TCase {
    const char* name;
    int64_t year;
    int month;
    double day;
    TCalendar calendar;
    double jd;
  } const cases[] = {
      {"J2000.0", 2000, 1, 1.5, TCalendar::Gregorian, 2451545.0},
      {"Sputnik", 1957, 10, 4.81, TCalendar::Gregorian, 2436116.31},
      {"1987 Jan 27.0", 1987, 1, 27.0, TCalendar::Gregorian, 2446822.5},
      {"1988 Jun 19.5", 1988, 6, 19.5, TCalendar::Gregorian, 2447332.0},
      {"1600 Jan 1.0", 1600, 1, 1.0, TCalendar::Gregorian, 2305447.5},
      {"modified Julian day 0", 1858, 11, 17.0, TCalendar::Gregorian, 2400000.5},
      {"the first Gregorian day", 1582, 10, 15.0, TCalendar::Gregorian, 2299160.5},
      {"the last Julian day", 1582, 10, 4.0, TCalendar::Julian, 2299159.5},
      {"837 Apr 10.3", 837, 4, 10.3, TCalendar::Julian, 2026871.8},
      {"333 Jan 27.5", 333, 1, 27.5, TCalendar::Julian, 1842713.0},
      {"-122 Jan 1.0", -122, 1, 1.0, TCalendar::Julian, 1676497.5},
      {"-123 Dec 31.0", -123, 12, 31.0, TCalendar::Julian, 1676496.5},
      {"-1000 Jul 12.5", -1000, 7, 12.5, TCalendar::Julian, 1356001.0},
      {"-1000 Feb 29.0", -1000, 2, 29.0, TCalendar::Julian, 1355866.5},
      {"-1001 Aug 17.9", -1001, 8, 17.9, TCalendar::Julian, 1355671.4},
      {"the epoch", -4712, 1, 1.5, TCalendar::Julian, 0.0},
      {"the epoch, proleptic Gregorian", -4713, 11, 24.5, TCalendar::Gregorian, 0.0},
      {"1 January 1 AD", 1, 1, 1.0, TCalendar::Julian, 1721423.5},
      {"1 January 1 AD, proleptic Gregorian", 1, 1, 1.0, TCalendar::Gregorian, 1721425.5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(JulianDayOf(c.year, c.month, c.day, c.calendar), c.jd, 1e-9);
    const TDate date = DateOfDayNumber(static_cast<int64_t>(std::floor(c.jd + 0.5)), c.calendar);
    EXPECT_EQ(date.Year, c.year);
    EXPECT_EQ(date.Month, c.month);
    EXPECT_EQ(date.Day, static_cast<int>(c.day));
  }
}

TEST(JulianDay, AgreesWithLibsweTwentyThousandYearsEachWay) {
  for (const TCalendar calendar : {TCalendar::Julian, TCalendar::Gregorian}) {
    SCOPED_TRACE(calendar == TCalendar::Julian ? "Julian" : "Gregorian");
    // Dates to day numbers: the first, 13th and last day of every month.
    for (int64_t year = -20000; year <= 20000; ++year) {
      for (int month = 1; month <= 12; ++month) {
        for (const int day : {1, 13, MonthLength(year, month, calendar)}) {
          const double hours = (day * 7 + month) % 24 + 0.25;
          ASSERT_NEAR(JulianDayOf(year, month, day + hours / 24, calendar),
                      swe_julday(static_cast<int>(year), month, day, hours, SweCalendar(calendar)),
                      1e-6)
              << year << "-" << month << "-" << day;
        }
      }
    }
    // Julian days to dates: fractional days on both sides of the epoch, and each date back to
    // its day number.
    for (double jd = -5600000.3; jd < 9000000.0; jd += 1234.567) {
      int year = 0, month = 0, day = 0;
      double hours = 0;
      swe_revjul(jd, SweCalendar(calendar), &year, &month, &day, &hours);
      const int64_t dayNumber = static_cast<int64_t>(std::floor(jd + 0.5));
      const TDate date = DateOfDayNumber(dayNumber, calendar);
      ASSERT_EQ(date.Year, year) << jd;
      ASSERT_EQ(date.Month, month) << jd;
      ASSERT_EQ(date.Day, day) << jd;
      ASSERT_EQ(DayNumber(date.Year, date.Month, date.Day, calendar), dayNumber) << jd;
    }
  }
}

TEST(JulianDay, TheReformSwitchesCalendarsOnItsFirstDay) {
  struct TCase {
    const char* name;
    int64_t year;
    int month, day;
    int64_t expected;
  } const cases[] = {
      {"4 October 1582, the last Julian day", 1582, 10, 4, 2299160},
      {"5 October 1582 read as Julian", 1582, 10, 5, 2299161},
      {"14 October 1582 read as Julian", 1582, 10, 14, 2299170},
      {"15 October 1582, the first Gregorian day", 1582, 10, 15, 2299161},
      {"16 October 1582", 1582, 10, 16, 2299162},
      {"1 January 2000", 2000, 1, 1, 2451545},
      {"29 February 1500, a Julian leap day", 1500, 2, 29, 2268992},
      {"1 January 4713 BC", -4712, 1, 1, 0},
      {"1 January 4801 BC (where truncating division goes wrong)", -4800, 1, 1, -32142},
      {"1 March 4801 BC", -4800, 3, 1, -32082},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DayNumberAcrossTheReform(c.year, c.month, c.day), c.expected);
  }
  // Every date from 20000 BC to 20000 AD (days 1, 13 and 28 of each month) is libswe's day in
  // the calendar of the date.
  for (int year = -20000; year <= 20000; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (const int day : {1, 13, 28}) {
        const bool gregorian =
            year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
        const double jd = swe_julday(year, month, day, 12.0, gregorian ? SE_GREG_CAL : SE_JUL_CAL);
        ASSERT_EQ(DayNumberAcrossTheReform(year, month, day), static_cast<int64_t>(jd))
            << year << "-" << month << "-" << day;
      }
    }
  }
  // Each day of 1582 one more than the one before, 4 and 15 October adjacent.
  int64_t previous = DayNumberAcrossTheReform(1581, 12, 31);
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= MonthLength(1582, month, TCalendar::Julian); ++day) {
      if (month == 10 && day >= 5 && day <= 14) continue;
      const int64_t n = DayNumberAcrossTheReform(1582, month, day);
      EXPECT_EQ(n, previous + 1) << month << "-" << day;
      previous = n;
    }
  }
}

TEST(JulianDay, DaysAndMonthsBeyondTheirRangeCountOn) {
  struct TCase {
    const char* name;
    int64_t year, month, day;
    int64_t sameYear, sameMonth, sameDay;
  } const cases[] = {
      {"day 0", 2000, 3, 0, 2000, 2, 29},
      {"day 32", 2001, 1, 32, 2001, 2, 1},
      {"29 February of a common year", 2001, 2, 29, 2001, 3, 1},
      {"month 0", 2000, 0, 15, 1999, 12, 15},
      {"month 13", 2000, 13, 15, 2001, 1, 15},
      {"month -1", -300, -1, 1, -301, 11, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const TCalendar calendar : {TCalendar::Julian, TCalendar::Gregorian}) {
      EXPECT_EQ(DayNumber(c.year, c.month, c.day, calendar),
                DayNumber(c.sameYear, c.sameMonth, c.sameDay, calendar));
    }
  }
}

}  // namespace
}  // namespace kes::formulas
