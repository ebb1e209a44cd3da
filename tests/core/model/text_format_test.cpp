#include "core/model/text/text_format.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"
#include "tests/support/scoped_env.h"

namespace kes {
namespace {

using test::CommaLocale;

// Ties below are exact binary fractions, so they test half-to-even rounding and not noise:
// 10.03125 degrees is 10°01'52.5", 10.375 is 10°22.5'.
TEST(FormatDegrees, PicturesAndValues) {
  struct Case {
    const char* name;
    const char* picture;
    uint8_t digits;
    double value;
    const char* expected;
  } const cases[] = {
      {"negative", "DD°MM'", 2, -12.5, "-12°30'"},
      {"hemisphere instead of sign", "DD°MM'NS", 2, -12.5, "12°30'S"},
      {"east-west letter", "DD°MM'EW", 2, -74.0, "74°00'W"},
      {"blank instead of sign", "DD°MM'NO", 2, -5.5, "05°30' "},
      {"three degree digits", "DD°MM'SS", 3, 5.25, "005°15'00"},
      {"lower-case picture", "dd°mm'ns", 2, 12.5, "12°30'N"},
      {"minutes round up to a degree", "DD°MM'", 2, 12.99999, "13°00'"},
      {"seconds round up to a degree", "DD°MM'SS", 2, 12.99999, "13°00'00"},
      {"59.6 seconds carry", "DD°MM'SS", 2, 12 + 3599.6 / 3600, "13°00'00"},
      {"degrees only", "DD°", 2, 12.6, "13°"},
      {"degrees only, tie to even below", "DD°", 2, 12.5, "12°"},
      {"degrees only, tie to even above", "DD°", 2, 13.5, "14°"},
      {"seconds tie to even", "DD°MM'SS", 2, 10.03125, "10°01'52"},
      {"minutes tie to even", "DD°MM'", 2, 10.375, "10°22'"},
      {"359.99995 with seconds", "DD°MM'SS\"", 3, 359.99995, "360°00'00\""},
      {"359.99995 with minutes", "DD°MM'", 3, 359.99995, "360°00'"},
      {"tiny negative keeps its sign", "DD°MM'", 2, -0.000000001, "-00°00'"},
      {"tiny negative in the south", "DD°MM'NS", 2, -0.000000001, "00°00'S"},
      {"DDD is no wider field", "DDD°", 2, 5, "05D°"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDegrees(c.picture, c.digits, c.value), c.expected) << c.name;
  }
}

TEST(FormatDegrees, ValuesThatAreNoAngleRaise) {
  EXPECT_THROW(FormatDegrees("DD°", 2, std::numeric_limits<double>::quiet_NaN()), RangeError);
  EXPECT_THROW(FormatDegrees("DD°", 2, std::numeric_limits<double>::infinity()), RangeError);
  EXPECT_THROW(FormatDegrees("DD°MM'", 2, 1e12), RangeError);
}

TEST(FormatLatLon, HemisphereLetters) {
  EXPECT_EQ(FormatLatLon(51.5, -7.0 / 60), "51°30' N, 00°07' W");
  EXPECT_EQ(FormatLatLon(-33.875, 151.2), "33°52' S, 151°12' E");
}

TEST(FormatHours, PicturesAndValues) {
  struct Case {
    const char* name;
    const char* picture;
    double value;
    const char* expected;
  } const cases[] = {
      {"positive", "+hh:mm", 5.5, "+05:30"},
      {"negative", "+hh:mm", -3.25, "-03:15"},
      {"zero is written with a plus", "+hh:mm", 0, "+00:00"},
      {"a negative time that rounds to zero too", "+hh:mm", -0.004, "+00:00"},
      {"no sign without +", "hh:mm", -2.5, "02:30"},
      {"sign from a later +", "hh:mm +", 1.5, "+01:30 "},
      {"seconds", "hh:mm:ss", 13.5, "13:30:00"},
      {"a full hour wraps", "+hh:mm", 23.9999, "+00:00"},
      {"59 min 45 s rounds up and wraps", "+hh:mm", 23.9958, "+00:00"},
      {"hours beyond a day", "+hh:mm", 30.0, "+30:00"},
      {"seconds round up to an hour", "hh:mm:ss", 13.99999, "14:00:00"},
      {"59.6 seconds carry", "hh:mm:ss", 1 + 59.6 / 3600, "01:01:00"},
      {"29.6 seconds stay below the half minute", "hh:mm", 1 + 29.6 / 3600, "01:00"},
      {"30 min 29.6 s stays at 30 min", "hh:mm", (30 * 60 + 29.6) / 3600, "00:30"},
      {"30.4 seconds round the minute up", "hh:mm", 1 + 30.4 / 3600, "01:01"},
      {"29 seconds do not", "hh:mm", 1 + 29.4 / 3600, "01:00"},
      {"seconds tie to even", "hh:mm:ss", 2.03125, "02:01:52"},
      {"most hours", "hh:mm", 255.5, "255:30"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatHours(c.picture, c.value), c.expected) << c.name;
}

TEST(FormatHours, ValuesOutOfRangeRaise) {
  EXPECT_THROW(FormatHours("hh:mm", 256.0), RangeError);
  EXPECT_THROW(FormatHours("hh:mm", -300.0), RangeError);
  EXPECT_THROW(FormatHours("hh:mm", std::numeric_limits<double>::quiet_NaN()), RangeError);
}

TEST_F(CommaLocale, FloatToStrWWritesADot) {
  struct Case {
    double value;
    uint8_t decimals;
    const char* expected;
  } const cases[] = {
      {5, 0, " 5"},           {12.5, 1, "12.5"}, {3.14159, 2, "3.14"}, {9.5, 1, "9.5"},
      {123.456, 2, "123.46"}, {-3.5, 1, "-3.5"}, {10, 0, " 10"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStrW(c.value, c.decimals), c.expected) << c.value;
  EXPECT_EQ(FloatToStrW4(2.5), "2.5000");
}

TEST_F(CommaLocale, FloatToStrNWritesTheLocaleSeparator) {
  EXPECT_EQ(FloatToStrN(3.14159, 2), "3,14");
  EXPECT_EQ(FloatToStrN(2.5, -1), "2");  // no decimals; the tie goes to even
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(FloatToStrN(3.14159, 2), "3.14");
}

}  // namespace
}  // namespace kes
