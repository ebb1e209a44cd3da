/*
 * Provides what the wheel tests need: sample chart requests, cast charts built from them, an
 * aspect block with default orbs, and bare charts whose objects are placed by hand. CastChart
 * converts the local clock to UT and calls CalcChart, while BareChart lays twelve 30-degree cusps
 * and leaves placement to Place, which derives sign, degree and house from the cusps. WheelTest
 * snapshots the global state the painter reads into TSaved in SetUp, overwrites it with
 * fresh-installation defaults, and copies the snapshot back in TearDown.
 */
#include "tests/present/wheel/wheel_fixture.h"

#include <QFontDatabase>
#include <QStringList>

#include "core/astro/chart/aspects.h"
#include "core/astro/chart/chart_calc.h"
#include "core/astro/chart/chart_steps.h"
#include "core/astro/time/calendar.h"
#include "core/model/names/object_tables.h"
#include "core/model/state/credit_line.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/text/language.h"
#include "core/store/color_file.h"
#include "core/store/ini_file.h"
#include "core/store/preference_keys.h"
#include "core/ui/astro_fonts.h"
#include "present/wheel/wheel_context.h"
#include "tests/support/test_paths.h"

namespace kes::test {

TSampleChart NatalSample() {
  return {"Anna Weber", "Berlin", 1990, 6, 15, 14.5, 1, 1, 52.52, 13.405, ckNatal};
}
TSampleChart TransitSample() {
  return {"Transits", "London", 2024, 4, 8, 18 + 17 / 60.0, 0, 1, 51.5072, -0.1276, ckTransit};
}
TSampleChart ThirdSample() {
  return {"Moon landing", "New York", 1969,   7, 20, 16 + 17 / 60.0, -5, 1,
          40.7128,        -74.006,    ckNatal};
}
TSampleChart FourthSample() {
  return {"Millennium", "Sydney", 2000, 1, 1, 0, 10, 1, -33.8688, 151.2093, ckNatal};
}

QString Glyph(int obj) {
  return GlyphText(ObjectGlyphs[obj]);
}

TAstroChart CastChart(const TSampleChart& s) {
  TAstroChart c;
  c.ChartName = s.Name;
  c.PlaceName = s.Place;
  c.ZoneHours = s.Zone;
  c.DSTHours = s.DST;
  // Zone and DST are subtracted to get UT hours: the Berlin sample's 14.5 - 1 - 1 = 12.5.
  c.JD = JulDayGregorian(s.Day, s.Month, s.Year, s.Hours - s.Zone - s.DST);
  c.GeoLat = s.Lat;
  c.GeoLon = s.Lon;
  c.ChartKind = s.Kind;
  c.HouseSystem = hsPlacidus;
  c.Palette = 1;
  c.ObjOn.assign(kObjectCount, 0);
  c.ObjShown.assign(kObjectCount, 0);
  for (int i = obSun; i <= obCusp12; ++i) c.ObjOn[i] = 1;
  c.ObjOn[obLilith] = 1;
  for (int i = obSun; i <= obFortune; ++i) c.ObjShown[i] = 1;
  c.ObjShown[obAsc] = c.ObjShown[obMC] = c.ObjShown[obLilith] = 1;
  const std::string err = CalcChart(c);
  // EXPECT rather than ASSERT, so a failed cast still returns the chart and the test goes on.
  EXPECT_EQ(err, "") << s.Name;
  return c;
}

std::unique_ptr<TAspectBlock> CastAspects(const TAstroChartA& charts) {
  auto block = std::make_unique<TAspectBlock>();
  TOrbTable orbs;
  for (int state = 0; state < kOrbStateCount; ++state) {
    for (int k = 0; k < kAspectCount; ++k) {
      for (int i = 0; i < kAspectObjectCount; ++i) {
        // Every orb state and object pair gets the aspect's value from the first default row, so
        // orbs vary only by aspect.
        for (int j = 0; j < kAspectObjectCount; ++j) orbs.At(state, k, i, j) = DefaultOrbs[0][k];
      }
    }
  }
  CalcAspects(charts, *block, orbs, 1.0);
  return block;
}

TAstroChart BareChart(double firstCusp) {
  TAstroChart c;
  c.ChartName = "Test";
  c.PlaceName = "Nowhere";
  c.Palette = 1;
  c.ObjOn.assign(kObjectCount, 0);
  c.ObjShown.assign(kObjectCount, 0);
  for (int h = 1; h <= 12; ++h) {
    // fmod keeps cusps below 360: firstCusp 350 puts cusp 2 at 20.
    c.Cusps[h] = std::fmod(firstCusp + 30.0 * (h - 1), 360.0);
    Place(c, CuspObject(h), c.Cusps[h]);
    // Cusp objects stay switched on but are hidden again. Place searched cusps not yet written in
    // this loop, so the house is set explicitly on the next line.
    c.ObjShown[CuspObject(h)] = 0;
    c.ObjHouse[CuspObject(h)] = static_cast<uint8_t>(h);
  }
  return c;
}

void Place(TAstroChart& c, int obj, double lon, double speed) {
  c.ObjOn[obj] = c.ObjShown[obj] = 1;
  c.ObjLon[obj] = lon;
  c.ObjSpeed[obj] = speed;
  // Sign is the 30-degree band, 1 to 12: lon 243.5 gives 8 % 12 + 1 = 9.
  c.ObjSign[obj] = static_cast<uint8_t>(static_cast<int>(lon / 30) % 12 + 1);
  c.ObjDegInSign[obj] = std::fmod(lon, 30.0);
  // The house by the cusps.
  int house = 12;
  for (int h = 1; h <= 12; ++h) {
    const double start = c.Cusps[h];
    const double end = c.Cusps[h == 12 ? 1 : h + 1];
    // Spans and offsets are taken modulo 360 so a house crossing 0 works. With cusps at 350 and 20
    // the span is 30, and lon 5 lies 15 past the start, inside it.
    const double span = std::fmod(end - start + 360.0, 360.0);
    if (std::fmod(lon - start + 360.0, 360.0) < span) {
      house = h;
      break;
    }
  }
  c.ObjHouse[obj] = static_cast<uint8_t>(house);
}

// Each member copies its global when constructed, so creating TSaved captures the state before
// SetUp changes it.
struct WheelTest::TSaved {
  TPreferences Prefs = Preferences;
  std::vector<bool> AspOnList = AspOn;
  bool FCH = FCHOnly;
  bool Hide = HideChartLegend;
  TColorSets Colors = ColorSets;
  uint8_t Mode = EphemerisMode;
  uint8_t ModeInUse = EphemerisModeInUse;
  uint8_t Language = Lng;
  TRect Credit = CreditRect;
  TChartSteps Steps = ChartSteps;
};

void WheelTest::SetUp() {
  // Has to run before the assignments below, or the snapshot would hold the test defaults.
  saved_ = std::make_shared<TSaved>();
  ApplyPreferenceDefaults(Preferences);
  AspOn.assign(kAspectCount, true);
  FCHOnly = false;
  HideChartLegend = false;
  EphemerisMode = EphemerisModeInUse = emExternal;
  ChartSteps = {};
  Lng = lngEnglish;
  CreditRect = {};
  const std::string sys = (BaseDir() / "SYS").string() + "/";
  TChartTypeRings chartTypes{};
  TOtherGraphStyles otherGraphs{};
  ASSERT_EQ(LoadColorSets(sys + "COLOR.INI", ColorSets, 0, 2, chartTypes, otherGraphs), "");
  // Fonts are loaded only while the family is not yet registered, and TearDown does not unload
  // them.
  if (!QFontDatabase::families().contains("Kestrion")) {
    const TIniFile empty;
    ASSERT_TRUE(LoadAstroFonts(Preferences.Fonts, empty, sys).empty());
  }
}

void WheelTest::TearDown() {
  Preferences = saved_->Prefs;
  AspOn = saved_->AspOnList;
  FCHOnly = saved_->FCH;
  HideChartLegend = saved_->Hide;
  ColorSets = saved_->Colors;
  EphemerisMode = saved_->Mode;
  EphemerisModeInUse = saved_->ModeInUse;
  Lng = saved_->Language;
  CreditRect = saved_->Credit;
  ChartSteps = saved_->Steps;
}

}  // namespace kes::test
