// Date-time values, Unix seconds and the local clock.
//
// TDateTime is a plain day count: Julian day - 2415018.5, so 0 is 30 December 1899 00:00
// and the fraction is the time of day. It is linear on both sides of 0.
#pragma once

#include <cstdint>

#include "core/model/chart/astro_chart.h"

namespace kes {

inline constexpr double kDateTimeZeroJD = 2415018.5;
inline constexpr double kUnixEpochDateTime = 25569;  // 1 January 1970 00:00
inline constexpr double kSecondsPerDay = 86400;

inline double DateTimeToJD(double dt) {
  return dt + kDateTimeZeroJD;
}
inline double JDToDateTime(double jd) {
  return jd - kDateTimeZeroJD;
}

double UnixToDateTime(int64_t seconds);
// Unix seconds of a date-time, rounded; RangeError outside 0 .. 4294967295.
int64_t DateTimeToUnix(double dt);
// Unix seconds of a Julian day, rounded; 64 bits, so 2040 and 2100 fit.
int64_t JDToUnix(double jd);

// Now, from the program's clock (core/model/base/clock.h).
int64_t NowUnix();  // seconds since 1970 UTC
double NowDateTimeUTC();
double NowDateTimeLocal();  // this computer's local clock

// A local date-time of this computer into UTC: extraHours are the daylight-saving hours in
// force, the zone comes from TimeZoneInfo.
double LocalToUTC(double dt, double extraHours);

// The chart's moment on its local clock: JD + (zone + daylight-saving hours) / 24.
double ChartLocalJD(const TAstroChart& chart);

}  // namespace kes
