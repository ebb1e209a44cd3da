#include "core/astro/time/calendar.h"

#include <array>
#include <cmath>
#include <string>

#include "core/model/base/checked.h"
#include "core/model/base/errors.h"
#include "formulas/julian_day.h"

namespace kes {
namespace {

constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Day numbers this far out are beyond the years of an int in either calendar.
constexpr double kMaxAbsDayNumber = 1e15;

int CheckedInt(long long value, const char* what) {
  return CheckedFromWhole<int>(static_cast<double>(value), what);
}

// Month lengths in the calendar JulDay reads the date in; only February differs.
int MonthLengthAsRead(int month, int year) {
  const bool julian = year < 1582 || (year == 1582 && month < 10);
  if (julian && month == 2) return year % 4 == 0 ? 29 : 28;
  return DaysInMonth(month, year);
}

TCalendarDate ReadAsJulDayWrites(double jd) {
  return RevJul(jd, IsJulianJD(jd));
}

}  // namespace

double JulDay(int day, int month, int year, double hours) {
  return static_cast<double>(formulas::DayNumberAcrossTheReform(year, month, day)) + hours / 24 -
         0.5;
}

double JulDayGregorian(int day, int month, int year, double hours) {
  return static_cast<double>(
             formulas::DayNumber(year, month, day, formulas::TCalendar::Gregorian)) +
         hours / 24 - 0.5;
}

double JulDayJulian(int day, int month, int year, double hours) {
  return static_cast<double>(formulas::DayNumber(year, month, day, formulas::TCalendar::Julian)) +
         hours / 24 - 0.5;
}

TDayAndTime SplitJD(double jd, bool julian, int64_t unitsPerDay) {
  if (!std::isfinite(jd)) throw RangeError("RevJul: the Julian day is not a number");
  const double o = std::floor(jd + 0.5);
  if (std::fabs(o) >= kMaxAbsDayNumber) {
    throw RangeError("RevJul: the Julian day is beyond the calendar's years");
  }
  int64_t units =
      RoundChecked<int64_t>((jd - o + 0.5) * static_cast<double>(unitsPerDay), "RevJul");
  // The date depends on the day number alone; a time that rounds up to midnight belongs to
  // the next day.
  auto dayNumber = static_cast<int64_t>(o);
  if (units >= unitsPerDay) {
    units -= unitsPerDay;
    ++dayNumber;
  }
  const formulas::TDate date = formulas::DateOfDayNumber(
      dayNumber, julian ? formulas::TCalendar::Julian : formulas::TCalendar::Gregorian);
  return {date.Day, date.Month, CheckedInt(date.Year, "RevJul"), units};
}

TCalendarDate RevJul(double jd, bool julian) {
  const TDayAndTime t = SplitJD(jd, julian, 86400);
  const double hours = static_cast<double>(t.Units / 3600) +
                       static_cast<double>(t.Units % 3600 / 60) / 60 +
                       static_cast<double>(t.Units % 60) / 3600;
  return {t.Day, t.Month, t.Year, hours};
}

TCalendarMoment RevJulHMS(double jd, bool julian) {
  const TCalendarDate date = RevJul(jd, julian);
  const double hours = std::fabs(date.Hours);
  const int hour = TruncChecked<int>(hours, "RevJulHMS");
  const int seconds = RoundChecked<int>((hours - hour) * 3600, "RevJulHMS");
  return {date.Day, date.Month, date.Year, hour, seconds / 60, seconds % 60};
}

uint8_t DayOfJD(double jd) {
  return static_cast<uint8_t>(RevJulHMS(jd, false).Day);
}
uint8_t MonthOfJD(double jd) {
  return static_cast<uint8_t>(RevJulHMS(jd, false).Month);
}
int YearOfJD(double jd) {
  return RevJulHMS(jd, false).Year;
}
double HoursOfJD(double jd) {
  return RevJul(jd, false).Hours;
}

double HoursOfJDRounded(double jd) {
  const TCalendarMoment m = RevJulHMS(jd, false);
  return m.Hour + m.Minute / 60.0 + m.Second / 3600.0;
}

double SetDayOfJD(uint8_t day, double jd) {
  const TCalendarDate date = ReadAsJulDayWrites(jd);
  return JulDay(day, date.Month, date.Year, date.Hours);
}

double SetHoursOfJD(double jd, double hours) {
  const TCalendarDate date = ReadAsJulDayWrites(jd);
  return JulDay(date.Day, date.Month, date.Year, hours);
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool IsLeapFeb(int month, int year) {
  return month == 2 && IsLeapYear(year);
}

int DaysInMonth(int month, int year) {
  if (month < 1 || month > 12) return 0;
  return kMonthDays[static_cast<size_t>(month - 1)] + (IsLeapFeb(month, year) ? 1 : 0);
}

uint8_t DaysInMonthJD(double jd) {
  const TCalendarDate date = RevJul(jd, false);
  return static_cast<uint8_t>(DaysInMonth(date.Month, date.Year));
}

int DayOfWeekJD(uint8_t style, double jd) {
  // 2433283.5 is Monday, 1 January 1950.
  const long long days = CheckedFromWhole<long long>(std::floor(jd - 2433283.5), "DayOfWeekJD");
  const int r = static_cast<int>((days % 7 + 7) % 7);
  switch (style) {
    case 0:
      return r + 1;
    case 2:
      return (r + 1) % 7 + 1;
    default:
      return r;
  }
}

void MonthCarry(int& month, int& year) {
  if (month >= 1 && month <= 12) return;
  const long long m = month - 1LL;
  const long long yearShift = m >= 0 ? m / 12 : -((-m + 11) / 12);  // floor(m / 12)
  year = CheckedInt(year + yearShift, "MonthCarry");
  month = static_cast<int>(m - 12 * yearShift) + 1;
}

void DayCarry(int& day, int& month, int& year) {
  MonthCarry(month, year);
  const int length = MonthLengthAsRead(month, year);
  if (day > length) {
    day -= length;
    ++month;
    MonthCarry(month, year);
  }
}

void IncJDInPlace(double& jd, int hours, int days, int months, int years) {
  const TCalendarDate date = ReadAsJulDayWrites(jd);
  int day = date.Day;
  int month = date.Month;
  int year = CheckedInt(static_cast<long long>(date.Year) + years, "IncJD");
  month = CheckedInt(static_cast<long long>(month) + months, "IncJD");
  DayCarry(day, month, year);
  day = CheckedInt(static_cast<long long>(day) + days, "IncJD");
  DayCarry(day, month, year);
  const double h = date.Hours + hours;
  DayCarry(day, month, year);
  jd = JulDay(day, month, year, h);
}

double IncJD(int hours, int days, int months, double jd, int years) {
  IncJDInPlace(jd, hours, days, months, years);
  return jd;
}

void IncMonth12(int& year, int& month) {
  if (++month > 12) {
    month = 1;
    year = CheckedInt(static_cast<long long>(year) + 1, "IncMonth12");
  }
}

void MakeTimeStep(uint8_t kind, TTimeStep& step, double value) {
  TTimeStep next = step;
  switch (kind) {
    case 0: {
      const double whole = std::trunc(value);
      next.Hours = TruncChecked<uint8_t>((value - whole) * 24, "MakeTimeStep");
      next.Days = TruncChecked<uint8_t>(whole, "MakeTimeStep");
      next.Months = 0;
      next.Years = 0;
      break;
    }
    case 1:
      next.Hours = next.Days = 0;
      next.Months = RoundChecked<uint8_t>(value, "MakeTimeStep");
      next.Years = 0;
      break;
    case 2:
      next.Hours = next.Days = next.Months = 0;
      next.Years = RoundChecked<int32_t>(value, "MakeTimeStep");
      break;
    default:
      return;
  }
  step = next;
}

double StepJD(const TTimeStep& step) {
  return IncJD(step.Hours, step.Days, step.Months, step.StartJD, step.Years);
}

double StepSpanDays(const TTimeStep& step) {
  return std::fabs(step.StartJD - StepJD(step));
}

}  // namespace kes
