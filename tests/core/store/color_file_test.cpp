// The colour file: defaults for whatever it lacks, a lossless round trip of every palette,
// chart type and graph line, and saves that keep foreign sections and never damage the
// old file.
#include "core/store/color_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"

#include "core/model/base/errors.h"
#include "tests/support/file_size_limit.h"

namespace kes {
namespace {

using kes::test::ReadAll;
using kes::test::WriteAll;
namespace fs = std::filesystem;

// A system colour of the original platform: button face.
constexpr TColor kBtnFace = 0xFF00000F;

class ColorFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    file_ = (fs::path(tmp_.path().toStdString()) / "COLOR.INI").string();
  }

  std::string Load(int first = 0, int last = 2) {
    return LoadColorSets(file_, sets_, first, last, chartTypes_, otherGraphs_);
  }
  std::string Save(int first = 0, int last = 2) {
    return SaveColorSets(sets_, chartTypes_, otherGraphs_, file_, first, last);
  }

  QTemporaryDir tmp_;
  std::string file_;
  TColorSets sets_{};
  TChartTypeRings chartTypes_{};
  TOtherGraphStyles otherGraphs_{};
};

TEST_F(ColorFileTest, AMissingFileGivesEveryDefaultAndAReadablePalette) {
  ColorSetsChanged = true;
  EXPECT_EQ(Load(), "File " + file_ + " not found");
  EXPECT_FALSE(ColorSetsChanged);
  for (int s = 0; s < kScreenPaletteCount; ++s) {
    SCOPED_TRACE(s);
    const TColorSet& c = sets_[s];
    EXPECT_EQ(c.Background, 12632256u);  // silver
    EXPECT_EQ(c.Text, 0u);
    EXPECT_NE(c.Background, c.Text);
    EXPECT_EQ(c.Grid, 8421504u);
    EXPECT_EQ(c.Star, 255u);  // the second default of the key wins
    EXPECT_EQ(c.House, 16776960u);
    EXPECT_EQ(c.QuestHouse, 65280u);
    EXPECT_EQ(c.SGBBarUp, 32768u);
    EXPECT_EQ(c.OutlineUp, 8388608u);
    EXPECT_EQ(c.OutlineDn, 128u);
    EXPECT_EQ(c.clGood, 0u);
    EXPECT_EQ(c.CandleWidth, 0);  // not in the file
    for (TColor e : c.ElemColor) EXPECT_EQ(e, 65535u);
    for (TColor o : c.ObjColor) EXPECT_EQ(o, 255u);
    for (TColor g : c.SignColor) EXPECT_EQ(g, 16711680u);
    for (TColor a : c.AspColor) EXPECT_EQ(a, 32768u);
    for (const auto& ring : chartTypes_) {
      for (const TChartTypeAttributes& t : ring) {
        EXPECT_EQ(t.LineColor[s], 255u);
        EXPECT_EQ(t.LineWidth, 1);
      }
    }
    for (const TOtherGraphStyle& o : otherGraphs_) {
      EXPECT_EQ(o.LineColor[s], 255u);
      EXPECT_EQ(o.LineWidth, 1);
      EXPECT_EQ(o.LineStyle, 0);
    }
  }
  TColorSet mono{};
  SetMonoPalette(mono);
  EXPECT_EQ(sets_[kPrintingSet], mono);
}

// Every field of every stored palette gets a value of its own, so a key read into the wrong
// field or palette shows up.
void FillDistinct(TColorSets& sets, TChartTypeRings& chartTypes, TOtherGraphStyles& graphs) {
  TColor next = 1;
  for (int s = 0; s < kScreenPaletteCount; ++s) {
    TColorSet& c = sets[s];
    for (TColor* f :
         {&c.Background, &c.Text,       &c.Grid,       &c.Circle,      &c.Label,      &c.Star,
          &c.House,      &c.Neutral,    &c.clUpagraha, &c.clSpecLagna, &c.clArudha,   &c.clGood,
          &c.clBad,      &c.clNeutral,  &c.QuestHouse, &c.AnswHouse,   &c.FirstHouse, &c.Price,
          &c.Highlight1, &c.Highlight2, &c.BidAsk,     &c.EntryPrice,  &c.SLTP,       &c.SGBBarUp,
          &c.SGBBarDown, &c.Exot,       &c.BodyUp,     &c.BodyDn,      &c.OutlineUp,  &c.OutlineDn,
          &c.BarUp,      &c.BarDn}) {
      *f = next++ * 4099;
    }
    for (TColor& f : c.ElemColor) f = next++ * 4099;
    for (TColor& f : c.ObjColor) f = next++ * 4099;
    for (TColor& f : c.SignColor) f = next++ * 4099;
    for (TColor& f : c.AspColor) f = next++ * 4099;
    for (auto& ring : chartTypes) {
      for (TChartTypeAttributes& t : ring) t.LineColor[s] = next++ * 4099;
    }
    for (TOtherGraphStyle& g : graphs) g.LineColor[s] = next++ * 4099;
  }
  uint8_t width = 2;
  for (auto& ring : chartTypes) {
    for (TChartTypeAttributes& t : ring) t.LineWidth = width++;
  }
  for (TOtherGraphStyle& g : graphs) {
    g.LineWidth = width++;
    g.LineStyle = static_cast<uint8_t>(width % 5);
  }
  // System colours (high byte set) and white survive too.
  sets[0].Background = kBtnFace;
  sets[1].Text = kBtnFace;
  sets[2].Background = 0xFFFFFF;
}

TEST_F(ColorFileTest, EveryPaletteChartTypeAndGraphLineRoundTrips) {
  FillDistinct(sets_, chartTypes_, otherGraphs_);
  const TColorSets saved = sets_;
  const TChartTypeRings savedTypes = chartTypes_;
  const TOtherGraphStyles savedGraphs = otherGraphs_;

  ColorSetsChanged = true;
  ASSERT_EQ(Save(), "");  // creates the missing file
  EXPECT_FALSE(ColorSetsChanged);

  const std::string text = ReadAll(file_);
  EXPECT_NE(text.find("[BLACK]\nStar="), std::string::npos) << text.substr(0, 40);
  EXPECT_NE(text.find("\nBackground=$FF00000F\n"), std::string::npos);
  EXPECT_NE(text.find("\nBackground=$FFFFFF\n"), std::string::npos);
  EXPECT_NE(text.find("\nText=-16777201\n"), std::string::npos);  // system colour, decimal
  EXPECT_NE(text.find("\nP.day/hourLineWidth_1="), std::string::npos);
  EXPECT_NE(text.find("\nMoon distance_LineStyle="), std::string::npos);
  EXPECT_EQ(text.find("MONO"), std::string::npos);

  sets_ = {};
  chartTypes_ = {};
  otherGraphs_ = {};
  ASSERT_EQ(Load(), "");
  for (int s = 0; s < kScreenPaletteCount; ++s) EXPECT_EQ(sets_[s], saved[s]) << "set " << s;
  EXPECT_EQ(chartTypes_, savedTypes);
  EXPECT_EQ(otherGraphs_, savedGraphs);
}

TEST_F(ColorFileTest, ReadsTheOriginalsFileForms) {
  WriteAll(file_,
           "; colours\r\n"
           "[silver]\r\n"              // sections and keys ignore case
           "background = $C0C0C0\r\n"  // hexadecimal, blanks around the value
           "TEXT=8421504\r\n"
           "Grid=-16777201\r\n"  // a system colour in decimal
           "NatalLineColor_1=65280\r\n"
           "natallinewidth_1=3\r\n"
           "Econograph_LineStyle=2\r\n");
  ASSERT_EQ(Load(1, 1), "");
  EXPECT_EQ(sets_[1].Background, 12632256u);
  EXPECT_EQ(sets_[1].Text, 8421504u);
  EXPECT_EQ(sets_[1].Grid, kBtnFace);
  EXPECT_EQ(sets_[1].Star, 255u);  // a section without Star gives red, not white
  EXPECT_EQ(chartTypes_[1][ckNatal].LineColor[1], 65280u);
  EXPECT_EQ(chartTypes_[1][ckNatal].LineWidth, 3);
  EXPECT_EQ(chartTypes_[0][ckNatal].LineWidth, 1);
  EXPECT_EQ(otherGraphs_[4].LineStyle, 2);
}

// A value that is no colour is said, as a line without "=" is, and the colour the program
// ships for the key stands (the black palette's, as the shipped file holds them), never a
// default of another look; the rest loads.
TEST_F(ColorFileTest, ADamagedValueKeepsTheShippedColourAndTheRestLoads) {
  WriteAll(file_,
           "[BLACK]\n"
           "Text=black\n"  // not a number
           "Label=77\n"
           "this line has no equals sign\n"
           "Aries=\n"                // empty
           "Con=99999999999\n"       // beyond 32 bits
           "NatalLineWidth_0=300\n"  // not a byte
           "NatalLineColor_0=red\n"
           "Price_LineStyle=-1\n"
           "Price_LineWidth=4\n");
  const std::string problems = Load(0, 0);
  for (const char* said :
       {"line 4: line without \"=\"", "[BLACK] Text=black: no colour; the shipped colour is kept",
        "[BLACK] Aries=: no colour", "[BLACK] Con=99999999999: no colour",
        "[BLACK] NatalLineColor_0=red: no colour"}) {
    EXPECT_NE(problems.find(said), std::string::npos) << said << "\n" << problems;
  }
  EXPECT_EQ(sets_[0].Text, 16777215u);
  EXPECT_EQ(sets_[0].Label, 77u);
  EXPECT_EQ(sets_[0].SignColor[0], 5796095u);
  EXPECT_EQ(sets_[0].AspColor[0], 4245759u);
  EXPECT_EQ(chartTypes_[0][ckNatal].LineColor[0], 255u);
  EXPECT_EQ(chartTypes_[0][ckNatal].LineWidth, 1);
  EXPECT_EQ(otherGraphs_[0].LineStyle, 0);
  EXPECT_EQ(otherGraphs_[0].LineWidth, 4);
}

TEST_F(ColorFileTest, TheLastSectionReadDecidesWidthsAndStyles) {
  WriteAll(file_,
           "[BLACK]\nTransitLineWidth_0=3\nBradley_LineStyle=1\nTransitLineColor_0=10\n"
           "[WHITE]\nTransitLineWidth_0=5\nBradley_LineStyle=4\nTransitLineColor_0=20\n");
  ASSERT_EQ(Load(), "");
  const TChartTypeAttributes& transit = chartTypes_[0][ckTransit];
  EXPECT_EQ(transit.LineWidth, 5);
  EXPECT_EQ(otherGraphs_[1].LineStyle, 4);
  EXPECT_EQ(transit.LineColor[0], 10u);  // colours stay per palette
  EXPECT_EQ(transit.LineColor[1], 255u);
  EXPECT_EQ(transit.LineColor[2], 20u);
  // The printing set has no line colours of its own: it draws with the white palette's.
  EXPECT_EQ(transit.LineColorFor(kPrintingSet), 20u);
  EXPECT_EQ(otherGraphs_[1].LineColorFor(kPrintingSet), otherGraphs_[1].LineColor[2]);

  ASSERT_EQ(Load(0, 0), "");
  EXPECT_EQ(transit.LineWidth, 3);
}

TEST_F(ColorFileTest, SavingKeepsOtherSectionsAndKeysAndNeverReadsMono) {
  const std::string mono = "[MONO]\nBackground=$123456\nCustom=1\n";
  WriteAll(file_, "; user notes\n[SILVER]\nMyOwnKey=x, y/z\nText=5\n" + mono);
  ASSERT_EQ(Load(), "");
  EXPECT_EQ(sets_[kPrintingSet].Background, 0xFFFFFFu);  // MONO is filled, not read
  sets_[1].Text = 6;
  ASSERT_EQ(Save(), "");

  const std::string text = ReadAll(file_);
  EXPECT_EQ(text.rfind("; user notes\n[SILVER]\nMyOwnKey=x, y/z\nText=6\n", 0), 0u) << text;
  EXPECT_NE(text.find(mono), std::string::npos);
  EXPECT_NE(text.find("[BLACK]"), std::string::npos);
  EXPECT_NE(text.find("[WHITE]"), std::string::npos);
}

TEST_F(ColorFileTest, AFailedSaveLeavesTheOldFileWholeAndTheFlagSet) {
  FillDistinct(sets_, chartTypes_, otherGraphs_);
  ASSERT_EQ(Save(), "");
  const std::string old = ReadAll(file_);
  sets_[2].Background = 0x123456;
  ColorSetsChanged = true;
  std::string err;
  {
    test::TFileSizeLimit limit(4096);  // the file is about 20 KiB
    ASSERT_TRUE(limit.Ok());
    err = Save();
  }
  EXPECT_NE(err, "");
  EXPECT_EQ(ReadAll(file_), old);
  EXPECT_TRUE(ColorSetsChanged) << "the exit save must try again";
}

TEST_F(ColorFileTest, AFileWithoutSectionsIsNotOverwritten) {
  const std::string foreign = "this is not\na colour file\n";
  WriteAll(file_, foreign);
  EXPECT_NE(Save(), "");
  EXPECT_EQ(ReadAll(file_), foreign);
}

TEST_F(ColorFileTest, OnlyTheScreenPalettesAreStored) {
  EXPECT_THROW(Load(0, 3), RangeError);
  EXPECT_THROW(Save(3, 3), RangeError);
  EXPECT_THROW(Load(2, 1), RangeError);
}

}  // namespace
}  // namespace kes
