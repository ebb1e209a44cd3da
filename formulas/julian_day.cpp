#include "formulas/julian_day.h"

namespace kes::formulas {
namespace {

// a / b rounded toward minus infinity, b > 0.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return a % b < 0 ? q - 1 : q;
}

constexpr int64_t FloorMod(int64_t a, int64_t b) {
  return a - b * FloorDiv(a, b);
}

// Months since March of the year -4800, the start of a 400-year cycle of both calendars.
constexpr int64_t MonthIndex(int64_t year, int64_t month) {
  return 12 * year + month + 57597;
}

// A 4-year cycle of the Julian calendar has 1461 days: each term below gains its share when
// the month index moves on by 48, whichever side of zero it stands.
int64_t JulianDayNumber(int64_t day, int64_t monthIndex) {
  return day + FloorDiv(365 * monthIndex + 2 * FloorMod(monthIndex, 12) + 7, 12) +
         FloorDiv(monthIndex, 48) - 32083;
}

// The days the Gregorian calendar has dropped against the Julian by the month: three in each
// 400 years.
int64_t GregorianShift(int64_t monthIndex) {
  return FloorDiv(monthIndex, 4800) - FloorDiv(monthIndex, 1200) + 38;
}

// Days from 1 March of the year 0 to the date, counted from a year that begins in March: the
// leap day is the last day of such a year.
TDate DateOfMarchDay(int64_t year, int64_t dayOfYear) {
  const int64_t m = (5 * dayOfYear + 2) / 153;  // 0 March .. 11 February
  const int day = static_cast<int>(dayOfYear - (153 * m + 2) / 5 + 1);
  const int month = static_cast<int>(m < 10 ? m + 3 : m - 9);
  return {month <= 2 ? year + 1 : year, month, day};
}

// Day numbers of 1 March of the year 0.
constexpr int64_t kJulianMarchOfYear0 = 1721118;
constexpr int64_t kGregorianMarchOfYear0 = 1721120;

}  // namespace

int64_t DayNumber(int64_t year, int64_t month, int64_t day, TCalendar calendar) {
  const int64_t d = MonthIndex(year, month);
  const int64_t julian = JulianDayNumber(day, d);
  return calendar == TCalendar::Julian ? julian : julian + GregorianShift(d);
}

int64_t DayNumberAcrossTheReform(int64_t year, int64_t month, int64_t day) {
  const int64_t d = MonthIndex(year, month);
  const int64_t julian = JulianDayNumber(day, d);
  // 15 October 1582 read in the Julian calendar; the Gregorian date is ten days earlier.
  return julian >= kFirstGregorianDayNumber + 10 ? julian + GregorianShift(d) : julian;
}

TDate DateOfDayNumber(int64_t dayNumber, TCalendar calendar) {
  if (calendar == TCalendar::Julian) {
    const int64_t z = dayNumber - kJulianMarchOfYear0;
    const int64_t cycle = FloorDiv(z, 1461);                             // 4 years
    const int64_t dayOfCycle = z - cycle * 1461;                         // 0..1460
    const int64_t yearOfCycle = (dayOfCycle - dayOfCycle / 1460) / 365;  // 0..3
    return DateOfMarchDay(4 * cycle + yearOfCycle, dayOfCycle - 365 * yearOfCycle);
  }
  const int64_t z = dayNumber - kGregorianMarchOfYear0;
  const int64_t cycle = FloorDiv(z, 146097);  // 400 years
  const int64_t dayOfCycle = z - cycle * 146097;
  // The leap days a century and four centuries leave out, taken back before dividing.
  const int64_t yearOfCycle =
      (dayOfCycle - dayOfCycle / 1460 + dayOfCycle / 36524 - dayOfCycle / 146096) / 365;
  const int64_t dayOfYear = dayOfCycle - (365 * yearOfCycle + yearOfCycle / 4 - yearOfCycle / 100);
  return DateOfMarchDay(400 * cycle + yearOfCycle, dayOfYear);
}

}  // namespace kes::formulas
