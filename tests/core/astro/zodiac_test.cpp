// Signs of longitudes, sign arithmetic and the zodiac position texts.
#include "core/astro/math/zodiac.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"
#include "core/model/text/symbol_glyph.h"

namespace kes {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SignOf, BoundariesAndWraps) {
  struct Case {
    const char* name;
    double lon;
    int sign;
    double deg;
  } const cases[] = {
      {"0 Aries", 0, 1, 0},
      {"just below 30", std::nextafter(30.0, 0.0), 1, std::nextafter(30.0, 0.0)},
      {"30 is Taurus", 30, 2, 0},
      {"45.5", 45.5, 2, 15.5},
      {"359.999", 359.999, 12, 29.999},
      {"largest double below 360", std::nextafter(360.0, 0.0), 12,
       std::nextafter(360.0, 0.0) - 330},
      {"360 wraps to Aries", 360, 1, 0},
      {"720", 720, 1, 0},
      {"-10", -10, 12, 20},
      {"tiny negative rounds to 360, read as 0", -1e-17, 1, 0},
      {"-2.8e-14", -2.8e-14, 1, 0},
      {"-0.0", -0.0, 1, 0},
      {"-390", -390, 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SignOf(c.lon), c.sign);
    EXPECT_NEAR(DegInSign(c.lon), c.deg, 1e-9);
    EXPECT_GE(DegInSign(c.lon), 0);
    EXPECT_LT(DegInSign(c.lon), 30);
  }
}

TEST(SignOf, NotANumberIsRefused) {
  for (const double bad : {kNaN, kInf, -kInf}) {
    EXPECT_THROW(SignOf(bad), RangeError);
    EXPECT_THROW(DegInSign(bad), RangeError);
    EXPECT_THROW(FormatZodiac("dd za mm", 0, bad), RangeError);
    EXPECT_THROW(DivisionPart(9, bad), RangeError);
  }
}

TEST(SignArithmetic, NextSignSignPlusAndDivisionPart) {
  EXPECT_EQ(NextSign(12), 1);
  EXPECT_EQ(NextSign(1), 2);
  EXPECT_THROW(NextSign(255), RangeError);
  EXPECT_THROW(NextSign(-1), RangeError);

  struct Case {
    int sign, count, result;
  } const cases[] = {{11, 3, 1}, {2, -3, 12}, {5, 1, 5},  {5, -1, 5},  {5, 0, 5},
                     {1, 13, 1}, {1, 14, 2},  {12, 2, 1}, {1, -2, 12}, {6, -25, 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(SignPlus(c.sign, c.count), c.result) << c.sign << " " << c.count;
  }
  EXPECT_THROW(SignPlus(0, 3), RangeError);
  EXPECT_THROW(SignPlus(13, 3), RangeError);

  EXPECT_EQ(DivisionPart(9, 0), 1);
  EXPECT_EQ(DivisionPart(9, 3.34), 2);
  EXPECT_EQ(DivisionPart(9, 29.99), 9);
  EXPECT_EQ(DivisionPart(1, 15), 1);
  EXPECT_THROW(DivisionPart(0, 15), RangeError);
}

TEST(FormatZodiac, PicturesLanguagesAndRounding) {
  const std::string pisces = SymbolGlyphText(203);
  struct Case {
    const char* name;
    const char* picture;
    int language;
    double lon;
    std::string text;
  } const cases[] = {
      {"code", "dd za mm", 0, 45.5, "15 TA 30"},
      {"name and degree sign", "dd°mm' zs", 0, 45.5, "15°30'  Taurus"},
      {"seconds", "dd za mm'ss\"", 0, 45.5 + 7.0 / 3600, "15 TA 30'07\""},
      {"Russian genitive name", "dd°mm' zs", 1, 45.5, "15°30'  Тельца"},
      {"Russian code", "dd za mm", 1, 100.25, "10 РК 15"},
      {"French falls back to English", "dd za mm zs", 2, 100.25, "10 CN 15  Cancer"},
      {"Italian falls back to English", "dd za", 4, 350, "20 PI"},
      {"glyph", "dd zg mm", 0, 359.5, "29 " + pisces + " 30"},
      {"three blanks", "zazbdd", 0, 200, "LI   20"},
      {"zero", "dd za mm", 0, 0, "00 AR 00"},
      {"tiny negative is zero", "dd za mm", 0, -1e-12, "00 AR 00"},
      {"half a minute rounds to even, down", "dd za mm", 0, 10.375, "10 AR 22"},
      {"half a minute rounds to even, up", "dd za mm", 0, 10.625, "10 AR 38"},
      {"minutes carry into degrees", "dd za mm", 0, 10 + 59.7 / 60, "11 AR 00"},
      {"rounding into the next sign", "dd za mm", 0, 29.9999, "00 TA 00"},
      {"29°59'50\" Aries to the minute", "dd°mm' za", 0, 29 + 59.0 / 60 + 50.0 / 3600, "00°00' TA"},
      {"seconds carry through to the next sign", "dd za mm ss", 0, 59.99999, "00 GE 00 00"},
      {"Pisces carries to Aries", "dd za mm", 0, 359.9999, "00 AR 00"},
      {"every token once more", "dd dd", 0, 45.5, "15 15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatZodiac(c.picture, c.language, c.lon), c.text);
  }
}

}  // namespace
}  // namespace kes
