#include "core/model/settings/place_text.h"

#include <clocale>
#include <string>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"
#include "core/model/text/utf8.h"

namespace kes {
namespace {

TPlace Read(const std::string& text) {
  TPlace p;
  TextToPlace(text, p);
  return p;
}

TEST(PlaceText, TheDefaultPlace) {
  const TPlace p = Read("New York, New York;40.71417;-74.00000;68;-5");
  EXPECT_EQ(p.Name, "New York, New York");
  EXPECT_DOUBLE_EQ(p.Lat, 40.71417);
  EXPECT_DOUBLE_EQ(p.Lon, -74.0);
  EXPECT_EQ(p.ZoneNo, 68);
  EXPECT_DOUBLE_EQ(p.ZoneHours, -5);
  EXPECT_DOUBLE_EQ(p.DSTHours, 0);
}

TEST(PlaceText, WritesFiveDecimalsAndTrimsTheName) {
  TPlace p;
  p.Name = "  Moscow ";
  p.Lat = 55.75222;
  p.Lon = 37.61556;
  p.ZoneNo = 12;
  p.ZoneHours = 3;
  p.DSTHours = 1;
  p.JD = 2451545;  // neither the moment nor the type are part of the text
  p.DSTType = 2;
  EXPECT_EQ(PlaceToText(p), "Moscow;55.75222;37.61556;12;3.00000;1.00000");
}

TEST(PlaceText, RoundTripOfAwkwardNames) {
  struct Case {
    const char* name;
    const char* stored;  // the name as read back
  } const cases[] = {
      {"Saint-Denis; Réunion", "Saint-Denis; Réunion"},
      {"a;b;c;d;e;f", "a;b;c;d;e;f"},
      {";", ";"},
      {"Санкт-Петербург", "Санкт-Петербург"},
      {"", ""},
      {" padded ", "padded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPlace p;
    p.Name = c.name;
    p.Lat = -33.86785;
    p.Lon = 151.20732;
    p.ZoneNo = -3;
    p.ZoneHours = 10;
    p.DSTHours = 1;
    const TPlace back = Read(PlaceToText(p));
    EXPECT_EQ(back.Name, c.stored);
    EXPECT_DOUBLE_EQ(back.Lat, p.Lat);
    EXPECT_DOUBLE_EQ(back.Lon, p.Lon);
    EXPECT_EQ(back.ZoneNo, p.ZoneNo);
    EXPECT_DOUBLE_EQ(back.ZoneHours, p.ZoneHours);
    EXPECT_DOUBLE_EQ(back.DSTHours, p.DSTHours);
  }
}

TEST(PlaceText, OlderAndShorterTexts) {
  const TPlace comma = Read("Berlin;52,52437;13,41053;20;1;0");  // "," from a German system
  EXPECT_DOUBLE_EQ(comma.Lat, 52.52437);
  EXPECT_DOUBLE_EQ(comma.Lon, 13.41053);

  const TPlace blanks = Read("Nowhere;;;0;;");  // blank numbers are 0
  EXPECT_EQ(blanks.Name, "Nowhere");
  EXPECT_DOUBLE_EQ(blanks.Lat, 0);

  const TPlace four = Read("X;1;2;3");  // no zone hours
  EXPECT_EQ(four.ZoneNo, 3);
  EXPECT_DOUBLE_EQ(four.ZoneHours, 0);
}

TEST(PlaceText, NameIsCutAt255Characters) {
  std::string name;
  for (int i = 0; i < 300; ++i) name += "Ж";
  const TPlace p = Read(name + ";1;2;3;4;5");
  EXPECT_EQ(CodePointCount(p.Name), 255u);
  EXPECT_EQ(p.Name.size(), 510u);  // whole characters, never half of one
}

TEST(PlaceText, BadTextsGiveTypedErrorsAndLeaveThePlace) {
  struct Case {
    const char* name;
    const char* text;
  } const cases[] = {
      {"zone number not an integer", "NY;40.7;-74;6.8;-5;0"},
      {"a \";\" in a name without the daylight-saving hours", "A;B;40.7;-74;68;-5"},
      {"zone number missing", "NY;40.7;-74"},
      {"name only", "NY"},
      {"latitude not a number", "NY;north;-74;68;-5;0"},
      {"daylight-saving hours not a number", "NY;40.7;-74;68;-5;one"},
      {"infinite", "NY;inf;-74;68;-5;0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPlace p;
    p.Name = "kept";
    p.Lat = 1;
    EXPECT_THROW(TextToPlace(c.text, p), ConvertError);
    EXPECT_EQ(p.Name, "kept");
    EXPECT_DOUBLE_EQ(p.Lat, 1);
  }
  TPlace p;
  EXPECT_THROW(TextToPlace("NY;1;2;99999999999;0;0", p), RangeError);
}

TEST(PlaceText, CoordinatesOutsideTheGlobeAreRefused) {
  struct Case {
    const char* name;
    const char* text;
    bool refused;
  } const cases[] = {
      {"north pole", "P;90;0;0;0;0", false},
      {"south pole", "P;-90.00000;0;0;0;0", false},
      {"beyond the north pole", "P;90.00001;0;0;0;0", true},
      {"beyond the south pole", "P;-91;0;0;0;0", true},
      {"a huge latitude", "P;1e300;0;0;0;0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPlace p;
    p.Lat = 1;
    if (c.refused) {
      EXPECT_THROW(TextToPlace(c.text, p), RangeError);
      EXPECT_DOUBLE_EQ(p.Lat, 1);
    } else {
      EXPECT_NO_THROW(TextToPlace(c.text, p));
    }
  }
  for (const char* text : {"P;0;inf;0;0;0", "P;0;nan;0;0;0", "P;0;-inf;0;0;0", "P;0;1e999;0;0;0"}) {
    TPlace p;
    EXPECT_THROW(TextToPlace(text, p), ConvertError) << text;
  }
}

TEST(PlaceText, ANulInANameCutsNothingOff) {
  TPlace p;
  p.Name = std::string("ab\0cd", 5);
  EXPECT_EQ(PlaceToText(p), std::string("ab\0cd", 5) + ";0.00000;0.00000;0;0.00000;0.00000");
}

class CommaLocales : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!std::setlocale(LC_ALL, GetParam())) GTEST_SKIP() << GetParam() << " is not installed";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(CommaLocales, PlacesAreWrittenAndReadWithADot) {
  TPlace p;
  p.Name = "New York, New York";
  p.Lat = 40.71417;
  p.Lon = -74;
  p.ZoneNo = 68;
  p.ZoneHours = -5;
  const std::string text = PlaceToText(p);
  EXPECT_EQ(text, "New York, New York;40.71417;-74.00000;68;-5.00000;0.00000");
  EXPECT_EQ(Read(text), p);
}

std::string LocaleName(const ::testing::TestParamInfo<const char*>& locale) {
  return std::string(locale.param).substr(0, 2);
}

INSTANTIATE_TEST_SUITE_P(Locales, CommaLocales, ::testing::Values("de_DE.UTF-8", "ru_RU.UTF-8"),
                         LocaleName);

}  // namespace
}  // namespace kes
