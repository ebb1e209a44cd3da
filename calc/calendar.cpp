// Calendar dates and Julian days: the library's entry points over swe_julday and swe_revjul,
// and its own midnight-based day count and proleptic Gregorian date.
#include <cmath>
#include <cstdint>
#include <limits>

#include <swephexp.h>

#include "formulas/julian_day.h"
#include "numeron.h"
#include "small_math.h"

using numeron::IsUsableJulianDay;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsLeapYear(int32_t year, bool gregorian) {
  if (!gregorian) return year % 4 == 0;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Whether the date exists in the calendar (years in astronomical numbering: 0 is 1 BC).
bool IsCalendarDate(int32_t year, int32_t month, int32_t day, bool gregorian) {
  constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  const int32_t last = month == 2 && IsLeapYear(year, gregorian) ? 29 : kDays[month - 1];
  return day <= last;
}

int32_t SweCalendar(int32_t calendar) {
  return calendar == 1 ? SE_GREG_CAL : SE_JUL_CAL;
}

// Seconds since the midnight that begins the day of jd, rounded to the whole second (halves
// away from zero): 0..86400.
int32_t SecondsOfDay(double jd) {
  return static_cast<int32_t>(std::round((jd - std::floor(jd + 0.5) + 0.5) * 86400));
}

}  // namespace

double JulDate(int32_t year, int32_t month, int32_t day, double hour) {
  if (!IsCalendarDate(year, month, day, true) || !std::isfinite(hour)) return kNaN;
  return swe_julday(year, month, day, hour, SE_GREG_CAL);
}

void RJulDate(double jd, int32_t* year, int32_t* month, int32_t* day, double* hour) {
  if (year == nullptr || month == nullptr || day == nullptr || hour == nullptr) return;
  if (!IsUsableJulianDay(jd)) {
    *year = *month = *day = 0;
    *hour = 0;
    return;
  }
  int y = 0, m = 0, d = 0;
  swe_revjul(jd, SE_GREG_CAL, &y, &m, &d, hour);
  *year = y;
  *month = m;
  *day = d;
}

double sweDMYTToJul(int32_t year, int32_t month, int32_t day, uint8_t hour, uint8_t minute,
                    uint8_t second, int32_t calendar) {
  if (!IsCalendarDate(year, month, day, calendar == 1)) return kNaN;
  if (minute >= 60 || second >= 60 || hour > 24 || (hour == 24 && (minute | second) != 0)) {
    return kNaN;
  }
  const double h = (hour * 3600.0 + minute * 60.0 + second) / 3600.0;
  return swe_julday(year, month, day, h, SweCalendar(calendar));
}

void sweJulToDMYT(double jd, int32_t calendar, int32_t* year, int32_t* month, int32_t* day,
                  uint8_t* hour, uint8_t* minute, uint8_t* second) {
  if (year == nullptr || month == nullptr || day == nullptr || hour == nullptr ||
      minute == nullptr || second == nullptr) {
    return;
  }
  if (!IsUsableJulianDay(jd)) {
    *year = *month = *day = 0;
    *hour = *minute = *second = 0;
    return;
  }
  int y = 0, m = 0, d = 0;
  double ignoredHour = 0;
  swe_revjul(jd, SweCalendar(calendar), &y, &m, &d, &ignoredHour);
  *year = y;
  *month = m;
  *day = d;
  const int32_t t = SecondsOfDay(jd);
  *hour = static_cast<uint8_t>(t / 3600);
  *minute = static_cast<uint8_t>(t % 3600 / 60);
  *second = static_cast<uint8_t>(t % 60);
}

double sweCIoJul(int32_t month, int32_t day, int32_t year, double hours) {
  if (!(hours >= 0 && hours <= 24)) return kNaN;
  const auto [h, m] = numeron::WholeMinutes(hours);
  return sweDMYTToJul(year, month, day, static_cast<uint8_t>(h), static_cast<uint8_t>(m), 0, 1);
}

double MDYTToJul(int32_t month, int32_t day, int32_t year, double time, double offset1,
                 double offset2) {
  // The day count switches calendars on 15 October 1582; 5..14 October are read as Julian.
  const bool gregorian =
      year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
  if (!IsCalendarDate(year, month, day, gregorian)) return kNaN;
  return static_cast<double>(kes::formulas::DayNumberAcrossTheReform(year, month, day)) +
         (time - offset2 - offset1) / 24;
}

void JulToMDYT(double jd, int32_t* month, int32_t* day, int32_t* year, double* hours) {
  if (month == nullptr || day == nullptr || year == nullptr || hours == nullptr) return;
  if (!IsUsableJulianDay(jd)) {
    *month = *day = *year = 0;
    *hours = 0;
    return;
  }
  const auto dayNumber = static_cast<int64_t>(std::floor(jd + 0.5));
  const kes::formulas::TDate date =
      kes::formulas::DateOfDayNumber(dayNumber, kes::formulas::TCalendar::Gregorian);
  *day = date.Day;
  *month = date.Month;
  *year = static_cast<int32_t>(date.Year);
  *hours = (jd - std::floor(jd + 0.5) + 0.5) * 24;
}

int32_t day_of_week(double jd, uint8_t sundayFirst) {
  if (!IsUsableJulianDay(jd)) return -1;
  const auto days = static_cast<int64_t>(std::floor(jd - 2433282 - 1.5));
  const auto r = static_cast<int32_t>(numeron::FloorMod(days, 7));  // 0 Monday
  if (sundayFirst == 0) return r;
  const int32_t s = (r + 2) % 7;
  return s == 0 ? 7 : s;
}
