// Registration of the symbol fonts from a system folder of our own, as the program does at
// start: both fonts and their families, one message per font that cannot be registered,
// names from the ini that leave the folder refused, removal at close.
#include "core/ui/astro_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/store/ini_file.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {
namespace fs = std::filesystem;

const std::string kPrefix = "LoadAstroFonts() error\r\nCannot load \u00AB";

bool HasFamily(const char* family) {
  return QFontDatabase::families().contains(family);
}

class AstroFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    base_ = fs::path(tmp_.path().toStdString());
    sys_ = base_ / "SYS";
    fs::create_directory(sys_);
    sysDir_ = sys_.string() + "/";
  }
  void TearDown() override { RemoveAstroFonts(); }

  void CopyFont(const char* from, const fs::path& to) {
    fs::copy_file(test::BaseDir() / "SYS" / from, to);
  }
  void CopyBothFonts() {
    CopyFont("kesper.fon", sys_ / "kesper.fon");
    CopyFont("kesper.ttf", sys_ / "kesper.ttf");
  }
  std::vector<std::string> Load(const std::string& fontsSection = "") {
    TIniFile ini;
    EXPECT_EQ(ini.Parse("[Fonts]\n" + fontsSection), "");
    return LoadAstroFonts(prefs_, ini, sysDir_);
  }

  QTemporaryDir tmp_;
  fs::path base_;
  fs::path sys_;
  std::string sysDir_;
  TFontPrefs prefs_;
};

TEST_F(AstroFontsTest, RegistersBothSymbolFontsAndRemovesThemAtClose) {
  CopyBothFonts();
  ASSERT_FALSE(HasFamily("Kestrion TTF"));
  EXPECT_TRUE(Load().empty());  // no trebuc.ttf: nothing to report
  EXPECT_EQ(prefs_.AstroFontNameTTF, "Kestrion TTF");
  EXPECT_EQ(prefs_.AstroFontNameBMP, "Kestrion");
  for (const std::string& family : {prefs_.AstroFontNameTTF, prefs_.AstroFontNameBMP}) {
    SCOPED_TRACE(family);
    EXPECT_TRUE(HasFamily(family.c_str()));
    EXPECT_EQ(QFontInfo(QFont(QString::fromStdString(family))).family().toStdString(), family);
  }
  RemoveAstroFonts();
  EXPECT_FALSE(HasFamily("Kestrion TTF"));
  EXPECT_FALSE(HasFamily("Kestrion"));
}

TEST_F(AstroFontsTest, FamiliesAreTheOnesTheFilesReport) {
  CopyBothFonts();
  // Names the original's report font table used; the wheel and the reports must ask for the
  // families that are actually registered.
  EXPECT_TRUE(Load("AstroFontNameTTF=Vorlange TTF\nAstroFontNameBMP=Vorlange\n").empty());
  EXPECT_EQ(prefs_.AstroFontNameTTF, "Kestrion TTF");
  EXPECT_EQ(prefs_.AstroFontNameBMP, "Kestrion");
}

TEST_F(AstroFontsTest, CalledAgainItRegistersEachFontOnce) {
  CopyBothFonts();
  ASSERT_TRUE(Load().empty());
  ASSERT_TRUE(Load().empty());
  RemoveAstroFonts();
  EXPECT_FALSE(HasFamily("Kestrion TTF"));
}

TEST_F(AstroFontsTest, AMissingFontGivesTheMessageWithItsPath) {
  CopyFont("kesper.ttf", sys_ / "kesper.ttf");
  const auto messages = Load();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], kPrefix + sysDir_ + "kesper.fon\u00BB");
  EXPECT_TRUE(HasFamily("Kestrion TTF")) << "start-up goes on with the other font";
  EXPECT_EQ(prefs_.AstroFontNameBMP, "Kestrion") << "the ini's name stays";
}

TEST_F(AstroFontsTest, ATextFontIsRegisteredOnlyWhenPresent) {
  CopyBothFonts();
  std::ofstream(sys_ / "trebuc.ttf") << "not a font";
  const auto messages = Load();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], kPrefix + sysDir_ + "trebuc.ttf\u00BB");

  fs::remove(sys_ / "trebuc.ttf");
  CopyFont("kesper.ttf", sys_ / "trebuc.ttf");
  EXPECT_TRUE(Load().empty());
}

TEST_F(AstroFontsTest, WithEveryRegistrationFailingEachFileHasItsMessage) {
  std::ofstream(sys_ / "trebuc.ttf") << "not a font";
  EXPECT_EQ(Load().size(), 3u);
}

TEST_F(AstroFontsTest, AFontFileOutsideTheSystemFolderIsRefused) {
  CopyBothFonts();
  // Each name would find a real font if it were followed.
  CopyFont("kesper.ttf", base_ / "outside.ttf");
  fs::create_directory(sys_ / "sub");
  CopyFont("kesper.ttf", sys_ / "sub" / "inner.ttf");
  const std::string outside = (base_ / "outside.ttf").string();
  for (const std::string& name :
       {std::string("../outside.ttf"), outside, std::string("sub/inner.ttf"), std::string("..")}) {
    SCOPED_TRACE(name);
    RemoveAstroFonts();
    const auto messages = Load("AstroFontFileNameTTF=" + name + "\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(kPrefix + name + "\u00BB", 0), 0u) << messages[0];
    EXPECT_FALSE(HasFamily("Kestrion TTF"));
    EXPECT_TRUE(HasFamily("Kestrion"));
  }
}

TEST(FontDefaults, TheFixedFontResolvesToAFixedPitchFace) {
  // Without the substitutions fontconfig offers a proportional face for "Lucida Console".
  const QFontInfo info(QFont(QString::fromStdString(TFontPrefs{}.FixFontName)));
  EXPECT_TRUE(info.fixedPitch()) << info.family().toStdString();
}

}  // namespace
}  // namespace kes
