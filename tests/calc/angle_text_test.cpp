// numeron's texts of angles and zodiac positions (Latin-1 degree sign) and its version text.
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "calc/short_string.h"
#include "numeron.h"
#include "tests/calc/numeron_checks.h"

namespace {

using numeron::test::Text;

// Degrees, minutes and seconds as the library writes them, with the single-byte degree sign.
std::string Deg(const std::string& d) {
  return d + "\xB0";
}

// 59.5" above whole seconds, as near as a double gets (5 and 59.5/3600 degrees lie a hair
// above the half).
constexpr double kHalfSecondUp = 5 + 59.5 / 3600;

TEST(DegToStr, RoundingCarriesAndSeparators) {
  struct Case {
    const char* name;
    double degrees;
    uint8_t seconds;
    const char* sep;
    std::string expected;
  } const cases[] = {
      {"10.999999 to the minute", 10.999999, 0, "", Deg("11") + "00'"},
      {"10.999999 to the second", 10.999999, 1, "", Deg("11") + "00'00''"},
      {"-0.5 with a blank", -0.5, 0, " ", Deg("-00") + " 30'"},
      {"59.5 seconds carry into the minute", kHalfSecondUp, 1, "", Deg("05") + "01'00''"},
      {"59.49 seconds stay", 5 + 59.49 / 3600, 1, "", Deg("05") + "00'59''"},
      {"29.6 seconds round to 30 first, which rounds the minute up", 5 + 29.6 / 3600, 0, "",
       Deg("05") + "01'"},
      {"29.49 seconds round down", 5 + 29.49 / 3600, 0, "", Deg("05") + "00'"},
      {"three-digit degrees", 123.456, 1, ":", Deg("123") + ":27':22''"},
      {"359 59' 59.6'' carries to 360 (a plain angle is not reduced)", 359.99999, 1, "",
       Deg("360") + "00'00''"},
      {"a separator with format characters stays text", 1.5, 1, "%s%n%d",
       Deg("01") + "%s%n%d30'%s%n%d00''"},
      {"no separator", 1.5, 0, nullptr, Deg("01") + "30'"},
      {"-0.0 has no sign", -0.0, 0, "", Deg("00") + "00'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TShortString out;
    EXPECT_EQ(DegToStr(&out, c.degrees, c.seconds, c.sep), &out);
    EXPECT_EQ(Text(out), c.expected);
  }
}

TEST(DegToStr, BadValuesGiveTheEmptyTextAndLongTextsAreCut) {
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(), -2147483648.0, 1e300}) {
    TShortString out;
    out.Text[0] = 7;
    DegToStr(&out, bad, 1, "");
    EXPECT_EQ(out.Text[0], 0) << bad;
  }
  TShortString largest;
  EXPECT_EQ(Text(*DegToStr(&largest, -2147483647.0, 1, "")), Deg("-2147483647") + "00'00''");

  // A separator of 300 characters: only its first 255 are read, and the text is cut at 255.
  const std::string sep(300, '-');
  TShortString out;
  DegToStr(&out, 12.5, 1, sep.c_str());
  EXPECT_EQ(out.Text[0], 255);
  EXPECT_EQ(Text(out), (Deg("12") + std::string(255, '-')).substr(0, 255));
  EXPECT_EQ(DegToStr(nullptr, 1, 1, ""), nullptr);
}

TEST(DegToStrZodi, SignsAndTheWrapThroughZeroAries) {
  struct Case {
    const char* name;
    double lon;
    uint8_t seconds;
    std::string expected;
  } const cases[] = {
      {"45.5", 45.5, 0, Deg("15") + "30' Taurus"},
      {"0", 0, 0, Deg("00") + "00' Aries"},
      {"Pisces to the second", 330 + 12 + 34 / 60.0 + 56 / 3600.0, 1, Deg("12") + "34'56'' Pisces"},
      {"359.99999 rounds to 0 Aries", 359.99999, 0, Deg("00") + "00' Aries"},
      {"359 59' 59.6'' rounds to 0 Aries", 359.9999, 1, Deg("00") + "00'00'' Aries"},
      {"29.99999 rounds into Taurus", 29.99999, 0, Deg("00") + "00' Taurus"},
      {"29 59' 29.6'' stays in Aries to the second", 29 + 59 / 60.0 + 29.6 / 3600, 1,
       Deg("29") + "59'30'' Aries"},
      {"360 is 0 Aries", 360, 0, Deg("00") + "00' Aries"},
      {"-60 is 0 Aquarius", -60, 0, Deg("00") + "00' Aquarius"},
      {"720.25 is 0 15' Aries", 720.25, 0, Deg("00") + "15' Aries"},
      {"a hair below 0 Aries", -1e-17, 1, Deg("00") + "00'00'' Aries"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TShortString out;
    EXPECT_EQ(DegToStrZodi(&out, c.lon, c.seconds), &out);
    EXPECT_EQ(Text(out), c.expected);
  }
  TShortString out;
  EXPECT_EQ(Text(*DegToStrZodi(&out, std::numeric_limits<double>::quiet_NaN(), 1)), "");
  EXPECT_EQ(DegToStrZodi(nullptr, 1, 1), nullptr);
}

TEST(Version, IsTheLibrarysVersionText) {
  TShortString out;
  EXPECT_EQ(Text(*Version(&out)), "KSN 2006-12-21");
  EXPECT_EQ(Version(nullptr), nullptr);
}

}  // namespace
