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

// The day number of a date. Linear in the day and in the month: day 0 is the last day of the
// month before, month 13 January of the next year. For |year| below 10^15.
int64_t DayNumber(int64_t year, int64_t month, int64_t day, TCalendar calendar);

// The day number of a date read in the calendar then in force: Julian up to 4 October 1582,
// Gregorian from 15 October 1582 on. The ten dates between, which neither calendar had, are
// read as Julian (5 October 1582 is the day after 4 October, as is 15 October).
int64_t DayNumberAcrossTheReform(int64_t year, int64_t month, int64_t day);

struct TDate {
  int64_t Year;
  int Month;  // 1..12
  int Day;    // 1..31
};

// The date of a day number in the calendar. For |dayNumber| below 10^15.
TDate DateOfDayNumber(int64_t dayNumber, TCalendar calendar);

}  // namespace kes::formulas
