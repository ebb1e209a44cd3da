#include "present/controls/calendar_date.h"

namespace kes {

double CalendarDateToJD(int year, int month, int day, TCalendar calendar, double hours) {
  return calendar == caGregorian ? JulDayGregorian(day, month, year, hours)
                                 : JulDayJulian(day, month, year, hours);
}

TCalendarMoment JDToCalendarDate(TCalendar calendar, double jd) {
  return RevJulHMS(jd, calendar == caJulian);
}

int MonthLength(int month, int year, TCalendar calendar) {
  if (calendar == caGregorian || month != 2) return DaysInMonth(month, year);
  return year % 4 == 0 ? 29 : 28;
}

}  // namespace kes
