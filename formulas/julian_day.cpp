#include "formulas/julian_day.h"

namespace kes::formulas {
namespace {

using detail::FloorDiv;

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
