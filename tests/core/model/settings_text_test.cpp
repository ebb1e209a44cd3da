#include "core/model/settings/settings_text.h"
#include "core/model/settings/time_range.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"
#include "core/model/text/percent_text.h"

namespace kes {
namespace {

TEST(FlagLists, OneCharacterPerFlag) {
  EXPECT_EQ(FlagsToText({}), "");
  EXPECT_EQ(FlagsToText({true, false, true, true}), "1011");
  EXPECT_EQ(TextToFlags("1011"), (TBoolA{true, false, true, true}));
  // Anything but "1" is false; a Cyrillic letter is one character, not two bytes.
  EXPECT_EQ(TextToFlags("1x2Я1"), (TBoolA{true, false, false, false, true}));
  EXPECT_TRUE(TextToFlags("").empty());
}

TEST(FlagLists, PadFlagString) {
  std::string natal = "11";
  PadFlagString(natal, 100);
  EXPECT_EQ(natal, std::string(10, '1') + std::string(90, '0'));

  std::string full(100, '0');
  PadFlagString(full, 100);
  EXPECT_EQ(full, std::string(100, '0'));

  std::string longer = "0101010";
  PadFlagString(longer, 5);
  EXPECT_EQ(longer, "0101010");

  std::string shortList;
  PadFlagString(shortList, 4);  // fewer than ten flags: all of them "1"
  EXPECT_EQ(shortList, "1111");
}

TStars MakeStars(size_t n, uint8_t shown) {
  TStars stars(n);
  for (auto& s : stars) s.Shown = shown;
  return stars;
}

std::string ShownOf(const TStars& stars) {
  return StarFlagsToText(stars);
}

TEST(StarFlags, ReadOnlyWhenTheListIsLongEnough) {
  EXPECT_EQ(StarFlagsToText(MakeStars(3, 1)), "111");
  EXPECT_EQ(StarFlagsToText({}), "");

  struct Case {
    const char* name;
    size_t stars;
    const char* text;
    const char* shown;  // after reading, from all stars on
  } const cases[] = {
      {"same length", 4, "0110", "0110"},
      {"stars beyond the text are switched off", 6, "0110", "011000"},
      {"one star fewer than characters is enough", 3, "0101", "010"},
      {"two fewer leaves the list as it is", 2, "0101", "11"},
      {"empty text switches every star off", 2, "", "00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TStars stars = MakeStars(c.stars, 1);
    TextToStarFlags(c.text, stars);
    EXPECT_EQ(ShownOf(stars), c.shown);
  }
}

TEST(IntegerLists, RoundTripWithAnySeparator) {
  const int32_t values[] = {100, -7, 0, std::numeric_limits<int32_t>::max(),
                            std::numeric_limits<int32_t>::min()};
  for (const char sep : {' ', ',', ';'}) {
    SCOPED_TRACE(std::string("separator '") + sep + "'");
    const std::string text = IntsToText(values, sep);
    EXPECT_NE(text.back(), sep) << "no separator after the last value";
    EXPECT_EQ(TextToInts(text, sep), TIntA(std::begin(values), std::end(values)));
  }
  const int32_t two[] = {100, 100};
  EXPECT_EQ(IntsToText(two, ' '), "100 100");
  EXPECT_EQ(TextToInts("100 100", ' '), (TIntA{100, 100}));
  EXPECT_EQ(IntsToText({}, ','), "");
  EXPECT_TRUE(TextToInts("", ' ').empty());
  EXPECT_TRUE(TextToInts("  ", ' ').empty());
  EXPECT_EQ(TextToInts("1, 2,+3", ','), (TIntA{1, 2, 3}));
}

TEST(IntegerLists, BadFieldsGiveTypedErrors) {
  struct Case {
    const char* text;
    char sep;
    bool range;  // RangeError, else ConvertError
  } const cases[] = {
      {"100  100", ' ', false},  // an empty field between two separators
      {"1,2,", ',', false},      // the old writer's trailing separator
      {"12abc", ' ', false},     // the whole field must be a number
      {"1.5", ' ', false},       {"0x10", ' ', false},        {"+", ' ', false},
      {"2147483648", ' ', true}, {"-99999999999", ' ', true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.range) {
      EXPECT_THROW(TextToInts(c.text, c.sep), RangeError);
    } else {
      EXPECT_THROW(TextToInts(c.text, c.sep), ConvertError);
    }
  }
  EXPECT_EQ(StrToInt32(" -2147483648 "), std::numeric_limits<int32_t>::min());
  EXPECT_THROW(StrToInt32(""), ConvertError);
}

TEST(Rectangles, FourBlankSeparatedValues) {
  const TRect r{-10, 0, 1024, 768};
  EXPECT_EQ(RectToText(r), "-10 0 1024 768");
  EXPECT_EQ(TextToRect(RectToText(r)), r);
  EXPECT_EQ(TextToRect("1 2 3 4 5"), (TRect{1, 2, 3, 4}));
  EXPECT_THROW(TextToRect("0 0 1024"), RangeError);
  EXPECT_THROW(TextToRect(""), RangeError);
  EXPECT_THROW(TextToRect("0 0 1024 x"), ConvertError);
  EXPECT_THROW(TextToRect("0 0 1024 3000000000"), RangeError);
}

TEST(PercentText, RoundTripOfAwkwardTexts) {
  const char* texts[] = {"",         "plain",  "a,b",       "100%",         "%2C",
                         "  edges ", " ",      "tab\there", "two\r\nlines", "пароль, да",
                         "a  b",     "%zz%4%", "=[x];#"};
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    const std::string encoded = PercentEncode(t, ",");
    EXPECT_EQ(encoded.find(','), std::string::npos);
    EXPECT_EQ(encoded.find_first_of("\r\n\t"), std::string::npos);
    EXPECT_TRUE(encoded.empty() || (encoded.front() != ' ' && encoded.back() != ' '));
    EXPECT_EQ(PercentDecode(encoded), t);
  }
  EXPECT_EQ(PercentEncode("  a b ", ""), "%20%20a b%20");
  EXPECT_EQ(PercentEncode("x,y%", ","), "x%2Cy%25");
  // Older texts hold no escapes: a "%" that starts none stays.
  for (const char* old : {"100%", "%zz", "%4", "50% off", "%"}) EXPECT_EQ(PercentDecode(old), old);
}

TEST(NumberLists, TwoDecimalsWhateverTheLocale) {
  EXPECT_EQ(FloatArrayToText(std::vector<double>{0, 1, 2.5, -0.125, 12345.678}, 2),
            "0.00 1.00 2.50 -0.12 12345.68");
  EXPECT_EQ(FloatArrayToText(std::vector<double>{}, 2), "");
  EXPECT_EQ(FloatArrayToText(std::vector<double>{1.5, 2}, 1), "1.5 2.0");
  EXPECT_EQ(TextToFloatArray("0 1.0 2,5 -3,25"), (TFloatA{0, 1, 2.5, -3.25}));
  EXPECT_EQ(TextToFloatArray(""), (TFloatA{0}));
  EXPECT_EQ(TextToFloatArray("1  2"), (TFloatA{1, 0, 2}));  // an empty part reads as 0
  EXPECT_THROW(TextToFloatArray("1 x 2"), ConvertError);
  EXPECT_THROW(TextToFloatArray("1;2"), ConvertError);
}

TEST(TimeRanges, SixFieldsAndNumbersOfFifteenDigits) {
  const TTimeRange r = TextToTimeRange("0;0;5;0;2453969.125;0");
  EXPECT_EQ(r, (TTimeRange{0, 0, 5, 0, 2453969.125, 0}));
  EXPECT_EQ(TimeRangeToText(r), "0;0;5;0;2453969.125;0");
  EXPECT_EQ(TimeRangeToText(TTimeRange{1, 2, 3, -4, 0.1 + 0.2, 2451545.0}), "1;2;3;-4;0.3;2451545");

  struct Case {
    const char* name;
    const char* text;
    TTimeRange expected;
  } const cases[] = {
      {"the key name in the first field",
       "TimeRange=0;0;5;0;2453969.125;0",
       {0, 0, 5, 0, 2453969.125, 0}},
      {"blanks are removed", " 1 ; 2;3 ;4; 2 451 545,5 ; 7", {1, 2, 3, 4, 2451545.5, 7}},
      {"fields that are no numbers", "x;2;;4;y;", {0, 2, 0, 4, 0, 0}},
      {"a byte field out of range", "300;-1;255;2147483648;1;1", {0, 0, 255, 0, 1, 1}},
      {"too few fields", "1;2", {1, 2, 0, 0, 0, 0}},
      {"too many fields", "1;2;3;4;5;6;7", {1, 2, 3, 4, 5, 6}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextToTimeRange(c.text), c.expected);
  }
}

}  // namespace
}  // namespace kes
