// The chart arrays of the table reports: defaults that keep what the charts had, the
// objects of the reports, casting with the aspect grids, and the user's aspect switches left
// alone.
#include "present/reports/chart_setup.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/aspects.h"
#include "core/astro/chart/chart_calc.h"
#include "core/model/base/errors.h"
#include "core/model/settings/preferences.h"
#include "tests/core/astro/chart_fixture.h"

namespace kes {
namespace {

class ChartSetupTest : public test::ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    savedHouses_ = Preferences.DefaultHouseSys;
    savedAspOn_ = AspOn;
    savedOrbs_ = CGIOrbs;
    Preferences.DefaultHouseSys = 3;
    for (TFloatA& orbs : CGIOrbs) orbs.assign(22, 6.0);
    block_ = std::make_unique<TAspectBlock>();
    ClearAllGrids(*block_);
  }
  void TearDown() override {
    Preferences.DefaultHouseSys = savedHouses_;
    AspOn = savedAspOn_;
    CGIOrbs = savedOrbs_;
    ChartTest::TearDown();
  }

  // Two charts at Greenwich: 1 January 2000 12:00 UT and a year later.
  TAstroChartA TwoCharts() {
    TAstroChartA charts;
    InitChartArray(charts, 2);
    charts[0].JD = swe_julday(2000, 1, 1, 12, SE_GREG_CAL);
    charts[1].JD = swe_julday(2001, 1, 1, 12, SE_GREG_CAL);
    charts[0].GeoLat = charts[1].GeoLat = 51.48;
    return charts;
  }

  std::unique_ptr<TAspectBlock> block_;

 private:
  uint16_t savedHouses_ = 0;
  std::vector<bool> savedAspOn_;
  std::array<TFloatA, kCGIOrbSetCount> savedOrbs_;
};

TEST_F(ChartSetupTest, TwoNewCharts) {
  TAstroChartA charts;
  InitChartArray(charts, 2);
  ASSERT_EQ(charts.size(), 2u);
  for (const TAstroChart& c : charts) {
    EXPECT_EQ(c.OrbScale, 1.0);
    EXPECT_EQ(c.HouseSystem, 3);
    EXPECT_EQ(c.DisplayWidth, 800);
    EXPECT_EQ(c.Harmonic, 1);
    EXPECT_EQ(c.ObjOn, std::vector<uint8_t>(100, 0));
    EXPECT_EQ(c.ObjShown, std::vector<uint8_t>(100, 0));
  }
}

TEST_F(ChartSetupTest, ALongerArrayIsKeptAndResetWhole) {
  TAstroChartA charts(3);
  for (TAstroChart& c : charts) {
    c.Harmonic = 5;
    c.Equatorial = 1;
    c.ChartKind = 7;
    c.OrbScale = 2.5;
    c.ObjOn.assign(20, 0);
    c.ObjOn[4] = 1;
  }
  InitChartArray(charts, 1);
  ASSERT_EQ(charts.size(), 3u);
  for (const TAstroChart& c : charts) {
    EXPECT_EQ(c.Harmonic, 1);
    EXPECT_EQ(c.Equatorial, 0);
    EXPECT_EQ(c.ChartKind, 0);
    EXPECT_EQ(c.OrbScale, 1.0);
    ASSERT_EQ(c.ObjOn.size(), 100u);
    EXPECT_EQ(c.ObjOn[4], 1) << "an entry that existed keeps its value";
    EXPECT_EQ(c.ObjOn[50], 0);
  }
}

TEST_F(ChartSetupTest, AHouseSystemBeyondAByteIsARangeError) {
  Preferences.DefaultHouseSys = 300;
  TAstroChartA charts;
  EXPECT_THROW(InitChartArray(charts, 1), RangeError);
}

TEST_F(ChartSetupTest, CastsTheReportObjectsAndLeavesTheAspectSwitches) {
  AspOn.assign(22, false);
  AspOn[9] = AspOn[14] = true;
  const std::vector<bool> before = AspOn;
  TAstroChartA charts = TwoCharts();
  EXPECT_EQ(CastReportCharts(charts, *block_, 0, 2), "");
  EXPECT_EQ(AspOn, before) << "the user's aspect switches are not the reports'";
  for (const TAstroChart& c : charts) {
    for (int i = 0; i < 100; ++i) {
      EXPECT_EQ(c.ObjOn[i] != 0, (i >= 1 && i <= 32) || i == 70) << i;
      EXPECT_EQ(c.ObjShown[i] != 0, (i >= 1 && i <= 10) || i == 16 || i == 17 || i == 70) << i;
    }
  }
  // The Sun against libswe: 280.37 degrees at noon of 1 January 2000.
  double x[6] = {};
  char err[AS_MAXCH] = "";
  ASSERT_GE(swe_calc_ut(charts[0].JD, SE_SUN, SEFLG_SWIEPH, x, err), 0) << err;
  EXPECT_NEAR(charts[0].ObjLon[1], x[0], 1e-4);
  // Grid 2 holds the aspects between the charts: the two Suns a year apart stand 0.25
  // degrees apart, a conjunction within the orb of 6.
  const AspectCell suns = block_->Grids[2].Cell(1, 1);
  EXPECT_NEAR(suns.Separation, ArcDistance(charts[0].ObjLon[1], charts[1].ObjLon[1]), 1e-9);
  EXPECT_EQ(suns.Kind, 0);
}

TEST_F(ChartSetupTest, OnlyTheLastFailureIsKeptAndTheGridsStay) {
  TAstroChartA charts = TwoCharts();
  charts[0].ObjOn.clear();  // nothing to cast
  charts[1].JD = std::nan("");
  TAstroChart alone = charts[1];
  alone.ObjOn.assign(100, 1);
  const std::string second = CalcChart(alone);
  ASSERT_NE(second, "");
  EXPECT_EQ(CastReportCharts(charts, *block_, 0, 0), second + "<br>");
  EXPECT_EQ(block_->Grids[0].Cell(1, 2).Separation, kNoSeparation);
}

TEST_F(ChartSetupTest, BadListsAreRangeErrorsBeforeAnyCast) {
  TAstroChartA charts = TwoCharts();
  EXPECT_THROW(CastReportCharts(charts, *block_, 0, 3), RangeError);
  TAstroChartA five(5);
  InitChartArray(five, 5);
  EXPECT_THROW(CastReportCharts(five, *block_, 0, 0), RangeError);
  EXPECT_EQ(charts[0].ObjLon[1], 0) << "nothing was cast";
  EXPECT_EQ(five[0].ObjOn[1], 0);
}

}  // namespace
}  // namespace kes
