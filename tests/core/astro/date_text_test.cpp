#include "core/astro/time/date_text.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/astro/time/date_time.h"
#include "core/model/base/errors.h"
#include "core/model/text/language.h"
#include "tests/core/astro/day_units.h"

namespace kes {
namespace {

using test::kJ2000;

TEST(FormatJD, Pictures) {
  struct Case {
    const char* picture;
    int language;
    bool julian;
    double jd;
    const char* expected;
  } const cases[] = {
      {"dd MM yyyy", lngEnglish, false, kJ2000, "01 January 2000"},
      {"M dd, yyyy hh:mm", lngEnglish, false, kJ2000, "Jan 01, 2000 12:00"},
      {"dd M yyyy hh:mm:ss UT ", lngEnglish, false, kJ2000, "01 Jan 2000 12:00:00 UT "},
      {"oo-dd-yyyy hh:mm", lngEnglish, false, kJ2000, "01-01-2000 12:00"},
      {"yyyy-oo-dd hh:mm:ss", lngEnglish, false, kJ2000, "2000-01-01 12:00:00"},
      {"dowf, dd MG yy", lngEnglish, false, JulDay(5, 3, 2004, 0), "Friday, 05 March 04"},
      {"d/oo/yyyy", lngEnglish, false, JulDay(5, 3, 2004, 0), "5/03/2004"},
      {"dow dd M", lngEnglish, false, kJ2000, "Sat 01 Jan"},
      {"DOW", lngEnglish, false, kJ2000, "Saturday"},
      // A name inserted before is searched by the later steps: the day takes the "d" of
      // "Saturday" when the picture has no "dd".
      {"DOW d", lngEnglish, false, kJ2000, "Satur1ay d"},
      // No month abbreviation where the text holds a weekday written "Mon".
      {"Mon M", lngEnglish, false, kJ2000, "Mon M"},
      {"Q dd", lngEnglish, false, kJ2000, "Q 01"},  // unknown letters stay
      {"dd MM yyyy", lngEnglish, true, kJ2000, "19 December 1999"},
      {"dd.oo.yyyy", lngEnglish, true, JulDay(15, 3, -43, 0), "15.03.-0043"},
      {"dd.oo.yyyy yy", lngEnglish, false, JulDayGregorian(29, 2, 0, 0), "29.02.0000 00"},
      {"dd MM yyyy hh:mm:ss", lngEnglish, false, 2451545.4999999, "02 January 2000 00:00:00"},
      {"dd MG yyyy", lngRussian, false, JulDay(21, 3, 2004, 0), "21 марта 2004"},
      {"dowf, dd MM yyyy", lngRussian, false, kJ2000, "Суббота, 01 Январь 2000"},
      {"dow dd M", lngRussian, false, kJ2000, "Сб 01 Янв"},
      {"dowf dd MM yyyy", lngFrench, false, kJ2000, "samedi 01 janvier 2000"},
      {"dd MM yyyy", lngGerman, false, kJ2000, "01 January 2000"},  // no German names
      {"dd MM yyyy", 200, false, kJ2000, "01 January 2000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatJD(c.picture, c.language, c.julian, c.jd), c.expected) << c.picture;
  }
  EXPECT_EQ(FormatJD("   ", lngEnglish, false, kJ2000), "Empty format string");
  EXPECT_EQ(FormatJD("", lngEnglish, false, kJ2000), "Empty format string");
  EXPECT_EQ(FormatDateTimePic("dd MM yyyy hh:mm", lngEnglish, JDToDateTime(kJ2000)),
            "01 January 2000 12:00");
}

TEST(FormatJD, AMomentThatIsNoDateRaises) {
  EXPECT_THROW(FormatJD("dd MM yyyy", lngEnglish, false, std::nan("")), RangeError);
}

TEST(FormatJDStyle, FourStylesInTheInterfaceLanguage) {
  const double jd = JulDay(21, 3, 2004, 10);
  EXPECT_EQ(FormatJDStyle(1, jd), "03-21-2004");
  EXPECT_EQ(FormatJDStyle(2, jd), "2004 March 21");
  EXPECT_EQ(FormatJDStyle(3, jd), "21 March 2004");
  EXPECT_EQ(FormatJDStyle(0, jd), "2004-03-21");
  EXPECT_EQ(FormatJDStyle(9, jd), "2004-03-21");
  // A Russian date with a day puts the month in the genitive, as Russian writes it.
  Lng = lngRussian;
  EXPECT_EQ(FormatJDStyle(3, jd), "21 марта 2004");
  EXPECT_EQ(FormatJDStyle(3, JulDay(15, 6, 1990, 0)), "15 июня 1990");
  EXPECT_EQ(FormatJDStyle(2, jd), "2004 Март 21");
  Lng = lngEnglish;
}

TEST(FormatJDParts, IntegerFormats) {
  const double jd = JulDay(21, 3, 2004, 15.5 + 7 / 3600.0);
  EXPECT_EQ(FormatJDParts("%.4d-%.2d-%.2d %.2d:%.2d:%.2d", jd), "2004-03-21 15:30:07");
  EXPECT_EQ(FormatJDParts("%d%%", jd), "2004%");
  EXPECT_EQ(FormatJDParts("%6d|%-3d|%03d|%x", jd), "  2004|3  |021|f");
  EXPECT_EQ(FormatDateYMD("%.4d%.2d%.2d", 38067.75), "20040321");
  EXPECT_EQ(FormatDateTimeYMD("%.4d-%.2d-%.2d %.2d:%.2d:%.2d.%.3d",
                              38067 + (12 * 3600 + 34 * 60 + 56.789) / 86400),
            "2004-03-21 12:34:56.789");
  // The last millisecond of a day rounds into the next.
  EXPECT_EQ(
      FormatDateTimeYMD("%.4d-%.2d-%.2d %.2d:%.2d:%.2d.%.3d", 38067 + (86400 - 0.0004) / 86400),
      "2004-03-22 00:00:00.000");
}

TEST(FormatJDParts, FormatsThatDoNotFitRaise) {
  for (const char* bad : {"%s", "%f", "%d %d %d %d %d %d %d", "%", "%.4", "%1234d", "%n"}) {
    EXPECT_THROW(FormatJDParts(bad, kJ2000), ConvertError) << bad;
  }
  EXPECT_THROW(FormatDateYMD("%d %d %d %d", 38067), ConvertError);
}

TEST(DateTime14, ReadFromTheRight) {
  struct Case {
    const char* text;
    TCalendarMoment expected;
  } const cases[] = {
      {"20040321153045", {21, 3, 2004, 15, 30, 45}}, {"", {1, 1, 2000, 12, 0, 0}},
      {"0321153045", {21, 3, 2000, 15, 30, 45}},     {"200403211530xx", {21, 3, 2004, 15, 30, 0}},
      {"abcd0321153045", {21, 3, 2000, 15, 30, 45}}, {"5", {1, 1, 2000, 12, 0, 5}},
  };
  for (const auto& c : cases) {
    const TCalendarMoment m = ParseDateTime14(c.text);
    EXPECT_EQ(m.Year, c.expected.Year) << c.text;
    EXPECT_EQ(m.Month, c.expected.Month) << c.text;
    EXPECT_EQ(m.Day, c.expected.Day) << c.text;
    EXPECT_EQ(m.Hour, c.expected.Hour) << c.text;
    EXPECT_EQ(m.Minute, c.expected.Minute) << c.text;
    EXPECT_EQ(m.Second, c.expected.Second) << c.text;
  }
}

TEST(DateTime14, ImpossibleDatesRaise) {
  EXPECT_DOUBLE_EQ(DateTime14ToDateTime("20040321153000"), 38067 + 15.5 / 24);
  EXPECT_DOUBLE_EQ(DateTime14ToDateTime("20000229000000"), 36585);
  EXPECT_DOUBLE_EQ(DateTime14ToDateTime("18991230000000"), 0);
  for (const char* bad :
       {"20040230120000", "20041321120000", "20040001120000", "20040321250000", "20040321126000",
        "20040321120060", "19000229120000", "00000101120000", "-1230101120000", "", " \r\n"}) {
    EXPECT_THROW(DateTime14ToDateTime(bad), ConvertError) << bad;
  }
}

TEST(DateTime14, BlanksAroundTheDigitsAreNoPartOfTheDate) {
  for (const char* text : {"20040321153000\n", " 20040321153000\r\n", "\t20040321153000 "}) {
    EXPECT_DOUBLE_EQ(DateTime14ToDateTime(text), 38067 + 15.5 / 24) << text;
  }
}

}  // namespace
}  // namespace kes
