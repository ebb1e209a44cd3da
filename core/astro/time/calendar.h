// Calendar dates and Julian days in the Julian and Gregorian calendars, weekdays, and
// calendar arithmetic with carries.
//
// A Julian day counts days (UT unless said otherwise); the calendar day begins at x.5.
// Years are astronomical: year 0 is 1 BC, -1 is 2 BC.
#pragma once

#include <cstdint>

namespace kes {

// 15 October 1582, the first day of the Gregorian calendar; JulDay reads earlier dates in
// the Julian calendar.
inline constexpr double kGregorianStartJD = 2299160.5;

struct TCalendarDate {
  int Day = 1;
  int Month = 1;
  int Year = 2000;
  double Hours = 0;  // whole seconds
};

struct TCalendarMoment {
  int Day = 1;
  int Month = 1;
  int Year = 2000;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};

// The Julian day of a date and decimal hours: the Julian calendar before 15 October 1582,
// the Gregorian from then on. Linear in the day, so day 0 or 32 count on from the month.
double JulDay(int day, int month, int year, double hours);
// The same in the proleptic Gregorian calendar for every date, and in the Julian calendar for
// every date.
double JulDayGregorian(int day, int month, int year, double hours);
double JulDayJulian(int day, int month, int year, double hours);

// True when JulDay reads the date of jd in the Julian calendar.
inline bool IsJulianJD(double jd) {
  return jd < kGregorianStartJD;
}

// The date of a Julian day: the Julian calendar when julian is true, else the proleptic
// Gregorian. Hours are rounded to whole seconds; a moment that rounds up to midnight is
// 0 hours of the next day, never 24 hours of the day before. RangeError for a Julian day
// that is not finite or beyond the years of an int.
TCalendarDate RevJul(double jd, bool julian);
TCalendarMoment RevJulHMS(double jd, bool julian);

// The date and the time of day in whole units (86400 a day for seconds, 86400000 for
// milliseconds), rounded and carried like RevJul.
struct TDayAndTime {
  int Day;
  int Month;
  int Year;
  int64_t Units;
};
TDayAndTime SplitJD(double jd, bool julian, int64_t unitsPerDay);

// Fields of the Gregorian date of jd.
uint8_t DayOfJD(double jd);
uint8_t MonthOfJD(double jd);
int YearOfJD(double jd);
double HoursOfJD(double jd);
double HoursOfJDRounded(double jd);

// jd with another day of its month, or other hours of its day. The date is read in the
// calendar JulDay writes it in, so a moment before the reform stays where it is.
double SetDayOfJD(uint8_t day, double jd);
double SetHoursOfJD(double jd, double hours);

bool IsLeapYear(int year);  // the Gregorian rule, for every year
bool IsLeapFeb(int month, int year);
int DaysInMonth(int month, int year);  // 0 for a month outside 1..12
uint8_t DaysInMonthJD(double jd);      // of the Gregorian month of jd

// Weekday of jd. style 0: Monday 1 .. Sunday 7; style 2: Sunday 1 .. Saturday 7; any other
// style: Monday 0 .. Sunday 6.
int DayOfWeekJD(uint8_t style, double jd);

// Any month number into 1..12 with the year moved on or back: month 0 is December of the
// year before, month 13 January of the next, month -1 November of the year before.
void MonthCarry(int& month, int& year);
// MonthCarry, then a day beyond its month's length moves into the next month once. Dates
// before the reform have Julian month lengths.
void DayCarry(int& day, int& month, int& year);

// jd shifted by whole years, months, days and hours, in that order, with carries: a month
// after 31 January 2001 is 3 March 2001.
void IncJDInPlace(double& jd, int hours, int days, int months, int years);
double IncJD(int hours, int days, int months, double jd, int years);

void IncMonth12(int& year, int& month);

// One step of the time-step buttons of the views.
struct TTimeStep {
  uint8_t Hours = 0;
  uint8_t Days = 0;
  uint8_t Months = 0;
  int32_t Years = 0;
  double StartJD = 0;
};

// kind 0: value in days (1.5 gives 1 day and 12 hours); 1: value in months; 2: value in
// years; other kinds change nothing. StartJD is left as it is. RangeError when a part does
// not fit its field; the step is then unchanged.
void MakeTimeStep(uint8_t kind, TTimeStep& step, double value);
double StepJD(const TTimeStep& step);
double StepSpanDays(const TTimeStep& step);

}  // namespace kes
