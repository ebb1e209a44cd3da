#include "finance/price_chart/bar_time.h"

#include <cmath>

#include "core/astro/time/calendar.h"
#include "core/astro/time/date_time.h"

namespace kes {

TBarMoment DecodeBarTime(double dateTime) {
  constexpr int64_t kMsPerDay = 86400000;
  const TDayAndTime split = SplitJD(DateTimeToJD(dateTime), false, kMsPerDay);
  TBarMoment m;
  m.Year = split.Year;
  m.Month = split.Month;
  m.Day = split.Day;
  const int64_t seconds = split.Units / 1000;
  m.Hour = static_cast<int>(seconds / 3600);
  m.Minute = static_cast<int>(seconds / 60 % 60);
  m.Second = static_cast<int>(seconds % 60);
  // Julian day numbers count weekdays from Monday (day number 0 was a Monday).
  const double dayNumber = std::floor(JulDayGregorian(m.Day, m.Month, m.Year, 12.0));
  m.DayOfWeek = static_cast<int>(std::fmod(dayNumber, 7.0) + 7) % 7 + 1;
  return m;
}

bool EncodeBarTime(int year, int month, int day, int hour, int minute, int second,
                   double& dateTime) {
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return false;
  dateTime = JDToDateTime(JulDayGregorian(day, month, year, 0)) +
             (hour * 3600 + minute * 60 + second) / 86400.0;
  return true;
}

}  // namespace kes
