#include "core/model/text/number_text.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"
#include "tests/support/scoped_env.h"

namespace kes {
namespace {

using test::CommaLocale;

TEST_F(CommaLocale, ParsingAcceptsDotAndComma) {
  struct Case {
    const char* text;
    double value;
  } const cases[] = {
      {"12.5", 12.5}, {"12,5", 12.5}, {"  -0.25 ", -0.25}, {"+3", 3},
      {"", 0},        {"  ", 0},      {"1e3", 1000},       {"-7", -7},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToFloatDot(c.text), c.value) << c.text;
}

TEST_F(CommaLocale, WritingAlwaysUsesADot) {
  EXPECT_EQ(FloatToStrDot(12.5), "12.5");
  EXPECT_EQ(FloatToStrDot(0.1 + 0.2), "0.3");  // 15 significant digits
  EXPECT_EQ(FloatToStrDot(-1.0 / 3), "-0.333333333333333");
  EXPECT_EQ(FloatToStrDot(360), "360");
  EXPECT_EQ(FormatDot("%3.2f|%d|%s", 3.14159, 7, "x"), "3.14|7|x");
  EXPECT_EQ(FormatDot("%.4f", -0.00005), "-0.0001");
}

TEST(StrToFloatDot, RejectsWhatIsNotANumber) {
  for (const char* bad :
       {"abc", "1.2.3", "1,2,3", "1.2,3", "12x", "1e999", "nan", "inf", "+", "--1", "+-1", "1 2"}) {
    EXPECT_THROW(StrToFloatDot(bad), ConvertError) << bad;
  }
}

}  // namespace
}  // namespace kes
