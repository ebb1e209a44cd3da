// The view's charts of a work entry and their preparation for the table views: the checks of
// a group's rings, and the switches taken from the program's settings without changing the
// user's own object lists.
#include "app/view_charts.h"

#include <gtest/gtest.h>

#include "core/astro/ephemeris/library_positions.h"
#include "core/model/base/errors.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "core/model/stored/astro_chart_static.h"
#include "tests/support/stored_entry.h"

namespace kes {
namespace {

class ViewChartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPrefs_ = Preferences;
    savedAttributes_ = ChartTypeAttributes;
    savedSatel_ = ShowSatel;
    savedEclipse_ = ShowPrenatEcl;
    WorkList.clear();
    TChartTypeAttributes& natal = ChartTypeAttributes[0][ckNatal];
    natal.PlanetOn.fill(false);
    natal.PlanetVis.fill(false);
    for (int i = obSun; i <= obCusp12; ++i) natal.PlanetOn[i] = natal.PlanetVis[i] = true;
  }
  void TearDown() override {
    Preferences = savedPrefs_;
    ChartTypeAttributes = savedAttributes_;
    ShowSatel = savedSatel_;
    ShowPrenatEcl = savedEclipse_;
    WorkList.clear();
  }

  TPreferences savedPrefs_;
  TChartTypeRings savedAttributes_;
  bool savedSatel_ = false;
  bool savedEclipse_ = false;
};

TEST_F(ViewChartsTest, AGroupWhoseRingsAreNotSoundIsRefusedAndTheChartsStay) {
  WorkList.push_back(test::StoredEntry("A", 2451545.0));
  WorkList.push_back(test::StoredEntry("B", 2451600.0));
  TAstroChartStatic group = test::StoredEntry("A+B", 2451545.0);
  group.GroupFlag = 1;
  group.RingCount = 2;
  group.RingMembers[0] = 0;
  group.RingMembers[1] = 1;
  group.ChartStyle = 1;
  WorkList.push_back(group);

  TAstroChartA charts;
  ViewChartsOfEntry(2, charts);
  ASSERT_EQ(charts.size(), 2u);
  EXPECT_EQ(charts[1].JD, 2451600.0);
  EXPECT_EQ(charts[0].ChartStyle, 1) << "a bi-wheel takes the group's style";

  const struct {
    const char* name;
    uint8_t ring0, ring1, rings;
  } broken[] = {{"ring beyond the list", 0, 9, 2},
                {"the group itself as a ring", 0, 2, 2},
                {"no rings", 0, 1, 0}};
  for (const auto& b : broken) {
    SCOPED_TRACE(b.name);
    WorkList[2].RingMembers[0] = b.ring0;
    WorkList[2].RingMembers[1] = b.ring1;
    WorkList[2].RingCount = b.rings;
    charts.assign(1, TAstroChart{});
    charts[0].ChartName = "kept";
    EXPECT_THROW(ViewChartsOfEntry(2, charts), RangeError);
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0].ChartName, "kept");
  }
  EXPECT_THROW(ViewChartsOfEntry(3, charts), RangeError) << "an index beyond the list";
}

TEST_F(ViewChartsTest, TheTableChartsTakeTheSettingsButNotTheUsersLists) {
  const TChartTypeAttributes before = ChartTypeAttributes[0][ckNatal];
  const struct {
    const char* name;
    uint8_t centre;
    bool satellites;
    bool eclipse;
    int moonOn;   // an object expected on
    int moonOff;  // and one expected off
  } cases[] = {{"geocentric, plain", 0, false, false, -1, -1},
               {"Jupiter-centred with its moons", 6, true, false, 43, 41},
               {"Neptune-centred with Triton", 9, true, true, 63, 58}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Preferences.DefaultObjCenter = c.centre;
    Preferences.DefaultHouseSys = 2;
    ShowSatel = c.satellites;
    ShowPrenatEcl = c.eclipse;
    TAstroChart chart;
    chart.HouseSystem = 5;  // the house system the chart's wheel is drawn with
    PrepareTableChart(chart, 2451545.0, 2451600.0, 1280);
    EXPECT_EQ(chart.JD, 2451545.0);
    EXPECT_EQ(chart.TargetJD, 2451600.0);
    EXPECT_EQ(double{chart.Ayanamsa.JD}, 2451545.0);  // packed: by value
    EXPECT_EQ(chart.DisplayWidth, 1280);
    EXPECT_EQ(chart.HouseSystem, c.centre == 0 ? 5 : 13) << "not the default of new charts";
    EXPECT_EQ(chart.ObjShown[obSun] != 0, c.centre == 0);
    EXPECT_EQ(chart.ObjShown[obCusp1] != 0, c.centre == 0);
    EXPECT_EQ(chart.ObjOn[obSun], 1) << "hidden, still computed";
    EXPECT_EQ((chart.CalcFlags & cfSatellites) != 0, c.satellites);
    if (c.moonOn >= 0) {
      EXPECT_EQ(chart.ObjOn[c.moonOn], 1);
    }
    if (c.moonOff >= 0) {
      EXPECT_EQ(chart.ObjOn[c.moonOff], 0);
    }
    EXPECT_EQ(chart.ObjOn[71], c.eclipse ? 1 : 0);
    EXPECT_EQ(ChartTypeAttributes[0][ckNatal], before) << "the user's natal lists are untouched";
  }
}

// The Moon through the houses of a transit, progression and natal tri-wheel (outer to inner)
// lists the natal ring, in the houses its ring is drawn with; a view without a natal chart
// lists its first.
TEST_F(ViewChartsTest, TheHousesOfATableViewAreTheNatalRingsAsDrawn) {
  const uint8_t kinds[] = {ckTransit, ckProgDayYear, ckNatal};
  const char* names[] = {"Paris:Transit", "Paris:P.day/year", "Paris:Natal"};
  for (int r = 0; r < 3; ++r) {
    TAstroChartStatic e = test::StoredEntry(names[r], 2451545.0 + r);
    e.ChartKind = kinds[r];
    e.HouseSystem = hsPlacidus;
    e.MemberOfGroup = 3;
    WorkList.push_back(e);
  }
  TAstroChartStatic group = test::StoredEntry("Paris:T+P+N", 2451547.0);
  group.GroupFlag = 1;
  group.RingCount = 3;
  for (uint8_t r = 0; r < 3; ++r) group.RingMembers[r] = r;
  WorkList.push_back(group);
  Preferences.DefaultObjCenter = 0;
  Preferences.DefaultHouseSys = hsKoch;

  TAstroChartA charts;
  ViewChartsOfEntry(3, charts);
  ASSERT_EQ(charts.size(), 3u);
  const size_t natal = NatalChartIndex(charts);
  ASSERT_EQ(natal, 2u);
  PrepareTableChart(charts[natal], charts[natal].JD, charts[natal].TargetJD, 800);
  EXPECT_EQ(charts[natal].ChartName, "Paris:Natal");
  EXPECT_EQ(charts[natal].HouseSystem, hsPlacidus);

  ViewChartsOfEntry(0, charts);
  EXPECT_EQ(NatalChartIndex(charts), 0u) << "a transit alone";
}

TEST_F(ViewChartsTest, ChironIsOffWhereLibsweRefusesIt) {
  ChartTypeAttributes[0][ckNatal].PlanetOn[obChiron] = true;
  ChartTypeAttributes[0][ckNatal].PlanetVis[obChiron] = true;
  const struct {
    const char* name;
    double jd;
    bool on;
  } cases[] = {{"year 2000", 2451545.0, true},
               {"a day before libswe's first", kChironFirstJD - 1, false},
               {"libswe's last day itself", kChironLastJD, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TAstroChart chart;
    PrepareTableChart(chart, c.jd, c.jd, 800);
    EXPECT_EQ(chart.ObjOn[obChiron] != 0, c.on);
    EXPECT_EQ(chart.ObjShown[obChiron] != 0, c.on);
  }
}

// The wheel's charts show the natal type's visible list (the Preferences' "Visible planets"),
// whatever their entries stored; objects outside the list keep the chart's own flags.
TEST_F(ViewChartsTest, TheWheelChartsShowTheNatalVisibleList) {
  TObjectArray<bool>& visible = ChartTypeAttributes[0][ckNatal].PlanetVis;
  visible.fill(false);
  for (int i = obSun; i <= obSaturn; ++i) visible[i] = true;  // "Sun-Saturn"
  visible[obLilith] = true;
  TAstroChartStatic entry = test::StoredEntry("Ann", 2451545.0);
  for (int i = obSun; i <= obSouthNode; ++i) entry.ObjOn[i] = entry.ObjShown[i] = 1;
  entry.ObjOn[obLilith] = 1;
  entry.ObjOn[41] = entry.ObjShown[41] = 1;  // Phobos, a moon of the satellites' switch
  WorkList.push_back(entry);

  TAstroChartA charts;
  ViewChartsOfEntry(0, charts);
  TakeWheelVisibleList(charts[0]);
  for (int i = 0; i < kObjectCount; ++i) {
    const bool shown = (i >= obSun && i <= obSaturn) || i == obLilith || i == 41;
    EXPECT_EQ(charts[0].ObjShown[i] != 0, shown) << i;
  }
  // Centred on a planet: no Sun, Moon, nodes, points nor cusps.
  charts[0].Centre = 5;
  visible[obAsc] = visible[obNorthNode] = true;
  TakeWheelVisibleList(charts[0]);
  for (const int i : {int{obSun}, int{obMoon}, int{obNorthNode}, int{obAsc}}) {
    EXPECT_EQ(charts[0].ObjShown[i], 0) << i;
  }
  EXPECT_EQ(charts[0].ObjShown[obMars], 1);
}

// Visible bodies the cast did not compute (the asteroids without their file, a body the
// library refused) are not shown: nothing is drawn at a position not computed. The message
// names them and why; Chiron before the library's range goes without a word.
TEST_F(ViewChartsTest, BodiesNotComputedAreLeftOutWithOneMessage) {
  TObjectArray<bool>& visible = ChartTypeAttributes[0][ckNatal].PlanetVis;
  visible.fill(false);
  for (int i = obSun; i <= obVesta; ++i) visible[i] = true;
  TAstroChartA charts(2);
  for (TAstroChart& c : charts) {
    c.ObjOn.assign(kObjectCount, 0);
    for (int i = obSun; i <= obPluto; ++i) c.ObjOn[i] = 1;
  }
  charts[0].JD = 2451545.0;
  charts[1].JD = kChironFirstJD - 1;
  const std::vector<std::vector<int>> left = {TakeWheelVisibleList(charts[0]),
                                              TakeWheelVisibleList(charts[1])};
  for (const TAstroChart& c : charts) {
    for (int i = obSun; i <= obVesta; ++i) EXPECT_EQ(c.ObjShown[i] != 0, i <= obPluto) << i;
  }
  EXPECT_EQ(left[0], std::vector<int>({obChiron, obCeres, obPallas, obJuno, obVesta}));
  EXPECT_EQ(left[1], std::vector<int>({obCeres, obPallas, obJuno, obVesta}));
  const QString text = LeftOutBodiesText(charts, left);
  EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1) << text.toStdString();
  EXPECT_TRUE(text.startsWith(
      QStringLiteral("Left out of the wheel, its grids and aspects: Chiron, Ceres, Pallas, "
                     "Juno, Vesta (")))
      << text.toStdString();
  EXPECT_EQ(LeftOutBodiesText(charts, {{}, {}}), QString());
}

// A visible object the entry does not compute is switched on and the entry cast again, once;
// one the library cannot give at the entry's moment stays off, and no build casts it again.
TEST_F(ViewChartsTest, VisibleObjectsAreComputedWhereTheLibraryGivesThem) {
  TObjectArray<bool>& visible = ChartTypeAttributes[0][ckNatal].PlanetVis;
  visible.fill(false);
  visible[obSun] = visible[obLilith] = visible[obChiron] = true;
  TAstroChartStatic entry = test::StoredEntry("Ann", 2451545.0);
  entry.ObjOn[obSun] = 1;
  WorkList.push_back(entry);
  TAstroChartStatic early = test::StoredEntry("Early", kChironFirstJD - 1);
  early.ObjOn[obSun] = early.ObjOn[obLilith] = 1;
  WorkList.push_back(early);

  EXPECT_TRUE(SwitchOnVisibleObjects(0));
  EXPECT_EQ(WorkList[0].ObjOn[obLilith], 1);
  EXPECT_EQ(WorkList[0].ObjOn[obChiron], 1);
  EXPECT_EQ(WorkList[0].Calculated, 0);
  WorkList[0].Calculated = 1;
  EXPECT_FALSE(SwitchOnVisibleObjects(0)) << "nothing left to switch on";
  EXPECT_EQ(WorkList[0].Calculated, 1);

  EXPECT_FALSE(SwitchOnVisibleObjects(1)) << "Chiron before libswe's range";
  EXPECT_EQ(WorkList[1].ObjOn[obChiron], 0);
  EXPECT_EQ(WorkList[1].Calculated, 1);
}

}  // namespace
}  // namespace kes
