// numeron's dates and Julian days against the Swiss Ephemeris called directly, over years
// from 20000 BC to 20000 AD, the calendar reform of 1582 and year 0.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "calc/small_math.h"
#include "numeron.h"
#include "tests/calc/numeron_checks.h"

namespace {

using numeron::test::kJ2000;

constexpr double kSecond = 1.0 / 86400;

bool IsLeap(int year, bool gregorian) {
  return gregorian ? (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 : year % 4 == 0;
}

int DaysIn(int year, int month, bool gregorian) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year, gregorian) ? 29 : days[month - 1];
}

// The calendar in force on a date: Gregorian from 15 October 1582 on.
bool InGregorianTime(int year, int month, int day) {
  return year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
}

struct TDate {
  int32_t Year = -1, Month = -1, Day = -1;
  uint8_t Hour = 99, Minute = 99, Second = 99;
};

TDate JulToDMYT(double jd, int32_t calendar) {
  TDate d;
  sweJulToDMYT(jd, calendar, &d.Year, &d.Month, &d.Day, &d.Hour, &d.Minute, &d.Second);
  return d;
}

std::string Show(const TDate& d) {
  return std::to_string(d.Year) + "-" + std::to_string(d.Month) + "-" + std::to_string(d.Day) +
         " " + std::to_string(d.Hour) + ":" + std::to_string(d.Minute) + ":" +
         std::to_string(d.Second);
}

TEST(JulDate, EqualsSwissJuldayInBothCalendarsOverTheWholeRange) {
  for (int year = -20000; year <= 20000; year += 7) {
    for (int month = 1; month <= 12; ++month) {
      for (const int day : {1, 15, DaysIn(year, month, true)}) {
        for (const double hour : {0.0, 12.5, 23.999}) {
          SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month) + "-" +
                       std::to_string(day) + " " + std::to_string(hour));
          EXPECT_EQ(JulDate(year, month, day, hour),
                    swe_julday(year, month, day, hour, SE_GREG_CAL));
        }
      }
      const int julianLast = DaysIn(year, month, false);
      EXPECT_EQ(sweDMYTToJul(year, month, julianLast, 17, 45, 30, 0),
                swe_julday(year, month, julianLast, 17 + 45 / 60.0 + 30 / 3600.0, SE_JUL_CAL));
      EXPECT_EQ(sweDMYTToJul(year, month, 1, 24, 0, 0, 1),
                swe_julday(year, month, 1, 24.0, SE_GREG_CAL));
    }
  }
}

TEST(JulDate, HoursOutsideTheDayAreNotAnError) {
  // Callers pass local hours minus a zone, which may leave the day.
  EXPECT_EQ(JulDate(2000, 1, 1, -3.0), kJ2000 - 0.5 - 3.0 / 24);
  EXPECT_EQ(JulDate(2000, 1, 1, 30.0), kJ2000 + 0.75);
}

TEST(JulToDMYT, KnownMoments) {
  struct Case {
    const char* name;
    double jd;
    int32_t calendar;
    TDate expected;
  } const cases[] = {
      {"J2000", kJ2000, 1, {2000, 1, 1, 12, 0, 0}},
      {"0.2 s before midnight stays on its day",
       kJ2000 + 0.5 - 0.2 * kSecond,
       1,
       {2000, 1, 1, 24, 0, 0}},
      {"midnight begins the next day", kJ2000 + 0.5, 1, {2000, 1, 2, 0, 0, 0}},
      {"first Gregorian day", 2299160.5, 1, {1582, 10, 15, 0, 0, 0}},
      {"the same day in the Julian calendar", 2299160.5, 0, {1582, 10, 5, 0, 0, 0}},
      {"any calendar but 1 is Julian", 2299160.5, 2, {1582, 10, 5, 0, 0, 0}},
      {"year 0 (1 BC) is a leap year", 1721118.5, 1, {0, 2, 29, 0, 0, 0}},
      {"start of the Julian period", 0.0, 0, {-4712, 1, 1, 12, 0, 0}},
      {"a negative Julian day", -1000000.25, 0, {-7450, 2, 24, 6, 0, 0}},
      {"0.5 s rounds up", kJ2000 + 0.5 * kSecond, 1, {2000, 1, 1, 12, 0, 1}},
      {"0.4 s rounds down", kJ2000 + 0.4 * kSecond, 1, {2000, 1, 1, 12, 0, 0}},
      {"59.5 s carries into the minute", kJ2000 + 59.5 * kSecond, 1, {2000, 1, 1, 12, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TDate d = JulToDMYT(c.jd, c.calendar);
    EXPECT_EQ(Show(d), Show(c.expected));
  }
}

TEST(JulToDMYT, DateEqualsSwissRevjulAndTimesRoundTrip) {
  // Whole-second moments from 12000 BC to 12000 AD, in both calendars: the date is libswe's,
  // and the moment comes back to the second.
  for (double jd = -2700000.0; jd < 6100000.0; jd += 997.123457) {
    for (const int32_t calendar : {0, 1}) {
      SCOPED_TRACE(std::to_string(jd) + " calendar " + std::to_string(calendar));
      const TDate d = JulToDMYT(jd, calendar);
      int y = 0, m = 0, day = 0;
      double hour = 0;
      swe_revjul(jd, calendar == 1 ? SE_GREG_CAL : SE_JUL_CAL, &y, &m, &day, &hour);
      EXPECT_EQ(d.Year, y);
      EXPECT_EQ(d.Month, m);
      EXPECT_EQ(d.Day, day);
      EXPECT_NEAR(d.Hour + d.Minute / 60.0 + d.Second / 3600.0, hour, 0.5 / 3600 + 1e-9);
      const double back =
          sweDMYTToJul(d.Year, d.Month, d.Day, d.Hour, d.Minute, d.Second, calendar);
      EXPECT_NEAR(back, jd, 0.5 * kSecond + 1e-8);
    }
  }
}

TEST(RJulDate, EqualsSwissRevjulGregorian) {
  for (double jd = -1000000.0; jd < 5000000.0; jd += 7919.37) {
    int32_t y = 0, m = 0, d = 0;
    double h = 0;
    RJulDate(jd, &y, &m, &d, &h);
    int ry = 0, rm = 0, rd = 0;
    double rh = 0;
    swe_revjul(jd, SE_GREG_CAL, &ry, &rm, &rd, &rh);
    EXPECT_EQ(y, ry);
    EXPECT_EQ(m, rm);
    EXPECT_EQ(d, rd);
    EXPECT_EQ(h, rh) << jd;
  }
}

TEST(sweCIoJul, TakesTheNearestWholeMinute) {
  struct Case {
    const char* name;
    double hours;
    int day;
    double hourOfJulday;
  } const cases[] = {
      {"9.75 h is 9:45", 9.75, 14, 9.75},
      {"9.1 h is 9:06, not 9:05", 9.1, 14, 9.1},
      {"12.0833 h is 12:05", 12.0833, 14, 12 + 5 / 60.0},
      {"seconds are dropped: 10:20:20", 10 + 20 / 60.0 + 20 / 3600.0, 14, 10 + 20 / 60.0},
      {"10:20:40 is 10:21", 10 + 20 / 60.0 + 40 / 3600.0, 14, 10 + 21 / 60.0},
      {"23.9999 h is midnight that ends the day", 23.9999, 15, 0.0},
      {"midnight", 0.0, 14, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(sweCIoJul(7, 14, 2023, c.hours),
                swe_julday(2023, 7, c.day, c.hourOfJulday, SE_GREG_CAL), 1e-9);
  }
}

TEST(MDYTToJul, IsTheMixedCalendarDayCountFromMidnight) {
  EXPECT_EQ(MDYTToJul(1, 1, 2000, 0, 0, 0), kJ2000);
  // Time, then the two offsets subtracted, in hours.
  EXPECT_DOUBLE_EQ(MDYTToJul(1, 1, 2000, 18, 2, 4), kJ2000 + 0.5);
  // Every date from 20000 BC to 20000 AD: 0.5 above libswe's Julian day of its midnight in
  // the calendar then in force.
  for (int year = -20000; year <= 20000; year += 3) {
    for (int month = 1; month <= 12; ++month) {
      const bool gregorian = InGregorianTime(year, month, 1);
      for (const int day : {1, DaysIn(year, month, gregorian)}) {
        const double expected =
            swe_julday(year, month, day, 0.0, InGregorianTime(year, month, day)) + 0.5;
        ASSERT_EQ(MDYTToJul(month, day, year, 0, 0, 0), expected)
            << year << "-" << month << "-" << day;
      }
    }
  }
}

TEST(JulToMDYT, ProlepticGregorianDateAndHours) {
  int32_t month = 0, day = 0, year = 0;
  double hours = -1;
  JulToMDYT(kJ2000, &month, &day, &year, &hours);
  EXPECT_EQ(year, 2000);
  EXPECT_EQ(month, 1);
  EXPECT_EQ(day, 1);
  EXPECT_EQ(hours, 12.0);
  JulToMDYT(2299160.5, &month, &day, &year, &hours);
  EXPECT_EQ(year * 10000 + month * 100 + day, 15821015);
  EXPECT_EQ(hours, 0.0);
  // Never Julian, before 1582 or before year 0 either: libswe's Gregorian date throughout.
  for (double jd = -3000000.5; jd < 6000000.0; jd += 6007.25) {
    JulToMDYT(jd, &month, &day, &year, &hours);
    int ry = 0, rm = 0, rd = 0;
    double rh = 0;
    swe_revjul(jd, SE_GREG_CAL, &ry, &rm, &rd, &rh);
    ASSERT_EQ(year, ry) << jd;
    ASSERT_EQ(month, rm) << jd;
    ASSERT_EQ(day, rd) << jd;
    ASSERT_NEAR(hours, rh, 1e-6) << jd;
  }
  // Not the inverse of MDYTToJul, whose count is half a day greater.
  JulToMDYT(MDYTToJul(3, 1, 2020, 0, 0, 0), &month, &day, &year, &hours);
  EXPECT_EQ(day, 1);
  EXPECT_EQ(hours, 12.0);
}

TEST(day_of_week, ChangesAtMidnightAndMatchesSwiss) {
  EXPECT_EQ(day_of_week(kJ2000, 0), 5);  // Saturday
  EXPECT_EQ(day_of_week(kJ2000, 1), 7);
  EXPECT_EQ(day_of_week(kJ2000 + 1, 1), 1);  // Sunday
  EXPECT_EQ(day_of_week(kJ2000 - 0.5, 0), 5);
  EXPECT_EQ(day_of_week(kJ2000 - 0.5 - 1e-6, 0), 4);
  for (double jd = -2000000.25; jd < 4000000.0; jd += 12345.5) {
    const int32_t monday0 = day_of_week(jd, 0);
    EXPECT_EQ(monday0, swe_day_of_week(jd)) << jd;
    EXPECT_EQ(day_of_week(jd, 1), (monday0 + 1) % 7 + 1) << jd;
  }
}

TEST(CalendarEntryPoints, ImpossibleDatesGiveNaN) {
  struct Case {
    const char* name;
    int year, month, day;
    int32_t calendar;
  } const cases[] = {
      {"29 February 1900, Gregorian", 1900, 2, 29, 1},
      {"30 February", 2000, 2, 30, 1},
      {"31 April", 2023, 4, 31, 1},
      {"day 0", 2023, 5, 0, 1},
      {"day 32", 2023, 1, 32, 0},
      {"month 0", 2023, 0, 10, 1},
      {"month 13", 2023, 13, 1, 0},
      {"29 February of year -1 (2 BC), no leap year", -1, 2, 29, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(std::isnan(sweDMYTToJul(c.year, c.month, c.day, 12, 0, 0, c.calendar)));
    if (c.calendar == 1) {
      EXPECT_TRUE(std::isnan(JulDate(c.year, c.month, c.day, 12)));
    }
  }
  // The Julian calendar has 29 February 1900; the day count reads 1500 as Julian.
  EXPECT_FALSE(std::isnan(sweDMYTToJul(1900, 2, 29, 0, 0, 0, 0)));
  EXPECT_FALSE(std::isnan(MDYTToJul(2, 29, 1500, 0, 0, 0)));
  EXPECT_TRUE(std::isnan(MDYTToJul(2, 29, 1700, 0, 0, 0)));
  EXPECT_TRUE(std::isnan(MDYTToJul(13, 1, 2000, 0, 0, 0)));

  // Times: up to 24:00:00, minutes and seconds below 60.
  EXPECT_FALSE(std::isnan(sweDMYTToJul(2000, 1, 1, 24, 0, 0, 1)));
  EXPECT_TRUE(std::isnan(sweDMYTToJul(2000, 1, 1, 24, 0, 1, 1)));
  EXPECT_TRUE(std::isnan(sweDMYTToJul(2000, 1, 1, 25, 0, 0, 1)));
  EXPECT_TRUE(std::isnan(sweDMYTToJul(2000, 1, 1, 12, 60, 0, 1)));
  EXPECT_TRUE(std::isnan(sweDMYTToJul(2000, 1, 1, 12, 0, 60, 1)));
  EXPECT_TRUE(std::isnan(sweCIoJul(1, 1, 2000, -0.5)));
  EXPECT_TRUE(std::isnan(sweCIoJul(1, 1, 2000, 24.5)));
  EXPECT_TRUE(std::isnan(sweCIoJul(2, 30, 2000, 12)));
  EXPECT_TRUE(std::isnan(JulDate(2000, 1, 1, std::numeric_limits<double>::infinity())));
}

TEST(CalendarEntryPoints, JulianDaysOutOfRangeGiveZerosAndNullOutputsAreLeftAlone) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(), -1e10, 1e300};
  for (const double jd : bad) {
    SCOPED_TRACE(jd);
    EXPECT_EQ(Show(JulToDMYT(jd, 1)), "0-0-0 0:0:0");
    int32_t y = -1, m = -1, d = -1;
    double h = -1;
    RJulDate(jd, &y, &m, &d, &h);
    EXPECT_EQ(y + m + d, 0);
    EXPECT_EQ(h, 0.0);
    h = -1;
    JulToMDYT(jd, &m, &d, &y, &h);
    EXPECT_EQ(y + m + d, 0);
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(day_of_week(jd, 0), -1);
  }
  TDate d;
  sweJulToDMYT(kJ2000, 1, &d.Year, &d.Month, nullptr, &d.Hour, &d.Minute, &d.Second);
  EXPECT_EQ(Show(d), Show(TDate{}));
  RJulDate(kJ2000, &d.Year, nullptr, &d.Day, nullptr);
  JulToMDYT(kJ2000, &d.Month, &d.Day, nullptr, nullptr);
  EXPECT_EQ(Show(d), Show(TDate{}));
}

}  // namespace
