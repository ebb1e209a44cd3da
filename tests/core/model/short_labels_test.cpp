#include "core/model/names/short_labels.h"

#include <gtest/gtest.h>

#include "core/model/base/errors.h"
#include "core/model/text/language.h"

namespace kes {
namespace {

TEST(HTMLCharSet, CodePageOfTheLanguage) {
  EXPECT_EQ(HTMLCharSet(lngEnglish), " charset= windows-1252");
  EXPECT_EQ(HTMLCharSet(lngRussian), " charset= windows-1251");
  EXPECT_EQ(HTMLCharSet(lngItalian), " charset= windows-1252");
  EXPECT_THROW(HTMLCharSet(5), RangeError);
}

TEST(GetFirstNames, NameRulesAndGenders) {
  struct Case {
    const char* name;
    const char* first;
  } const names[] = {
      {"Curie, Marie", "Curie"},       {"Marie Curie", "Marie"}, {"Cher", "Cher"},
      {"Dupont, Jean Paul", "Dupont"}, {" Leading", ""},         {"", ""},
  };
  for (const auto& n : names) {
    SCOPED_TRACE(n.name);
    TAstroChart a;
    TAstroChart b;
    a.ChartName = n.name;
    a.Gender = 1;
    b.ChartName = "Pierre Curie";
    b.Gender = 2;
    const TFirstNames f = GetFirstNames(a, b);
    EXPECT_EQ(f.First, n.first);
    EXPECT_EQ(f.Second, "Pierre");
  }
  TAstroChart a;
  TAstroChart b;
  a.ChartName = "Ann Lee";
  b.ChartName = "Bob Lee";
  const TFirstNames same = GetFirstNames(a, b);  // equal genders: the second chart wins
  EXPECT_EQ(same.First, "");
  EXPECT_EQ(same.Second, "Bob");
}

TEST(EastWestText, SignOfTheLongitude) {
  EXPECT_EQ(EastWestText(12.5), " (east)");
  EXPECT_EQ(EastWestText(-0.1), " (west)");
  EXPECT_EQ(EastWestText(0.0), "");
  EXPECT_EQ(EastWestText(-0.0), "");
}

}  // namespace
}  // namespace kes
