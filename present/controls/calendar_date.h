// Calendar dates of the date entry controls: Julian days in the Julian or the proleptic
// Gregorian calendar, each used for every date (no switch in 1582), with astronomical year
// numbering (year 0 is 1 BC, -1 is 2 BC).
#pragma once

#include <cstdint>

#include "core/astro/time/calendar.h"

namespace kes {

enum TCalendar : uint8_t { caJulian, caGregorian };

// The Julian day of a date and decimal hours. Linear in the day and the hours, so day 32 or
// 25 hours count on into the next month or day. Exact for every year an int holds.
double CalendarDateToJD(int year, int month, int day, TCalendar calendar, double hours);

// The date and time of day of a Julian day, rounded to whole seconds; a moment that rounds
// up to midnight is 0:00:00 of the next day. RangeError for a Julian day that is not finite
// or whose year does not fit an int.
TCalendarMoment JDToCalendarDate(TCalendar calendar, double jd);

// Days in a month by the calendar's own leap rule: every fourth year in the Julian calendar,
// the Gregorian rule in the Gregorian one. 0 for a month outside 1..12.
int MonthLength(int month, int year, TCalendar calendar);

}  // namespace kes
