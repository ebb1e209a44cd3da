// The defaults of a fresh chart, and its moment on computers in zones around the world.
#include "core/astro/chart/default_chart.h"

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "core/astro/time/calendar.h"
#include "core/model/base/clock.h"
#include "core/model/base/errors.h"
#include "core/model/chart/objects.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/time_zone_info.h"
#include "tests/support/scoped_env.h"

namespace kes {
namespace {

class DefaultChart : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = std::make_unique<TPreferences>(Preferences); }
  void TearDown() override {
    Preferences = *saved_;
    TimeZoneInfo = {};
  }

 private:
  std::unique_ptr<TPreferences> saved_;
};

TEST_F(DefaultChart, FreshChartHasTheSwitchesObjectsAndPlaceOfANewChart) {
  Preferences.DefaultHouseSys = 5;
  Preferences.GraphicEphemeris.ColorPaletteIndex = 2;
  auto chart = std::make_unique<TAstroChart>();
  chart->CalcFlags = 8;
  chart->Harmonic = 9;
  chart->Equatorial = chart->Centre = chart->Uranian = 1;
  chart->TrueNode = 0;
  chart->ChartKind = ckTransit;
  chart->ObjOn.assign(3, 1);  // too short, and shared with nothing afterwards
  chart->Ayanamsa.Mode = 5;
  SetDefaultChart(*chart, lngRussian);
  EXPECT_EQ(chart->HouseSystem, 5);
  EXPECT_EQ(chart->Palette, 2);
  EXPECT_EQ(chart->CalcFlags, 8);
  EXPECT_EQ(chart->Harmonic, 1);
  EXPECT_EQ(chart->ChartKind, ckNatal);
  EXPECT_EQ(chart->Equatorial, 0);
  EXPECT_EQ(chart->Centre, 0);
  EXPECT_EQ(chart->Uranian, 0);
  EXPECT_EQ(chart->TrueNode, 1);
  EXPECT_EQ(chart->ChartName, "Chart");
  EXPECT_EQ(chart->PlaceName, "Place");
  EXPECT_EQ(chart->GeoLat, 0);
  EXPECT_EQ(chart->GeoLon, 0);
  EXPECT_EQ(chart->ZoneHours, 0);
  EXPECT_EQ(+chart->Ayanamsa.Mode, 0);
  EXPECT_EQ(+chart->Ayanamsa.JD, chart->JD);
  ASSERT_EQ(chart->ObjOn.size(), 100u);
  EXPECT_EQ(chart->ObjShown, chart->ObjOn);
  for (int i = 0; i < kObjectCount; ++i) {
    EXPECT_EQ(chart->ObjOn[i], i >= obSun && i <= obAsc) << i;
  }
}

// The moment is the clock's UT in every zone; the default place (0 N 0 E) keeps no summer
// time, whatever the computer's zone does in January or July.
TEST_F(DefaultChart, MomentIsTheClocksUniversalTimeInEveryZone) {
  const char* const zones[] = {"America/New_York", "Europe/London", "Europe/Moscow",
                               "Asia/Kolkata",     "UTC",           "Australia/Lord_Howe"};
  using std::chrono::sys_days;
  for (const char* zone : zones) {
    for (const int month : {1, 7}) {
      SCOPED_TRACE(std::string(zone) + " month " + std::to_string(month));
      test::ScopedTZ tz(zone);
      const auto noon = sys_days{std::chrono::year{2024} / month / 15} + std::chrono::hours{12};
      TFixedClock clock(noon);
      LoadTimeZoneInfo();
      auto chart = std::make_unique<TAstroChart>();
      SetDefaultChart(*chart, lngEnglish);
      EXPECT_NEAR(chart->JD, JulDay(15, month, 2024, 12), 1e-9);
      EXPECT_EQ(chart->DSTHours, 0);
      EXPECT_EQ(chart->ZoneHours, 0);
    }
  }
}

TEST_F(DefaultChart, LanguageOrHouseSystemOutsideTheirTablesIsAnError) {
  auto chart = std::make_unique<TAstroChart>();
  EXPECT_THROW(SetDefaultChart(*chart, 5), RangeError);
  Preferences.DefaultHouseSys = 14;
  EXPECT_THROW(SetDefaultChart(*chart, lngEnglish), RangeError);
}

}  // namespace
}  // namespace kes
