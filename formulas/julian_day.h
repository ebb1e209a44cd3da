// Calendar dates and day numbers in the Julian and the Gregorian calendar. numeron's and
// kesper's date conversions run them; each keeps its own day start (midnight or noon), time
// of day, rounding and checks.
//
// A day number counts whole days: day 0 is 1 January 4713 BC in the Julian calendar, and the
// Julian day of a date's noon is its day number. Years are astronomical: year 0 is 1 BC,
// -1 is 2 BC. All divisions are floored, so every year of the int64 range below holds.
#pragma once

#include <cstdint>

namespace kes::formulas {

enum class TCalendar { Julian, Gregorian };

// The day number of 15 October 1582, the first day of the Gregorian calendar.
inline constexpr int64_t kFirstGregorianDayNumber = 2299161;

namespace detail {

// a / b rounded toward minus infinity, b > 0.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
  return a >= 0 ? a / b : -((b - 1 - a) / b);
}

// Months since March of the year -4800, the start of a 400-year cycle of both calendars.
constexpr int64_t MonthIndex(int64_t year, int64_t month) {
  return 12 * year + month + 57597;
}

// A 4-year cycle of the Julian calendar has 1461 days: each term gains its share when the
// month index moves on by 48, whichever side of zero it stands. From March 4801 BC on every
// numerator is positive and truncating division is floored division.
constexpr int64_t JulianDayNumber(int64_t day, int64_t monthIndex) {
  const int64_t d = monthIndex;
  if (d >= 0) return day + (365 * d + 2 * (d % 12) + 7) / 12 + d / 48 - 32083;
  return day + FloorDiv(365 * d + 2 * (d - 12 * FloorDiv(d, 12)) + 7, 12) + FloorDiv(d, 48) - 32083;
}

// The days the Gregorian calendar has dropped against the Julian by the month: three in each
// 400 years.
constexpr int64_t GregorianShift(int64_t monthIndex) {
  const int64_t d = monthIndex;
  if (d >= 0) return d / 4800 - d / 1200 + 38;
  return FloorDiv(d, 4800) - FloorDiv(d, 1200) + 38;
}

}  // namespace detail

// The day number of a date. Linear in the day and in the month: day 0 is the last day of the
// month before, month 13 January of the next year. For |year| below 10^15. Inline: the
// programs convert dates in their inner loops.
constexpr int64_t DayNumber(int64_t year, int64_t month, int64_t day, TCalendar calendar) {
  const int64_t d = detail::MonthIndex(year, month);
  const int64_t julian = detail::JulianDayNumber(day, d);
  return calendar == TCalendar::Julian ? julian : julian + detail::GregorianShift(d);
}

// The day number of a date read in the calendar then in force: Julian up to 4 October 1582,
// Gregorian from 15 October 1582 on. The ten dates between, which neither calendar had, are
// read as Julian (5 October 1582 is the day after 4 October, as is 15 October).
constexpr int64_t DayNumberAcrossTheReform(int64_t year, int64_t month, int64_t day) {
  const int64_t d = detail::MonthIndex(year, month);
  const int64_t julian = detail::JulianDayNumber(day, d);
  // 15 October 1582 read in the Julian calendar; the Gregorian date is ten days earlier.
  return julian >= kFirstGregorianDayNumber + 10 ? julian + detail::GregorianShift(d) : julian;
}

struct TDate {
  int64_t Year;
  int Month;  // 1..12
  int Day;    // 1..31
};

// The date of a day number in the calendar. For |dayNumber| below 10^15.
TDate DateOfDayNumber(int64_t dayNumber, TCalendar calendar);

}  // namespace kes::formulas
