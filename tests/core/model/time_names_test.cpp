#include "core/model/names/time_names.h"

#include <gtest/gtest.h>

namespace kes {
namespace {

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
