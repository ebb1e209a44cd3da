// Calendar fields of bar times (date-time values, days since 30 December 1899), decoded
// with millisecond rounding so that 01:00 never reads as 00:59:59.
#pragma once

#include <cstdint>

namespace kes {

struct TBarMoment {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
  int DayOfWeek = 0;  // Monday 1 .. Sunday 7
};

TBarMoment DecodeBarTime(double dateTime);

// The date-time of a proleptic Gregorian date and time; false for a date or time that does
// not exist (month 13, 30 February, hour 24).
bool EncodeBarTime(int year, int month, int day, int hour, int minute, int second,
                   double& dateTime);

}  // namespace kes
