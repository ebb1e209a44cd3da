// The report colour file: the shipped file equals the built-in table, and a missing or
// damaged file falls back to it (wholly or per line) with one warning, never an error that
// would stop the preference load.
#include "core/store/rtf_color_file.h"

#include <filesystem>
#include <string>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/model/settings/printer_prefs.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

const std::string kBuiltInTable = [] {
  return RTFColorTableText(TRTFColors(BuiltInRTFColors.begin(), BuiltInRTFColors.end()));
}();

class RTFColorFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    file_ = (fs::path(tmp_.path().toStdString()) / "rtf_color.ini").string();
    RTFColorTable.clear();
  }
  void TearDown() override { RTFColorTable.clear(); }

  QTemporaryDir tmp_;
  std::string file_;
};

TEST_F(RTFColorFileTest, TheShippedFileIsTheBuiltInTable) {
  const std::string shipped = (test::BaseDir() / "SYS" / kRTFColorFileName).string();
  EXPECT_EQ(LoadRTFColors(shipped), "");
  EXPECT_EQ(RTFColorTable, kBuiltInTable);
  EXPECT_TRUE(
      RTFColorTable.starts_with("{{\\colortbl; \\red0\\green0\\blue0; \\red0\\green0\\blue128; "
                                "\\red160\\green160\\blue160; "));
  EXPECT_TRUE(RTFColorTable.ends_with("\\red242\\green242\\blue242; }"));
}

TEST_F(RTFColorFileTest, ColourTableTextOfTwoColours) {
  EXPECT_EQ(RTFColorTableText({{192, 192, 192}, {0, 128, 128}}),
            "{{\\colortbl; \\red192\\green192\\blue192; \\red0\\green128\\blue128; }");
  EXPECT_EQ(RTFColorTableText({}), "{{\\colortbl; }");
}

TEST_F(RTFColorFileTest, LinesAreReadByTheirRules) {
  struct TCase {
    const char* name;
    std::string text;
    TRTFColors first;  // the leading colours expected
    bool problems;
  } cases[] = {
      {"name, blank, digits",
       "silver C0C0C0\nteal 008080\n",
       {{192, 192, 192}, {0, 128, 128}},
       true},
      {"comments, blank lines and CR LF",
       "; header\r\n\r\n  \t\r\nsilver c0c0c0 ; note\r\n",
       {{192, 192, 192}},
       true},
      {"no blank: the line is the digits", "FF8000\n", {{255, 128, 0}}, true},
      {"only the first blank counts",
       "a b 112233\nx 445566zzz\n",
       {BuiltInRTFColors[0], {0x44, 0x55, 0x66}},
       true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problems;
    const TRTFColors colors = ParseRTFColors(c.text, problems);
    ASSERT_EQ(colors.size(), size_t{kRTFColorCount});
    for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(colors[i], c.first[i]) << i;
    // The rest is filled from the built-in table, index for index.
    for (size_t i = c.first.size(); i < colors.size(); ++i) {
      EXPECT_EQ(colors[i], BuiltInRTFColors[i]) << i;
    }
    EXPECT_EQ(!problems.empty(), c.problems) << problems;
  }
}

TEST_F(RTFColorFileTest, ABadLineTakesTheBuiltInColourOfItsIndex) {
  std::string text;
  for (int i = 1; i <= 22; ++i) {
    if (i == 3) {
      text += "border A0A0ZZ\n";
    } else {
      text.append("c").append(std::to_string(i)).append(" 010203\n");
    }
  }
  test::WriteAll(file_, text);
  const std::string warning = LoadRTFColors(file_);
  EXPECT_NE(warning.find(file_), std::string::npos) << warning;
  EXPECT_NE(warning.find("line 3 (colour 3)"), std::string::npos) << warning;
  // Colour 3 is the built-in border grey, colour 4 and the two beyond 20 come from the file.
  EXPECT_NE(RTFColorTable.find("\\red1\\green2\\blue3; \\red1\\green2\\blue3; "
                               "\\red160\\green160\\blue160; \\red1\\green2\\blue3; "),
            std::string::npos);
  size_t entries = 0;
  for (size_t p = 0; (p = RTFColorTable.find("\\red", p)) != std::string::npos; ++p) ++entries;
  EXPECT_EQ(entries, 22u);
}

TEST_F(RTFColorFileTest, AFileOfBadLinesGivesAShortWarning) {
  std::string text = "huge " + std::string(1 << 20, 'g') + "\n";
  for (int i = 0; i < 5000; ++i) text += "bad\n";
  std::string problems;
  EXPECT_EQ(ParseRTFColors(text, problems).size(), 5001u);
  EXPECT_LT(problems.size(), 3000u);
  EXPECT_NE(problems.find("line 1 (colour 1) is not a name and RRGGBB: \"huge " +
                          std::string(195, 'g') + "...\""),
            std::string::npos)
      << problems.substr(0, 400);
  EXPECT_NE(problems.find("\r\nand 4981 more\r\n"), std::string::npos) << problems;
}

TEST_F(RTFColorFileTest, AFileOfCommentsOnlyGivesTheBuiltInTable) {
  test::WriteAll(file_, "; nothing but notes\n;\n");
  EXPECT_NE(LoadRTFColors(file_).find("holds 0 colours"), std::string::npos);
  EXPECT_EQ(RTFColorTable, kBuiltInTable);
}

TEST_F(RTFColorFileTest, AMissingOrUnreadableFileFallsBackWithOneWarning) {
  const std::string missing = LoadRTFColors(file_);
  EXPECT_EQ(missing, "Report colours: the file " + file_ +
                         " was not found; the built-in colours are used.\r\n");
  EXPECT_EQ(RTFColorTable, kBuiltInTable);

  RTFColorTable.clear();
  const std::string folder = tmp_.path().toStdString();  // exists, but is no file to read
  const std::string unreadable = LoadRTFColors(folder);
  EXPECT_NE(unreadable.find("cannot be read"), std::string::npos) << unreadable;
  EXPECT_EQ(RTFColorTable, kBuiltInTable);
}

}  // namespace
}  // namespace kes
