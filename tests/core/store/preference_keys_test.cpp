// The keys of the program ini: every default, every key's round trip, the special rules of
// single keys, malformed values, and a damaged file kept through a save.
#include "core/store/preference_keys.h"

#include <chrono>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/base/clock.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/settings/chart_type_objects.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/element_weights.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"
#include "core/model/state/view_state.h"
#include "core/model/state/window_state.h"
#include "core/model/stored/zone_history_format.h"
#include "core/model/text/language.h"
#include "core/store/aspect_orb_keys.h"
#include "core/store/feature_sections.h"
#include "core/store/ini_file.h"
#include "tests/core/store/settings_round_trip.h"
#include "tests/support/scoped_env.h"

namespace kes {
namespace {

using namespace std::chrono;

// 2023-12-31 12:00 UT, in a zone on UT: the year ends tomorrow.
constexpr double kNowJD = 2460310.0;

class PreferenceKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BaseDir = "/base/";
    RepDir = "/base/rep/";
  }
  void TearDown() override {
    BaseDir.clear();
    RepDir.clear();
  }

  // Loads the text as the program ini; returns the problems.
  std::string Load(const std::string& text, int printers = 0) {
    TIniFile ini("kesper.ini");
    ini.Parse(text);
    return LoadPreferenceKeys(ini, prefs_, printers);
  }

  test::ScopedTZ tz_{"UTC"};
  TFixedClock clock_{sys_days{year{2023} / 12 / 31} + 12h};
  TPreferences prefs_;
};

TEST_F(PreferenceKeysTest, AMissingFileGivesEveryDefault) {
  EXPECT_EQ(LoadPreferenceKeys(TIniFile(), prefs_, 0), "");
  const TPreferences& p = prefs_;
  EXPECT_TRUE(ShowFileSaved && ShowRecalcMsg && ShowZeroValues && RTFToolbar);
  EXPECT_EQ(TimeZonePassPhrase, kTimeZonePassPhraseDefault);
  EXPECT_FALSE(ElementSplitPoints || WheelMonochrome || Agreement || ShowPass || KSSrvOn);
  ASSERT_EQ(ElementPoints.size(), 31u);
  for (int i = 0; i < 31; ++i) {
    EXPECT_EQ(ElementPoints[i], (i >= 1 && i <= 10) || i == 21 || i == 30 ? 1.0 : 0.0) << i;
  }
  EXPECT_EQ(WheelPrintOptions, 7);
  EXPECT_EQ(p.BradleyProfileName, "default");
  EXPECT_EQ(p.AspInspFontSize, 1);
  EXPECT_EQ(DefaultOrb, 5.0);
  EXPECT_EQ(ListAll, "symbols.all");
  EXPECT_EQ(ListMy, "symbols.my");
  EXPECT_EQ(p.Place.Name, "New York, New York");
  EXPECT_EQ(p.Place.Lat, 40.71417);
  EXPECT_EQ(p.Place.Lon, -74.0);
  EXPECT_EQ(p.Place.ZoneNo, 68);
  EXPECT_EQ(p.Place.ZoneHours, -5.0);
  EXPECT_EQ(GCIPath, "/base/");
  EXPECT_EQ(MStockPath, "/base/");
  EXPECT_EQ(FinPath, "/base/Fin/");
  EXPECT_EQ(MTFinPath, "/base/Fin/");
  EXPECT_EQ(p.GeoServerName, "ask_vendor");
  EXPECT_EQ(GalacticCenter, 267.0);
  EXPECT_EQ(HelpOnlineURL, kHelpOnlineDefault);
  EXPECT_EQ(BiAspInd, 2);
  EXPECT_EQ(ActRep, 0) << "a file without the key opens in mode 0";
  EXPECT_EQ(p.TrsDate, kNowJD);
  EXPECT_EQ(p.PrgDate, kNowJD);
  EXPECT_EQ(DefPgsDate, kNowJD);
  EXPECT_EQ(WFormWidth, 400);
  for (int type = 0; type < kChartKindCount; ++type) {
    // The natal list is the wheel's visible planets: the Sun to the south node.
    TObjectArray<bool> visible{};
    for (int i = 1; i <= 17 && type == ckNatal; ++i) visible[i] = true;
    EXPECT_EQ(ChartTypeAttributes[0][type].PlanetVis, visible);
    EXPECT_EQ(ChartTypeAttributes[0][type].PlanetOn, ChartTypeObjects());
  }
  EXPECT_EQ(SavedRepPath, "/base/rep/");
  EXPECT_EQ(SavedRepName, "picture.gif");
  EXPECT_EQ(EventFileName, "events.mdb");
  EXPECT_TRUE(p.CeilPlanPos && p.PlanInWheel && p.AspInWheel && p.CuspInWheel && p.AutoSelRep);
  EXPECT_EQ(p.WheelTablesFontSize, 2);
  EXPECT_EQ(p.VSplitPos, 100);
  EXPECT_TRUE(p.ShowPrinterSetup && p.AyanVedicOnly && p.TrueNode && p.Apparent);
  EXPECT_EQ(p.TimeStepInd, 3);
  EXPECT_EQ(p.AyanUsedInd, 2);
  EXPECT_EQ(p.DefaultHouseSys, 1);
  EXPECT_EQ(p.Temperature, 20);
  EXPECT_EQ(p.AtmPress, 1013);
  EXPECT_EQ(Palette, 1);
  EXPECT_EQ(p.ColPatt, 1);
  EXPECT_EQ(p.WPZooming, 100);
  EXPECT_EQ(p.AngleShift, 7);
  EXPECT_TRUE(p.OrbSetAuto);
  EXPECT_EQ(p.KOrb, 1.0);
  EXPECT_EQ(GCI.URL, "");
  EXPECT_EQ(AniDelay, 5);
  EXPECT_EQ(FormRect, (TRect{0, 0, 1024, 768}));
  EXPECT_EQ(TruncXSize, 800);
  EXPECT_EQ(TruncYSize, 600);
  EXPECT_EQ(p.FixedFormWidth, 1000);
  EXPECT_EQ(p.FixedGraphHeight, 600);

  EXPECT_EQ(NumCdl, 0);
  EXPECT_EQ(IntIndex, 3);
  EXPECT_EQ(p.Interpretation.CuRec, 1);
  EXPECT_EQ(PrinterPrefs.PrinterIndex, -1);
  EXPECT_EQ(PrinterPrefs.LeftMargin, 25);
  EXPECT_EQ(PrinterPrefs.HeaderMargin, 360);
  EXPECT_EQ(PrinterPrefs.PageMirror, 1);
  EXPECT_EQ(PrinterPrefs.PageSides, 0);
  EXPECT_EQ(p.Tables.FontSize, 8);
  for (const TTablePeriod* t : {&p.Tables.VOC, &p.Tables.MTH, &p.Tables.Wed, &p.Tables.Phe}) {
    EXPECT_EQ(t->Yea, 2023);
    EXPECT_EQ(t->Mon, 12);
    EXPECT_EQ(t->NumPer, 1);
    EXPECT_EQ(t->TZ, 0);
  }
  EXPECT_EQ(p.Eclipses.YS, 2023);
  EXPECT_EQ(p.Eclipses.YE, 2024) << "the year of tomorrow";
  EXPECT_EQ(p.Eclipses.ScaleFactor, 5e-06);
  EXPECT_EQ(p.Eclipses.Lon, -70.0);
  EXPECT_EQ(p.Eclipses.TrackColor, 8421504u);
  EXPECT_EQ(p.Eclipses.TextWindowFontSize, 7);
  EXPECT_TRUE(p.Eclipses.RevOrd && p.Eclipses.SpherMerc && p.Eclipses.SaveTracks);
  EXPECT_EQ(CGIOrbs[0], TFloatA(22, 5.0));
  EXPECT_EQ(CGIOrbs[2], TFloatA(22, 1.0));
  EXPECT_EQ(p.ChartManager.PlaceSearchAccuracy, 30);
  EXPECT_EQ(p.ChartManager.RecNo, 1);
  EXPECT_EQ(p.ChartManager.SGMColW, (TIntA{100, 100}));
  EXPECT_EQ(p.Calculator.JulianDay, 2450000.5);

  // The save of an empty file writes every key that is not read only.
  TIniFile out;
  SavePreferenceKeys(out, prefs_);
  const TSettingTable table = PreferenceKeys(prefs_);
  for (const TSetting& row : table.Rows()) {
    SCOPED_TRACE(row.Key);
    EXPECT_EQ(out.ValueExists(row.Section, row.Key), row.Access != TKeyAccess::kaReadOnly);
  }
  EXPECT_EQ(out.ReadString("System", "ScaleFactor", "-"), "-");
  EXPECT_EQ(out.ReadString("Eclipses", "ScaleFactor", ""), "5e-06");
  EXPECT_EQ(out.ReadString("System", "TrsDate", ""), "2460310");
}

TEST_F(PreferenceKeysTest, EveryKeyRoundTrips) {
  const std::string name = "Профиль, \"v2\" = 5% ";
  const std::string folder = "/elsewhere/Папка, \"v2\" = 5% /";
  test::ExpectRoundTrip(PreferenceKeys(prefs_),
                        {{"BradleyProfileName", name},
                         {"GETemplName", name},
                         {"HelpOnlineURL", "https://example.org/help?a=1,b=\"2\"&c=Я"},
                         {"QuoteHistoryHost", "http://127.0.0.1:8080"},
                         {"BarExportHost", "https://quotes.example.org"},
                         {"PrcServerName", "https://feed.example.org/cgi-bin/df.asp?a=\"1\""},
                         {"Sort", "MARK"},
                         {"WhichRotate", "253"},
                         // Folders: outside the base folder, kept as they stand.
                         {"GCIPath", folder},
                         {"MStockPath", folder},
                         {"FinPath", folder},
                         {"MTFinPath", folder},
                         {"SavedRepPath", folder},
                         {"ImpPath", folder}});
}

TEST_F(PreferenceKeysTest, SingleKeysFollowTheirOwnRules) {
  std::string forty = "0";
  for (int i = 1; i < 40; ++i) forty += " 1";
  struct Case {
    const char* name;
    std::string text;
    std::function<bool()> holds;
  } const cases[] = {
      {"ActRep 4 gives view mode 4", "ActRep=4", [] { return ActRep == 4; }},
      {"WhichRotate 253 stays", "WhichRotate=253", [&] { return prefs_.WhichRotate == 253; }},
      {"WhichRotate 254 is 0", "WhichRotate=254", [&] { return prefs_.WhichRotate == 0; }},
      {"WhichRotate 255 is 0", "WhichRotate=255", [&] { return prefs_.WhichRotate == 0; }},
      {"FormRect 0 0 0 0 is the default", "FormRect=0 0 0 0",
       [] {
         return FormRect == TRect{0, 0, 1024, 768};
       }},
      {"entry 0 of the element points is 0", "ElementPoints=5 2",
       [] { return ElementPoints.size() == 31 && ElementPoints[0] == 0 && ElementPoints[1] == 2; }},
      {"a longer element list stays", "ElementPoints=" + forty,
       [] { return ElementPoints.size() == 40; }},
      {"MTFinPath follows FinPath", "FinPath=/quotes/", [] { return MTFinPath == "/quotes/"; }},
      {"a template name is a bare file name", "GETemplName=my, template",
       [] { return GETemplName[kGETemplateGroup] == "my, template"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ApplyPreferenceDefaults(prefs_);
    EXPECT_EQ(Load("[System]\n" + c.text + "\n"), "");
    EXPECT_TRUE(c.holds());
  }
}

TEST_F(PreferenceKeysTest, ChartTypeListsArePaddedAndMasked) {
  const std::string longList = std::string(50, '0') + "1" + std::string(18, '0') + "11" +
                               std::string(28, '0') + "1";  // objects 50, 69, 70, 99
  EXPECT_EQ(Load("[System]\nNatalPlanetVis_0=11\nP.day/hourPlanetVis_0=" + longList + "\n"), "");
  const TChartTypeAttributes& natal = ChartTypeAttributes[0][ckNatal];
  for (int i = 0; i < kObjectCount; ++i) {
    EXPECT_EQ(natal.PlanetVis[i], i >= 1 && i <= 9)
        << "object " << i << ": object 0 is not allowed";
  }
  const TChartTypeAttributes& hour = ChartTypeAttributes[0][ckProgDayHour];
  for (int i = 0; i < kObjectCount; ++i) {
    EXPECT_EQ(hour.PlanetVis[i], i == 69 || i == 70) << "object " << i;
  }
  EXPECT_EQ(hour.PlanetOn, ChartTypeObjects());
}

// The wheel's visible planets of a first start are those the wheel shows: the Sun to Pluto,
// Chiron, the four asteroids and the nodes. A list with nothing ticked, which the program wrote
// while the list did not reach the wheel, reads as that default; a list with planets stays.
TEST_F(PreferenceKeysTest, TheWheelsVisiblePlanetsStartAsTheWheelShowsThem) {
  const auto natalList = [] {
    std::string flags;
    for (const bool on : ChartTypeAttributes[0][ckNatal].PlanetVis) flags += on ? '1' : '0';
    return flags;
  };
  const std::string wheel = "0" + std::string(17, '1') + std::string(82, '0');
  ApplyPreferenceDefaults(prefs_);
  EXPECT_EQ(natalList(), wheel);
  EXPECT_EQ(Load("[System]\nNatalPlanetVis_0=" + std::string(100, '0') + "\n"), "");
  EXPECT_EQ(natalList(), wheel);
  const std::string sunToSaturn = "0" + std::string(7, '1') + std::string(92, '0');
  EXPECT_EQ(Load("[System]\nNatalPlanetVis_0=" + sunToSaturn + "\n"), "");
  EXPECT_EQ(natalList(), sunToSaturn);
}

TEST_F(PreferenceKeysTest, ValuesOutsideTheirTablesOrUnsafeKeepTheDefault) {
  struct Case {
    const char* line;
    std::function<bool()> holds;
  } const cases[] = {
      {"Palette=300", [] { return Palette == 1; }},
      {"Palette=3", [] { return Palette == 1; }},
      {"Lng=5", [] { return Lng == 0; }},
      {"ActRep=20", [] { return ActRep == 0; }},
      {"DefaultHouseSys=14", [&] { return prefs_.DefaultHouseSys == 1; }},
      {"DefaultAyan=23", [&] { return prefs_.DefaultAyan == 0; }},
      {"BiAspInd=4", [] { return BiAspInd == 2; }},
      {"HelpOnlineURL=file:///etc/passwd", [] { return HelpOnlineURL == kHelpOnlineDefault; }},
      {"HelpOnlineURL=javascript:alert(1)", [] { return HelpOnlineURL == kHelpOnlineDefault; }},
      {"QuoteHistoryHost=ftp://example.org", [&] { return prefs_.QuoteHistoryHost.empty(); }},
      {"BarExportHost=file:///etc", [&] { return prefs_.BarExportHost.empty(); }},
      {"GETemplName=../../etc/x", [] { return GETemplName[kGETemplateGroup].empty(); }},
      {"BradleyProfileName=a/b", [&] { return prefs_.BradleyProfileName == "default"; }},
      {"Place=Somewhere;x;y;z", [&] { return prefs_.Place.ZoneNo == 68; }},
      {"SelChList=1,2", [] { return SelChList.empty(); }},
      {"FormRect=1 2 3",
       [] {
         return FormRect == TRect{0, 0, 1024, 768};
       }},
      {"VSplitPos=70000", [&] { return prefs_.VSplitPos == 100; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string problems = Load(std::string("[System]\n") + c.line + "\nAniDelay=9\n");
    EXPECT_NE(problems.find(std::string("kesper.ini: [System] ") + c.line + ": "),
              std::string::npos)
        << problems;
    EXPECT_TRUE(c.holds());
    EXPECT_EQ(AniDelay, 9) << "the keys after it load";
  }
  // The eclipse list writes its heading size as one digit.
  EXPECT_NE(Load("[Eclipses]\nTextWindowFontSize=10\n").find("TextWindowFontSize=10"),
            std::string::npos);
  EXPECT_EQ(prefs_.Eclipses.TextWindowFontSize, 7);
  EXPECT_NE(Load("[ChartManager]\nSort=name; DROP TABLE main\n").find("Sort="), std::string::npos);
  EXPECT_EQ(prefs_.ChartManager.Sort, "");
  EXPECT_EQ(Load("[ChartManager]\nSort=name\n"), "");
  EXPECT_EQ(prefs_.ChartManager.Sort, "name");
}

// A server address with a user name or password inside is refused: the ini keeps no
// credentials in the clear, and the problem named does not quote them.
TEST_F(PreferenceKeysTest, ServerAddressesWithCredentialsKeepTheDefault) {
  struct Case {
    const char* key;
    const char* value;
    std::function<std::string()> field;
  } const cases[] = {
      {"QuoteHistoryHost", "http://user:s3cr3t@quotes.example.org",
       [&] { return prefs_.QuoteHistoryHost; }},
      {"BarExportHost", "HTTPS://trader:s3cr3t@bars.example.org:8443",
       [&] { return prefs_.BarExportHost; }},
      {"PrcServerName", "http://s3cr3t@feed.example.org/cgi-bin/df.asp",
       [&] { return prefs_.PrcServerName; }},
      {"PrcServerName", "ftp://feed.example.org/", [&] { return prefs_.PrcServerName; }},
      // The password holds "@" itself: the credentials end at the last "@" before the host.
      {"QuoteHistoryHost", "http://user:s3c@r3t@quotes.example.org/q",
       [&] { return prefs_.QuoteHistoryHost; }},
      // Malformed forms are refused as no web address, and still named without the secret.
      {"QuoteHistoryHost", "http:/user:s3cr3t@quotes.example.org",
       [&] { return prefs_.QuoteHistoryHost; }},
      {"QuoteHistoryHost", "http:user:s3cr3t@quotes.example.org",
       [&] { return prefs_.QuoteHistoryHost; }},
      {"QuoteHistoryHost", "user:s3cr3t@quotes.example.org",
       [&] { return prefs_.QuoteHistoryHost; }},
      {"QuoteHistoryHost", "http:\\\\user:s3cr3t@quotes.example.org",
       [&] { return prefs_.QuoteHistoryHost; }},
      {"BarExportHost", "ftp:/user:s3cr3t@bars.example.org/x",
       [&] { return prefs_.BarExportHost; }},
      // Slashes the host is reached over anyway: the credentials behind them count.
      {"BarExportHost", "http:///user:s3cr3t@bars.example.org",
       [&] { return prefs_.BarExportHost; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    const std::string problems =
        Load(std::string("[System]\n") + c.key + "=" + c.value + "\nAniDelay=9\n");
    EXPECT_NE(problems.find(std::string("[System] ") + c.key + "="), std::string::npos) << problems;
    for (const char* secret : {"s3cr3t", "r3t@"}) {
      EXPECT_EQ(problems.find(secret), std::string::npos) << problems;
    }
    EXPECT_EQ(c.field(), "");
    EXPECT_EQ(AniDelay, 9);
  }
  // An "@" after the host is no credential.
  EXPECT_EQ(Load("[System]\nQuoteHistoryHost=http://quotes.example.org/q?by=a@b\n"
                 "PrcServerName=https://feed.example.org/cgi-bin/df.asp\n"),
            "");
  EXPECT_EQ(prefs_.QuoteHistoryHost, "http://quotes.example.org/q?by=a@b");
  EXPECT_EQ(prefs_.PrcServerName, "https://feed.example.org/cgi-bin/df.asp");
}

// Folders and files inside the base folder are kept relative to it, so that a copied or moved
// folder reads (and downloads into) its own; those elsewhere are kept as they are.
TEST_F(PreferenceKeysTest, PathsInsideTheBaseFolderAreKeptRelativeToIt) {
  ASSERT_EQ(Load("[System]\nFinPath=/base/Fin/\nMTFinPath=/base/mt4/history/\nGCIPath=/base/\n"
                 "MStockPath=/elsewhere/ms/\nSavedRepPath=/base/rep/\nImpPath=/base/../other/\n"
                 "EventFileName=/base/DAT/mine.mdb\n"),
            "");
  TTradingPlatform platform;
  platform.MT4HistPath = "/base/terminal/history/";
  TIniFile ini;
  SavePreferenceKeys(ini, prefs_);
  SaveTradingPlatform(platform, ini);
  const struct {
    const char* section;
    const char* key;
    const char* written;
    std::function<std::string()> moved;  // read back in a base folder moved elsewhere
    const char* read;
  } rows[] = {
      {"System", "FinPath", "Fin/", [] { return FinPath; }, "/moved/kesper/Fin/"},
      {"System", "MTFinPath", "mt4/history/", [] { return MTFinPath; },
       "/moved/kesper/mt4/history/"},
      {"System", "GCIPath", "./", [] { return GCIPath; }, "/moved/kesper/"},
      {"System", "MStockPath", "/elsewhere/ms/", [] { return MStockPath; }, "/elsewhere/ms/"},
      {"System", "SavedRepPath", "rep/", [] { return SavedRepPath; }, "/moved/kesper/rep/"},
      {"System", "ImpPath", "/base/../other/", [] { return ImpPath; }, "/base/../other/"},
      // Resolved against the base folder where it is used.
      {"System", "EventFileName", "DAT/mine.mdb", [] { return EventFileName; }, "DAT/mine.mdb"},
      {"TradingPlatform", "MT4HistPath", "terminal/history/",
       [&platform] { return platform.MT4HistPath; }, "/moved/kesper/terminal/history/"},
  };
  for (const auto& r : rows) EXPECT_EQ(ini.ReadString(r.section, r.key, "?"), r.written) << r.key;

  BaseDir = "/moved/kesper/";
  EXPECT_EQ(LoadPreferenceKeys(ini, prefs_, 0), "");
  EXPECT_EQ(LoadTradingPlatform(ini, platform), "");
  for (const auto& r : rows) EXPECT_EQ(r.moved(), r.read) << r.key;
}

TEST_F(PreferenceKeysTest, APrinterIndexMustNameAnInstalledPrinter) {
  EXPECT_EQ(Load("[Printer]\nPrinterIndex=1\n", 2), "");
  EXPECT_EQ(PrinterPrefs.PrinterIndex, 1);
  EXPECT_EQ(Load("[Printer]\nPrinterIndex=2\n", 2), "");
  EXPECT_EQ(PrinterPrefs.PrinterIndex, -1);
  EXPECT_NE(Load("[Printer]\nPrinterIndex=-2\n", 2), "");
  EXPECT_EQ(PrinterPrefs.PrinterIndex, -1);
}

TEST_F(PreferenceKeysTest, ADamagedFileKeepsWhatItHoldsThroughASave) {
  const std::string damaged =
      "\xEF\xBB\xBF; written by hand\r\n"
      "[System]\r\n"
      "ShowFileSaved=0\r\n"
      "this line has no equals sign\r\n"
      "Palette=purple\r\n"
      "MyOwnKey=kept, as/is\r\n"
      "[FormPlacement]\r\n"
      "Left=10\r\n"
      "[system]\r\n"
      "Lng=1\r\n";
  TIniFile ini("kesper.ini");
  EXPECT_NE(ini.Parse(damaged), "");
  const std::string problems = LoadPreferenceKeys(ini, prefs_, 0);
  EXPECT_NE(problems.find("Palette=purple"), std::string::npos);
  EXPECT_FALSE(ShowFileSaved);
  EXPECT_EQ(Lng, 1) << "keys of a repeated section join the first";
  EXPECT_EQ(Palette, 1);

  SavePreferenceKeys(ini, prefs_);
  const std::string text = ini.Text();
  EXPECT_EQ(text.rfind("; written by hand\n[System]\nShowFileSaved=0\n"
                       "this line has no equals sign\nPalette=1\nMyOwnKey=kept, as/is\n",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("[FormPlacement]\nLeft=10\n"), std::string::npos);
  EXPECT_EQ(text.find("[system]"), std::string::npos);
  EXPECT_EQ(text.find("Lng=1\n"), text.rfind("Lng=1\n")) << "one key, updated in place";
}

class PreferenceKeysCommaLocale : public test::CommaLocale {};

TEST_F(PreferenceKeysCommaLocale, NumbersAreWrittenWithAPoint) {
  TPreferences p;
  ApplyPreferenceDefaults(p);
  p.KOrb = 0.1 + 0.2;
  p.Eclipses.Lat = -33.8688;
  TIniFile ini;
  SavePreferenceKeys(ini, p);
  EXPECT_EQ(ini.ReadString("System", "KOrb", ""), "0.3");
  EXPECT_EQ(ini.ReadString("Eclipses", "Lat", ""), "-33.8688");
  EXPECT_EQ(ini.ReadString("Eclipses", "ScaleFactor", ""), "5e-06");
  EXPECT_EQ(ini.ReadString("System", "ElementPoints", "").substr(0, 15), "0.00 1.00 1.00 ");
  EXPECT_EQ(ini.ReadString("System", "Place", ""),
            "New York, New York;40.71417;-74.00000;68;-5.00000;0.00000");
}

TEST(AspectOrbKeys, SwitchesAndOrbSets) {
  TIniFile ini("kesper.ini");
  ini.Parse(
      "[System]\nAspOn=101\nAspOrbs0=1 2\nAspOrbs1=3 x\nAspOrbs2=4,5 6\nAspOrbs3=  \nAspOrbs4=9\n");
  const std::string problems = LoadAspOrbs(ini);
  EXPECT_NE(problems.find("[System] AspOrbs1=3 x"), std::string::npos) << problems;
  ASSERT_EQ(AspOn.size(), 22u);
  EXPECT_TRUE(AspOn[0] && !AspOn[1] && AspOn[2] && !AspOn[3] && !AspOn[21]);
  ASSERT_EQ(AspOrbs.size(), 3u) << "the blank fourth set ends the list";
  TFloatA first(22, 0.0);
  first[0] = 1;
  first[1] = 2;
  EXPECT_EQ(AspOrbs[0], first);
  EXPECT_EQ(AspOrbs[1], TFloatA(22, 5.0)) << "a damaged set keeps its place";
  EXPECT_EQ(AspOrbs[2][0], 4.5);

  // Fewer sets are saved without the old keys, so the next load finds exactly those.
  AspOrbs.resize(1);
  SaveAspOrbs(ini);
  EXPECT_FALSE(ini.ValueExists("System", "AspOrbs1"));
  EXPECT_FALSE(ini.ValueExists("System", "AspOrbs2"));
  EXPECT_EQ(ini.ReadString("System", "AspOn", ""), "1010000000000000000000");
  EXPECT_EQ(LoadAspOrbs(ini), "");
  EXPECT_EQ(AspOrbs.size(), 1u);

  for (const char* text : {"", "[System]\nAspOrbs0=\n"}) {
    SCOPED_TRACE(text);
    TIniFile empty;
    empty.Parse(text);
    EXPECT_EQ(LoadAspOrbs(empty), "");
    EXPECT_EQ(AspOn, std::vector<bool>(22, true));
    ASSERT_EQ(AspOrbs.size(), 1u);
    EXPECT_EQ(AspOrbs[0], TFloatA(22, 5.0));
  }
}

// The set keys are those the ini's readers find: any case, the first line of a key written
// twice, numbers as written on save; the list runs from set 0 to the first missing or blank
// number.
TEST(AspectOrbKeys, SetKeysAreTheOnesTheIniReadsFind) {
  const struct {
    const char* name;
    const char* text;
    std::vector<double> firstOrbs;  // orb 0 of each set
  } cases[] = {
      {"keys out of order", "[System]\nAspOrbs2=3\nAspOrbs0=1\nAspOrbs1=2\n", {1, 2, 3}},
      {"any case", "[System]\nasporbs0=1\nASPORBS1=2\n", {1, 2}},
      {"a key written twice", "[System]\nAspOrbs1=2\nAspOrbs0=1\nAspOrbs1=7\n", {1, 2}},
      {"a blank first line of a key written twice",
       "[System]\nAspOrbs0=1\nAspOrbs1= \nAspOrbs1=2\n",
       {1}},
      {"leading zeros name no set", "[System]\nAspOrbs0=1\nAspOrbs01=2\n", {1}},
      {"a gap ends the list", "[System]\nAspOrbs0=1\nAspOrbs1=2\nAspOrbs3=4\n", {1, 2}},
      {"numbers beyond any list",
       "[System]\nAspOrbs0=1\nAspOrbs999999999=2\nAspOrbs99999999999999999999=2\nAspOrbs1=3\n",
       {1, 3}},
      {"keys of another section", "[Other]\nAspOrbs1=2\n[System]\nAspOrbs0=1\n", {1}},
      {"a missing first set", "[System]\nAspOrbs1=2\n", {5, 2}},
      {"keys alike",
       "[System]\nAspOrbs0=1\nAspOrbsX=9\nAspOrbs=8\nAspOrbs-1=7\nAspOrbs1=2\n",
       {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TIniFile ini;
    ini.Parse(c.text);
    EXPECT_EQ(LoadAspOrbs(ini), "");
    ASSERT_EQ(AspOrbs.size(), c.firstOrbs.size());
    for (size_t i = 0; i < AspOrbs.size(); ++i) {
      ASSERT_EQ(AspOrbs[i].size(), 22u) << i;
      EXPECT_EQ(AspOrbs[i][0], c.firstOrbs[i]) << i;
    }
  }
}

}  // namespace
}  // namespace kes
