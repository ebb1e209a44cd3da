#include "core/model/time_names.h"

#include <gtest/gtest.h>

namespace kes {
namespace {

TEST(TimeNames, BlocksPerLanguage) {
  struct Case {
    const char* name;
    const TNameTable& table;
    size_t count;
    size_t blocks;
  } const cases[] = {
      {"weekdays", WeekdayNames, 7, 3},
      {"weekday abbreviations", WeekdayAbbrevs, 7, 3},
      {"months", MonthNames, 12, 3},
      {"genitive months", MonthNamesGenitive, 12, 3},
      {"month abbreviations", MonthAbbrevs, 12, 3},
      {"time steps", TimeStepNames, 13, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.table.Count(), c.count);
    EXPECT_EQ(c.table.Blocks(), c.blocks);
    EXPECT_THROW(c.table.Name(static_cast<long long>(c.count), lngEnglish), RangeError);
    EXPECT_THROW(c.table.Name(-1, lngEnglish), RangeError);
  }
}

TEST(TimeNames, TextsOfEachLanguage) {
  EXPECT_EQ(WeekdayNames.Name(0, lngEnglish), "Monday");
  EXPECT_EQ(WeekdayNames.Name(6, lngFrench), "dimanche");
  EXPECT_EQ(WeekdayAbbrevs.Name(6, lngRussian), "Вс");
  EXPECT_EQ(MonthNames.Name(1, lngFrench), "fevrier");
  EXPECT_EQ(MonthNames.Name(2, lngRussian), "Март");
  EXPECT_EQ(MonthNamesGenitive.Name(2, lngRussian), "марта");
  EXPECT_EQ(MonthNamesGenitive.Name(2, lngEnglish), "March");
  EXPECT_EQ(MonthNamesGenitive.Name(7, lngFrench), "aout");
  EXPECT_EQ(MonthAbbrevs.Name(11, lngEnglish), "Dec");
  EXPECT_EQ(MonthAbbrevs.Name(1, lngFrench), "fev");
  // German and Italian have no names of their own.
  EXPECT_EQ(MonthNames.Name(0, lngGerman), "January");
  EXPECT_EQ(WeekdayNames.Name(0, lngItalian), "Monday");
}

TEST(TimeNames, TimeStepsRepeatEnglishForLanguagesTwoToFour) {
  EXPECT_EQ(TimeStepNames.Name(0, lngEnglish), "01 sec");
  EXPECT_EQ(TimeStepNames.Name(10, lngEnglish), "06 month");
  EXPECT_EQ(TimeStepNames.Name(12, lngEnglish), "10 year");
  EXPECT_EQ(TimeStepNames.Name(12, lngRussian), "10 лет");
  for (int lang : {lngFrench, lngGerman, lngItalian}) {
    for (int i = 0; i < kTimeStepCount; ++i) {
      EXPECT_EQ(TimeStepNames.Name(i, lang), TimeStepNames.Name(i, lngEnglish)) << lang << " " << i;
    }
  }
}

}  // namespace
}  // namespace kes
