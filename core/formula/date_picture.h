// Date-times formatted by a picture. A date-time counts days from 30 December 1899 00:00
// in the proleptic Gregorian calendar; the fraction is the time of day.
//
// Picture specifiers (letters in either case; a run of one letter is one specifier):
//   c            the date (short form), then a blank and the time (long form) unless it is
//                midnight
//   d dd         day of the month, without and with a leading zero
//   ddd dddd     weekday name, short and full
//   ddddd        the date in the short form; dddddd in the long form
//   m mm         month, without and with a leading zero; minutes right after an h or hh
//   mmm mmmm     month name, short and full
//   yy yyyy      year in two and in four digits
//   h hh         hour (1..12 when the picture holds am/pm, a/p or ampm)
//   n nn         minute; s ss second; z zzz millisecond, without and with leading zeros
//   t tt         the time in the short and the long form
//   am/pm a/p    "am" or "pm", "a" or "p", in the letter case written; ampm the locale's
//   /  :         the locale's date and time separators
//   '...' "..."  text as it stands; any other character stands for itself.
// An empty picture is "c".
#pragma once

#include <string>
#include <string_view>

namespace kes {

// What the pictures take from the locale.
class IDateTimeNames {
 public:
  virtual ~IDateTimeNames() = default;
  virtual std::string MonthName(int month, bool full) const = 0;  // month 1..12
  virtual std::string DayName(int weekday, bool full) const = 0;  // 1 Sunday .. 7 Saturday
  virtual std::string DateText(double dateTime, bool full) const = 0;
  virtual std::string TimeText(double dateTime, bool full) const = 0;
  virtual std::string AmPm(bool pm) const = 0;
  virtual std::string DateSeparator() const = 0;
  virtual std::string TimeSeparator() const = 0;
};

// picture and result are UTF-8. RangeError for a date-time beyond the years of an int or
// not finite.
std::string FormatDateTimePicture(std::string_view picture, double dateTime,
                                  const IDateTimeNames& names);

}  // namespace kes
