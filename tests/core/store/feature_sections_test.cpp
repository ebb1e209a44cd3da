// The sections TradingPlatform, Analyzer and GeoData.
#include "core/store/feature_sections.h"

#include <chrono>

#include <gtest/gtest.h>

#include "core/model/base/clock.h"
#include "core/model/settings/color_sets.h"
#include "core/store/ini_file.h"
#include "tests/core/store/settings_round_trip.h"
#include "tests/support/scoped_env.h"

namespace kes {
namespace {

using namespace std::chrono;

TIniFile Parsed(const std::string& text) {
  TIniFile ini("kesper.ini");
  ini.Parse(text);
  return ini;
}

TEST(TradingPlatformSection, AnEmptySectionGivesTheRecordsDefaults) {
  TTradingPlatform tp;
  tp.MACDFast = 99;
  tp.PriceIncrement = 25;
  tp.PVis.assign(3, true);
  ColorSets[1].CandleWidth = 0;
  EXPECT_EQ(LoadTradingPlatform(TIniFile(), tp), "");
  TTradingPlatform fresh;
  fresh.PriceIncrement = 25;  // a missing key leaves the value the record held
  TIniFile a, b;
  SaveTradingPlatform(tp, a);
  SaveTradingPlatform(fresh, b);
  EXPECT_EQ(a.Text(), b.Text());
  EXPECT_EQ(tp.MACDFast, 5);
  EXPECT_EQ(tp.PVis.size(), 100u);
  EXPECT_EQ(ColorSets[1].CandleWidth, 3) << "the candle width is colour set 1's";
  EXPECT_EQ(a.ReadString("TradingPlatform", "CandleWidth", ""), "3");
  EXPECT_EQ(a.ReadString("TradingPlatform", "ECWinRect", ""), "100 100 600 400");
  EXPECT_EQ(a.ReadString("TradingPlatform", "Lots", "-"), "-") << "read only";
  EXPECT_EQ(a.ReadString("TradingPlatform", "ShowGeo", "-"), "-");
  EXPECT_EQ(a.ReadString("TradingPlatform", "EIPin", "-"), "-");
  EXPECT_EQ(a.ReadString("TradingPlatform", "MT4DFIndName", "-"), "-");
}

TEST(TradingPlatformSection, EveryKeyRoundTrips) {
  TTradingPlatform tp;
  test::ExpectRoundTrip(TradingPlatformKeys(tp),
                        {{"ResPlace", "Москва, \"Центр\";55.75000;37.61667;123;3.00000;0.00000"}});
}

TEST(TradingPlatformSection, RxVisIsOneKeyInEitherSpelling) {
  TTradingPlatform tp;
  TIniFile ini = Parsed("[TradingPlatform]\nRXVis=11\nPVis=1\n");
  EXPECT_EQ(LoadTradingPlatform(ini, tp), "");
  EXPECT_EQ(std::count(tp.RXVis.begin(), tp.RXVis.end(), true), 10) << "padded: first 10 on";
  EXPECT_EQ(tp.RXVis.size(), 100u);
  EXPECT_EQ(std::count(tp.PVis.begin(), tp.PVis.end(), true), 10);
  SaveTradingPlatform(tp, ini);
  EXPECT_EQ(ini.ReadSection("TradingPlatform")[0], "RXVis") << "updated in place";
  TIniFile fresh;
  SaveTradingPlatform(tp, fresh);
  EXPECT_NE(fresh.Text().find("\nRxVis=1111111111"), std::string::npos);
}

// The residence is written in the full place form of every other place key, whichever form
// it was read in.
TEST(TradingPlatformSection, TheResidenceIsWrittenInTheFullPlaceForm) {
  const struct {
    const char* name;
    const char* file;
    const char* written;
  } cases[] = {
      {"the default", "", "New York, New York;40.71417;-74.00000;68;-5.00000;0.00000"},
      {"a short form", "[TradingPlatform]\nResPlace=Paris;48.85;2.35;12;1\n",
       "Paris;48.85000;2.35000;12;1.00000;0.00000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTradingPlatform tp;
    EXPECT_EQ(LoadTradingPlatform(Parsed(c.file), tp), "");
    TIniFile saved;
    SaveTradingPlatform(tp, saved);
    EXPECT_EQ(saved.ReadString("TradingPlatform", "ResPlace", ""), c.written);
  }
}

TEST(TradingPlatformSection, AMalformedResidenceKeepsItsDefault) {
  TTradingPlatform tp;
  const std::string problems =
      LoadTradingPlatform(Parsed("[TradingPlatform]\nResPlace=Paris\nMACDSlow=x\n"), tp);
  EXPECT_NE(problems.find("ResPlace=Paris"), std::string::npos) << problems;
  EXPECT_NE(problems.find("MACDSlow=x"), std::string::npos) << problems;
  EXPECT_EQ(tp.ResPlace, TTradingPlatform().ResPlace);
  EXPECT_EQ(tp.MACDSlow, 13);
}

TEST(AnalyzerSection, DefaultsAndRoundTrip) {
  test::ScopedTZ tz("UTC");
  TFixedClock clock(sys_days{year{2000} / 1 / 1} + 12h);  // date-time 36526.5
  TAnalyzer a;
  EXPECT_EQ(LoadAnalyzerPrefs(TIniFile(), a), "");
  EXPECT_EQ(a.MVDateFrom, 36526.5 - 365);
  EXPECT_EQ(a.MVDateTo, 36526.5 + 1);
  EXPECT_EQ(a.MVThreshold, 100);
  EXPECT_EQ(a.QuoteDBName, "MSFT.dbf");
  EXPECT_EQ(a.IngZS, 1);
  EXPECT_EQ(a.P0, 3);
  EXPECT_EQ(a.typ, 2);
  EXPECT_EQ(a.P1, 9);
  EXPECT_EQ(a.PIPTol, 10);
  EXPECT_EQ(a.GSDate, 2450000.0);
  EXPECT_EQ(a.GEDate, 2450365.0);
  EXPECT_FALSE(a.CloseProgram || a.IncludeMoon);
  test::ExpectRoundTrip(AnalyzerKeys(a));
}

TEST(GeoDataSection, FourColoursAndFourSwitches) {
  TGeoPrefs geo;
  EXPECT_EQ(LoadGeoData(TIniFile(), geo), "");
  EXPECT_EQ(geo.DataColor, std::vector<TColor>(4, 255));
  EXPECT_EQ(geo.DataOn, std::vector<bool>(4, false)) << "the blank-separated default";
  EXPECT_EQ(geo.InvertData, std::vector<bool>(4, false));

  EXPECT_EQ(LoadGeoData(Parsed("[GeoData]\nGeoData=1\nInvertData=011011\nDataColor2=$FF00\n"), geo),
            "");
  EXPECT_EQ(geo.DataOn, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(geo.InvertData, (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(geo.DataColor[2], 0xFF00u);

  TIniFile out;
  SaveGeoData(geo, out);
  EXPECT_EQ(out.ReadString("GeoData", "GeoData", ""), "1000");
  EXPECT_EQ(out.ReadString("GeoData", "DataColor2", ""), "65280");
  test::ExpectRoundTrip(GeoDataKeys(geo));
}

}  // namespace
}  // namespace kes
