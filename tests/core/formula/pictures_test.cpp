// Numbers and date-times written by pictures: every specifier, sections, rounding and
// quoted text, against hand-worked answers. The date-time names come from a fixed table
// here, so that the pictures are checked apart from any locale.
#include <gtest/gtest.h>

#include "core/astro/time/calendar.h"
#include "core/astro/time/date_time.h"
#include "core/formula/date_picture.h"
#include "core/formula/float_picture.h"

namespace kes {
namespace {

TEST(FloatPictureTest, NumbersFollowTheirPicture) {
  const struct {
    const char* Picture;
    double Value;
    const char* Text;
  } cases[] = {
      {"0.00", 1.005, "1.01"},  // halves away from zero on the decimal form
      {"0.00", 2.5, "2.50"},
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"0", 0.4, "0"},
      {"0", -0.4, "0"},  // never "-0"
      {"0.00", 1e-10, "0.00"},
      {"0.00", 123456789012.345, "123456789012.35"},
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"#,##0", 999.5, "1,000"},
      {"#,##0", -1234567, "-1,234,567"},
      {"#,##0", 12, "12"},
      {"#.##", 0.5, ".5"},
      {"#.##", 12, "12"},
      {"0.###", 1.5, "1.5"},
      {"0.0#", 1, "1.0"},
      {"00000", 42, "00042"},
      {"#", 0, ""},
      {"0", 1e15, "1000000000000000"},
      {"00-00", 1234, "12-34"},
      {"0.00E+00", 12345, "1.23E+04"},
      {"0.00E-00", 0.00012345, "1.23E-04"},
      {"0.00E-00", 12345, "1.23E04"},
      {"0.0e+0", 0, "0.0e+0"},
      {"00.0E+0", 12345, "12.3E+3"},
      {"0E+0", 9.6, "1E+1"},
      {"$#,##0.00;($#,##0.00);'zero'", -1234.5, "($1,234.50)"},
      {"$#,##0.00;($#,##0.00);'zero'", 0, "zero"},
      {"$#,##0.00;($#,##0.00);'zero'", 5, "$5.00"},
      {"0.00;;'z'", -1.5, "-1.50"},
      {"0;-0;", 0, "0"},
      {"0.00 'kg'", 3, "3.00 kg"},
      {"\"<\"0\">\"", 7, "<7>"},
      {"'a;b' 0", 7, "a;b 7"},
      {"", 0.1 + 0.2, "0.3"},
      {"", -2, "-2"},
      {"\u00B10.0\u00B0", 12.34, "\u00B112.3\u00B0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Picture) + " " + std::to_string(c.Value));
    EXPECT_EQ(FormatFloatPicture(c.Picture, c.Value), c.Text);
  }
}

// Fixed English names, and markers that show which locale form a specifier asked for.
class TFixedNames : public IDateTimeNames {
 public:
  std::string MonthName(int month, bool full) const override {
    static const char* kFull[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};
    const std::string name = kFull[month - 1];
    return full ? name : name.substr(0, 3);
  }
  std::string DayName(int weekday, bool full) const override {
    static const char* kFull[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};
    const std::string name = kFull[weekday - 1];
    return full ? name : name.substr(0, 3);
  }
  std::string DateText(double, bool full) const override {
    return full ? "<long date>" : "<short date>";
  }
  std::string TimeText(double, bool full) const override {
    return full ? "<long time>" : "<short time>";
  }
  std::string AmPm(bool pm) const override { return pm ? "PM" : "AM"; }
  std::string DateSeparator() const override { return "."; }
  std::string TimeSeparator() const override { return ":"; }
};

double DateTimeOf(int year, int month, int day, int h, int m, int s, int ms) {
  return JDToDateTime(JulDayGregorian(day, month, year, 0)) +
         (h * 3600 + m * 60 + s + ms / 1000.0) / 86400;
}

TEST(DatePictureTest, DateTimesFollowTheirPicture) {
  const double monday = DateTimeOf(2024, 3, 11, 15, 30, 1, 123);
  const struct {
    const char* Picture;
    double Value;
    const char* Text;
  } cases[] = {
      {"yyyy-mm-dd hh:nn:ss.zzz", monday, "2024-03-11 15:30:01.123"},
      {"YYYY-MM-DD HH:NN:SS", monday, "2024-03-11 15:30:01"},
      {"d/m/yy", monday, "11.3.24"},
      {"dddd, mmmm d, yyyy", monday, "Monday, March 11, 2024"},
      {"ddd mmm", monday, "Mon Mar"},
      {"hh:mm", monday, "15:30"},
      {"h:m", DateTimeOf(2024, 3, 11, 9, 5, 0, 0), "9:5"},
      {"mm", monday, "03"},
      {"hh 'h' mm", monday, "15 h 30"},
      {"h:mm am/pm", monday, "3:30 pm"},
      {"hh:nn AM/PM", monday, "03:30 PM"},
      {"h a/p", monday, "3 p"},
      {"h ampm", monday, "3 PM"},
      {"h am/pm", DateTimeOf(2024, 3, 11, 0, 10, 0, 0), "12 am"},
      {"h am/pm", DateTimeOf(2024, 3, 11, 12, 0, 0, 0), "12 pm"},
      {"n:s z", monday, "30:1 123"},
      {"zzz", DateTimeOf(2024, 3, 11, 0, 0, 0, 5), "005"},
      {"c", monday, "<short date> <long time>"},
      {"c", DateTimeOf(2024, 3, 11, 0, 0, 0, 0), "<short date>"},
      {"", monday, "<short date> <long time>"},
      {"ddddd|dddddd|t|tt", monday, "<short date>|<long date>|<short time>|<long time>"},
      {"'yyyy' \"mm\" yyyy", monday, "yyyy mm 2024"},
      {"yy", DateTimeOf(2005, 1, 1, 0, 0, 0, 0), "05"},
      {"yyyy", DateTimeOf(-43, 3, 15, 0, 0, 0, 0), "-0043"},
      {"dddd", DateTimeOf(1899, 12, 30, 0, 0, 0, 0), "Saturday"},
      {"dddd", DateTimeOf(1066, 10, 14, 0, 0, 0, 0), "Sunday"},  // proleptic Gregorian
      {"dd.mm.yyyy hh:nn:ss", DateTimeOf(1999, 12, 31, 23, 59, 59, 999) + 0.4 / 86400000,
       "31.12.1999 23:59:59"},
  };
  const TFixedNames names;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Picture);
    EXPECT_EQ(FormatDateTimePicture(c.Picture, c.Value, names), c.Text);
  }
}

}  // namespace
}  // namespace kes
