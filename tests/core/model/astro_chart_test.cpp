#include "core/model/chart/astro_chart.h"

#include <gtest/gtest.h>

namespace kes {
namespace {

TEST(AstroChart, SwitchesBeyondAShortArrayAreOff) {
  TAstroChart chart;
  chart.ObjOn = {1, 0, 1};
  EXPECT_TRUE(IsObjOn(chart, 0));
  EXPECT_FALSE(IsObjOn(chart, 1));
  EXPECT_TRUE(IsObjOn(chart, 2));
  EXPECT_FALSE(IsObjOn(chart, 3));
  EXPECT_FALSE(IsObjOn(chart, 99));
  EXPECT_FALSE(IsObjOn(chart, -1));
  EXPECT_FALSE(IsObjShown(chart, 0));
}

TEST(AstroChart, CopiesOwnTheirSwitches) {
  TAstroChart a;
  a.ObjOn.assign(kObjectCount, 1);
  TAstroChart b = a;
  b.ObjOn[5] = 0;
  EXPECT_TRUE(IsObjOn(a, 5));
  EXPECT_FALSE(IsObjOn(b, 5));
}

TEST(AstroChart, SwitchFieldsOutOfRangeAreReported) {
  EXPECT_EQ(CheckChartSwitches(TAstroChart{}), "");

  struct Case {
    const char* field;
    void (*spoil)(TAstroChart&);
  } const cases[] = {
      {"HouseSystem", [](TAstroChart& c) { c.HouseSystem = 14; }},
      {"ChartKind", [](TAstroChart& c) { c.ChartKind = 9; }},
      {"MCMethod", [](TAstroChart& c) { c.MCMethod = 4; }},
      {"Palette", [](TAstroChart& c) { c.Palette = 4; }},
      {"ChartStyle", [](TAstroChart& c) { c.ChartStyle = 4; }},
      {"Centre", [](TAstroChart& c) { c.Centre = 2; }},
      {"Harmonic", [](TAstroChart& c) { c.Harmonic = 0; }},
      {"AspectFilter", [](TAstroChart& c) { c.AspectFilter = 3; }},
      {"Ayanamsa.Mode", [](TAstroChart& c) { c.Ayanamsa.Mode = 23; }},
      {"ObjHouse", [](TAstroChart& c) { c.ObjHouse[99] = 13; }},
      {"ObjSign", [](TAstroChart& c) { c.ObjSign[0] = 200; }},
  };
  for (const auto& c : cases) {
    TAstroChart chart;
    c.spoil(chart);
    const std::string m = CheckChartSwitches(chart);
    EXPECT_NE(m.find(c.field), std::string::npos) << c.field << ": " << m;
  }

  // Modes below 1 are the tropical zodiac, as the library takes them.
  for (const int32_t mode : {-5, -1, 22}) {
    TAstroChart chart;
    chart.Ayanamsa.Mode = mode;
    EXPECT_EQ(CheckChartSwitches(chart), "") << "mode " << mode;
  }
}

TEST(AstroChart, ObjectNumbering) {
  EXPECT_EQ(CuspObject(1), obAsc);
  EXPECT_EQ(CuspObject(4), obIC);
  EXPECT_EQ(CuspObject(7), obDsc);
  EXPECT_EQ(CuspObject(10), obMC);
  EXPECT_EQ(CuspObject(12), obCusp12);
  EXPECT_EQ(obCharon - obPhobos + 1, 25);  // satellites of the planets
  EXPECT_EQ(obLastStar - obFirstStar + 1, 16);
}

}  // namespace
}  // namespace kes
