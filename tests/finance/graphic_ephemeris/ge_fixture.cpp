#include "tests/finance/graphic_ephemeris/ge_fixture.h"

#include <QFontDatabase>

#include <swephexp.h>

#include "core/astro/chart/chart_calc.h"
#include "core/astro/chart/chart_steps.h"
#include "core/astro/time/calendar.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/settings/star.h"
#include "core/model/state/credit_line.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/state/folders.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/store/bradley_profile.h"
#include "core/store/color_file.h"
#include "core/store/ge_template.h"
#include "core/store/ini_file.h"
#include "core/store/preference_keys.h"
#include "core/ui/astro_fonts.h"
#include "finance/graphic_ephemeris/ge_services.h"
#include "tests/support/test_paths.h"

namespace kes::test {
namespace {

TOtherGraphStyles& LoadedOtherGraphs() {
  static TOtherGraphStyles styles{};
  return styles;
}

}  // namespace

double JD(int year, int month, int day, double hours) {
  return JulDayGregorian(day, month, year, hours);
}

TGraphicEphemeris DefaultGE(double start, int days) {
  TGraphicEphemeris ge;
  TStars stars;
  const TIniFile empty;
  EXPECT_EQ(LoadGEPrefs(empty, {ge, ChartTypeAttributes[1], stars}), "");
  ge.OtherGraphStyles = LoadedOtherGraphs();
  ge.TimeRange = {};
  ge.TimeRange.StartJD = start;
  if (days <= 255) {
    ge.TimeRange.Days = static_cast<uint8_t>(days);
  } else {
    ge.TimeRange.Years = days / 365;
    ge.TimeRange.EndJD = start + days;
  }
  ge.ChartTypeOn.assign(kChartKindCount, false);
  ge.ChartTypeOn[ckTransit] = true;
  ge.DataType = 1;
  ge.HarmInd = 0;
  ge.NatPlace = {};
  ge.NatPlace.Name = "Greenwich";
  ge.NatPlace.Lat = 51.4769;
  ge.NatPlace.Lon = 0;
  ge.NatPlace.ZoneNo = 1;
  ShowObjects(ckTransit, {obSun, obMoon, obMercury, obVenus, obMars, obJupiter, obSaturn});
  return ge;
}

void ShowObjects(int chartType, std::initializer_list<int> objects) {
  auto& vis = ChartTypeAttributes[1][chartType].PlanetVis;
  vis.fill(false);
  for (const int obj : objects) vis[obj] = true;
}

TAstroChart NatalChart(double jd) {
  TAstroChart c;
  c.ChartName = "Anna";
  c.PlaceName = "Berlin";
  c.JD = jd;
  c.ZoneHours = 1;
  c.GeoLat = 52.52;
  c.GeoLon = 13.405;
  c.ObjOn.assign(kObjectCount, 0);
  for (int i = obSun; i <= obPluto; ++i) c.ObjOn[i] = 1;
  c.ObjOn[obNorthNode] = 1;
  c.ObjShown = c.ObjOn;
  EXPECT_EQ(CalcChart(c), "");
  return c;
}

std::unique_ptr<TAstroGraph> MakeGraph(ICanvas& canvas, const TGraphicEphemeris& ge, TAxes& axes) {
  auto graph = std::make_unique<TAstroGraph>();
  graph->GE = ge;
  graph->Area = {0, 0, 800, 600};
  axes.X.Size = 800;
  axes.Y.Size = 600;
  graph->InitGraph(canvas, axes);
  return graph;
}

TSwePosition SwePosition(double jd, int body, int flags) {
  double x[6] = {};
  char serr[AS_MAXCH] = "";
  EXPECT_GE(swe_calc_ut(jd, body, flags, x, serr), 0) << serr;
  return {x[0], x[1], x[3], x[4]};
}

struct GETest::TSaved {
  TPreferences Prefs = Preferences;
  TColorSets Colors = ColorSets;
  TChartTypeRings Types = ChartTypeAttributes;
  TStars StarList = Stars;
  uint8_t Language = Lng;
  uint8_t Mode = EphemerisMode;
  uint8_t ModeInUse = EphemerisModeInUse;
  TGEServices Services = GEServices;
  TAstroChartAA Rows = GEChartRows;
  TAstroChart Current = CurrentChart;
  std::string Credit = CreditLine;
  TPrinterPreferences Printer = PrinterPrefs;
  TChartSteps Steps = ChartSteps;
  std::string Geo = GeoDir;
  std::string Eph = EphDir;
};

void GETest::SetUp() {
  saved_ = std::make_shared<TSaved>();
  ApplyPreferenceDefaults(Preferences);
  ApplyDefaults(BradleyKeys(Preferences.Bradley));
  Lng = lngEnglish;
  EphemerisMode = EphemerisModeInUse = emExternal;
  ChartSteps = {};
  Stars.clear();
  GEServices = {};
  GEChartRows.clear();
  CurrentChart = {};
  CreditLine = "Kestrion";
  PrinterPrefs = {};
  const std::string sys = (BaseDir() / "SYS").string() + "/";
  ASSERT_EQ(
      LoadColorSets(sys + "COLOR.INI", ColorSets, 0, 2, ChartTypeAttributes, LoadedOtherGraphs()),
      "");
  if (!QFontDatabase::families().contains("Kestrion")) {
    const TIniFile empty;
    ASSERT_TRUE(LoadAstroFonts(Preferences.Fonts, empty, sys).empty());
  }
}

void GETest::TearDown() {
  Preferences = saved_->Prefs;
  ColorSets = saved_->Colors;
  ChartTypeAttributes = saved_->Types;
  Stars = saved_->StarList;
  Lng = saved_->Language;
  EphemerisMode = saved_->Mode;
  EphemerisModeInUse = saved_->ModeInUse;
  GEServices = saved_->Services;
  GEChartRows = saved_->Rows;
  CurrentChart = saved_->Current;
  CreditLine = saved_->Credit;
  PrinterPrefs = saved_->Printer;
  ChartSteps = saved_->Steps;
  GeoDir = saved_->Geo;
  EphDir = saved_->Eph;
}

}  // namespace kes::test
