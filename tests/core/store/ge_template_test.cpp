// Graphic-ephemeris templates: the GE section's keys, the template files, and the names a
// user types for them.
#include "core/store/ge_template.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"

#include "core/model/settings/chart_type_objects.h"
#include "core/model/text/number_text.h"
#include "core/store/ini_file.h"
#include "core/store/template_files.h"
#include "tests/core/store/settings_round_trip.h"
#include "tests/support/file_size_limit.h"

namespace kes {
namespace {
namespace fs = std::filesystem;

using kes::test::ReadAll;

class GETemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    folder_ = tmp_.path().toStdString() + "/";
    stars_.resize(5);
  }
  TGETarget Target() { return {ge_, types_, stars_}; }
  std::string Load(const std::string& text) {
    TIniFile ini;
    ini.Parse(text);
    return LoadGEPrefs(ini, Target());
  }

  QTemporaryDir tmp_;
  std::string folder_;
  TGraphicEphemeris ge_;
  TChartTypeAttributesA types_{};
  TStars stars_;
};

TEST_F(GETemplateTest, AnEmptySectionGivesTheDefaults) {
  for (TStar& s : stars_) s.Shown = 1;
  ge_.ShowAspectTime = true;
  EXPECT_EQ(Load(""), "");
  EXPECT_EQ(ge_.StarsMagn, 2.0);
  EXPECT_FALSE(ge_.ShowStars);
  EXPECT_EQ(ge_.NatPlace.Name, "New York, New York");
  EXPECT_EQ(ge_.YLinesNum, TIntA(36, 10));
  EXPECT_EQ(ge_.DataType, 1);
  EXPECT_EQ(ge_.ColorPaletteIndex, 1);
  EXPECT_TRUE(ge_.AspGlTransp && ge_.AspGoodBad && ge_.XGrid && ge_.YGrid && ge_.WheelOnClick);
  EXPECT_EQ(ge_.MarkJD, 2450000.0);
  EXPECT_EQ(ge_.HarmInd, 1);
  EXPECT_EQ(ge_.AON, TBoolA(22, true));
  EXPECT_EQ(ge_.ChartTypeOn, TBoolA(9, false));
  EXPECT_EQ(ge_.ExotChecked, TBoolA(7, false));
  EXPECT_EQ(ge_.OtherGraphs, TBoolA(9, false));
  EXPECT_EQ(ge_.BayerRules, TBoolA(3, false));
  EXPECT_EQ(ge_.HZoom, 1);
  EXPECT_TRUE(ge_.RulerDays && ge_.RulerPrice && !ge_.RulerSpeed);
  EXPECT_EQ(ge_.Periods, 1.0);
  EXPECT_EQ(ge_.TimeRange, (TTimeRange{0, 0, 5, 0, 2453969.125, 0}));
  EXPECT_EQ(ge_.ChartShiftValue, 10);
  EXPECT_TRUE(ge_.ShowNewsRelease && ge_.ShowExchangeOpen && ge_.RoundGraphHour);
  EXPECT_FALSE(ge_.ShowAspectTime) << "switched off at every load";
  for (const TStar& s : stars_) EXPECT_EQ(s.Shown, 0) << "no flags: every star off";
  for (const TChartTypeAttributes& a : types_) {
    EXPECT_EQ(a.PlanetVis, TObjectArray<bool>{});
    EXPECT_EQ(a.PlanetOn, ChartTypeObjects());
  }
}

TEST_F(GETemplateTest, TheProgramsOwnYLinesReadBackAsSaved) {
  std::string twoDigits;  // "01 02 ... 25", 74 characters
  TIntA values;
  for (int i = 1; i <= 25; ++i) {
    twoDigits += FormatDot(i == 1 ? "%02d" : " %02d", i);
    values.push_back(i);
  }
  EXPECT_EQ(Load("[GE]\nYLinesNum=" + twoDigits + "\n"), "");
  EXPECT_EQ(ge_.YLinesNum, values);
  TIniFile saved;
  SaveGEPrefs(Target(), saved);
  EXPECT_EQ(saved.ReadString("GE", "YLinesNum", ""), IntsToText(values, ' '));  // 65 characters
  EXPECT_EQ(Load(saved.Text()), "");
  EXPECT_EQ(ge_.YLinesNum, values) << "the next load keeps them";

  EXPECT_EQ(Load("[GE]\nYLinesNum=" + IntsToText(TIntA(24, 10), ' ') + "\n"), "");
  EXPECT_EQ(ge_.YLinesNum, TIntA(37, 10)) << "24 values, 71 characters: replaced as before";
}

TEST_F(GETemplateTest, EveryKeyRoundTrips) {
  test::ExpectRoundTrip(GEKeys(Target()));
}

TEST_F(GETemplateTest, TheSpecialRulesOfTheSection) {
  EXPECT_EQ(Load("[GE]\nYLinesNum=10 20\nOtherGraphs=1\nAON=1\nTimeRange=1;0;0;2;2451545;2452000\n"
                 "NatalPlanetVis_1=111\nTransitPlanetVis_1=" +
                 std::string(99, '0') + "1\n"),
            "");
  EXPECT_EQ(ge_.YLinesNum, TIntA(37, 10)) << "a short list becomes 37 values of 10";
  EXPECT_EQ(ge_.OtherGraphs,
            (TBoolA{true, false, false, false, false, false, false, false, false}));
  EXPECT_EQ(ge_.AON.size(), 22u);
  EXPECT_TRUE(ge_.AON[0] && !ge_.AON[1]);
  EXPECT_EQ(ge_.TimeRange, (TTimeRange{1, 0, 0, 2, 2451545, 0})) << "the end is cleared";
  for (int i = 0; i < kObjectCount; ++i) {
    EXPECT_EQ(types_[ckNatal].PlanetVis[i], i >= 1 && i <= 9) << i;
    EXPECT_FALSE(types_[ckTransit].PlanetVis[i]) << "object 99 is not allowed";
  }

  EXPECT_NE(Load("[GE]\nDataType=10\nColorPaletteIndex=4\nMID=x\n"), "");
  EXPECT_EQ(ge_.DataType, 1);
  EXPECT_EQ(ge_.ColorPaletteIndex, 1);
  EXPECT_EQ(ge_.MID, 0);
}

TEST_F(GETemplateTest, StarFlagsApplyOnlyWhenTheListIsLongEnough) {
  struct Case {
    const char* text;
    std::vector<uint8_t> shown;
  } const cases[] = {
      {"10101", {1, 0, 1, 0, 1}},
      {"011", {0, 1, 1, 0, 0}},
      {"111111", {1, 1, 1, 1, 1}},   // one character longer: applied
      {"0000000", {1, 1, 1, 1, 1}},  // two longer: no star changes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Load(std::string("[GE]\nVisibleStars=") + c.text + "\n"), "");
    std::vector<uint8_t> shown;
    for (const TStar& s : stars_) shown.push_back(s.Shown);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(GETemplateTest, TheWriterPutsStarsAndChartTypesFirst) {
  EXPECT_EQ(Load(""), "");
  TIniFile ini;
  SaveGEPrefs(Target(), ini);
  const std::vector<std::string> keys = ini.ReadSection("GE");
  ASSERT_GT(keys.size(), 22u);
  EXPECT_EQ(keys[0], "VisibleStars");
  EXPECT_EQ(keys[1], "StarsMagn");
  EXPECT_EQ(keys[4], "NatalPlanetOn_1");
  EXPECT_EQ(keys[5], "NatalPlanetVis_1");
  EXPECT_EQ(keys[21], "P.day/hourPlanetVis_1");
  EXPECT_EQ(keys[22], "NatPlace");
  EXPECT_EQ(ini.ReadString("GE", "TimeRange", ""), "0;0;5;0;2453969.125;0");
  const TObjectArray<bool> allowed = ChartTypeObjects();
  EXPECT_EQ(ini.ReadString("GE", "NatalPlanetOn_1", ""),
            FlagsToText(TBoolA(allowed.begin(), allowed.end())));
}

TEST_F(GETemplateTest, TemplateFilesAreWrittenAndReadBack) {
  const std::string file = folder_ + "My template.gep";
  std::string message;
  EXPECT_FALSE(LoadTemplate(file, Target(), message));
  EXPECT_EQ(message, "LoadTemplate() error.\r\nFile \"" + file + "\" not found");

  Load("");
  ge_.DataType = 5;
  ge_.NatPlace.Name = "Санкт-Петербург; \"центр\"";
  ASSERT_EQ(SaveTemplate(file, true, nullptr, Target()), "");

  TGraphicEphemeris back;
  TChartTypeAttributesA types{};
  TStars stars(5);
  EXPECT_TRUE(LoadTemplate(file, {back, types, stars}, message));
  EXPECT_EQ(message, "");
  EXPECT_EQ(back.DataType, 5);
  EXPECT_EQ(back.NatPlace.Name, ge_.NatPlace.Name);
}

TEST_F(GETemplateTest, OverwritingAsksFirstAndNoLeavesTheFile) {
  const std::string file = folder_ + "t.gep";
  { std::ofstream(file) << "[Mine]\nkeep=1\n[GE]\nDataType=3\n"; }
  const std::string before = ReadAll(file);
  std::string asked;
  const auto answer = [&](bool yes) {
    return [&asked, yes](const std::string& question) {
      asked = question;
      return yes;
    };
  };
  Load("");
  EXPECT_EQ(SaveTemplate(file, false, answer(false), Target()), "");
  EXPECT_EQ(asked, "Template \"" + file + "\" exists.\r\n\r\nDo you want to overwrite it?");
  EXPECT_EQ(ReadAll(file), before);

  asked.clear();
  EXPECT_EQ(SaveTemplate(file, true, answer(false), Target()), "");
  EXPECT_EQ(asked, "") << "no question when told not to ask";
  const std::string after = ReadAll(file);
  EXPECT_EQ(after.rfind("[Mine]\nkeep=1\n[GE]\nDataType=1\n", 0), 0u) << after;

  asked.clear();
  EXPECT_EQ(SaveTemplate(folder_ + "new.gep", false, answer(false), Target()), "");
  EXPECT_EQ(asked, "") << "a new file needs no question";
  EXPECT_TRUE(fs::exists(folder_ + "new.gep"));
}

TEST_F(GETemplateTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
  const std::string file = folder_ + "t.gep";
  { std::ofstream(file) << "[GE]\nDataType=3\n"; }
  Load("");
  std::string err;
  {
    test::TFileSizeLimit limit(8);
    ASSERT_TRUE(limit.Ok());
    err = SaveTemplate(file, true, nullptr, Target());
  }
  EXPECT_EQ(err.rfind("SaveTemplate: ", 0), 0u) << err;
  EXPECT_EQ(ReadAll(file), "[GE]\nDataType=3\n");

  // A file that is no ini file at all is not overwritten.
  { std::ofstream(file, std::ios::binary) << "\x01\x02 binary\nno sections\n"; }
  err = SaveTemplate(file, true, nullptr, Target());
  EXPECT_NE(err.find("not overwritten"), std::string::npos) << err;
}

TEST_F(GETemplateTest, NamesThatWouldLeaveTheFolderAreRefused) {
  for (const char* bad :
       {"", ".", "..", "...", "../x", "a/b", "a\\b", "c:x", "tab\there", "nul\x01"}) {
    SCOPED_TRACE(bad);
    std::string file = "unchanged";
    const std::string err = TemplateFileName(folder_, bad, kTemplateExt, file);
    EXPECT_NE(err.find("cannot be the name of a template"), std::string::npos) << err;
    EXPECT_EQ(file, "unchanged");
  }
  std::string file;
  EXPECT_EQ(TemplateFileName(folder_, "a..b, мой", kTemplateExt, file), "");
  EXPECT_EQ(file, folder_ + "a..b, мой.gep");
}

TEST_F(GETemplateTest, NamesFindTheirFileIgnoringCase) {
  for (const char* name : {"Daily.GEP", "weekly.gep", "Default.brd", "notes.txt"}) {
    std::ofstream(folder_ + name) << "[GE]\n";
  }
  std::string file;
  EXPECT_EQ(TemplateFileName(folder_, "daily", kTemplateExt, file), "");
  EXPECT_EQ(file, folder_ + "Daily.GEP");
  EXPECT_EQ(TemplateFileName(folder_, "WEEKLY", kTemplateExt, file), "");
  EXPECT_EQ(file, folder_ + "weekly.gep");
  EXPECT_EQ(TemplateFileName(folder_, "default", kBradleyProfileExt, file), "");
  EXPECT_EQ(file, folder_ + "Default.brd");
  EXPECT_EQ(TemplateFileName(folder_, "new one", kTemplateExt, file), "");
  EXPECT_EQ(file, folder_ + "new one.gep");

  EXPECT_EQ(TemplateNames(folder_, kTemplateExt), (std::vector<std::string>{"Daily", "weekly"}));
  EXPECT_EQ(TemplateNames(folder_, kBradleyProfileExt), (std::vector<std::string>{"Default"}));
  EXPECT_TRUE(TemplateNames(folder_ + "missing/", kTemplateExt).empty());
}

}  // namespace
}  // namespace kes
