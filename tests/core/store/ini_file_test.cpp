#include "core/store/ini_file.h"

#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"

#include "core/model/base/errors.h"
#include "tests/support/file_size_limit.h"

namespace kes {
namespace {

using kes::test::ReadAll;
namespace fs = std::filesystem;

void WriteRaw(const std::string& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    file_ = (fs::path(tmp_.path().toStdString()) / "kesper.ini").string();
  }
  QTemporaryDir tmp_;
  std::string file_;
};

TEST_F(IniFileTest, AwkwardValuesComeBackExactlyAsWritten) {
  struct Case {
    const char* key;
    const char* value;
  } const cases[] = {
      {"Place", "New York, New York;40.71427;-74.00597;68;-5.00000;0.00000"},
      {"P.day/yearPlanetVis_0", "0111111111100000"},
      {"Equals", "a=b==c"},
      {"Path", "C:\\Program Files\\Kestrion\\Fin\\"},
      {"Url", "https://example.invalid/a/b?x=1&y=2"},
      {"Colour", "$C0C0C0"},
      {"Leading", "   three blanks before"},
      {"Trailing", "two blanks after  "},
      {"Quoted", "\"not unquoted\""},
      {"Comment", "value ; not a comment # either"},
      {"Cyrillic", "Москва, Новосибирск/Омск"},
      {"Empty", ""},
      {"Percent", "100% $5 \\n"},
  };
  {
    TIniFile ini(file_);
    for (const auto& c : cases) ini.WriteString("System", c.key, c.value);
    ASSERT_EQ(ini.UpdateFile(), "");
  }
  TIniFile ini(file_);
  ASSERT_EQ(ini.Load(), "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ini.ReadString("System", c.key, "default"), c.value);
  }
  EXPECT_EQ(ini.ReadSection("System").size(), std::size(cases));
}

TEST_F(IniFileTest, EverythingTheProgramDoesNotKnowStaysInPlace) {
  const std::string original =
      "; written by the user\n"
      "[MONO]\n"
      "Background=16777215\n"
      "\n"
      "[System]\n"
      "; a comment inside\n"
      "Lng=1\n"
      "Key with blanks = spaced value\n"
      "\n"
      "[FormPlacement]\n"
      "frmMain_Left=10\n";
  TIniFile ini(file_);
  ASSERT_EQ(ini.Parse(original), "");
  ini.WriteInteger("system", "LNG", 0);       // in place, first spelling kept
  ini.WriteString("System", "ActRep", "4");   // new key: after the section's last line
  ini.WriteString("Trade", "NumCdl", "100");  // new section: at the end
  EXPECT_EQ(ini.Text(),
            "; written by the user\n"
            "[MONO]\n"
            "Background=16777215\n"
            "\n"
            "[System]\n"
            "; a comment inside\n"
            "Lng=0\n"
            "Key with blanks = spaced value\n"
            "ActRep=4\n"
            "\n"
            "[FormPlacement]\n"
            "frmMain_Left=10\n"
            "[Trade]\n"
            "NumCdl=100\n");
  EXPECT_EQ(ini.ReadString("SYSTEM", "key with blanks", ""), " spaced value");
  EXPECT_EQ(ini.ReadSections(),
            (std::vector<std::string>{"MONO", "System", "FormPlacement", "Trade"}));
}

TEST_F(IniFileTest, NamesCompareIgnoringCaseAndTheFirstKeyWins) {
  TIniFile ini;
  ASSERT_EQ(ini.Parse("[GE]\nRXVis=1\nOther=x\nrxvis=2\n"), "");
  EXPECT_TRUE(ini.SectionExists("ge"));
  EXPECT_TRUE(ini.ValueExists("Ge", "RxVis"));
  EXPECT_EQ(ini.ReadString("ge", "rxVIS", ""), "1");
  EXPECT_EQ(ini.ReadSection("GE"), (std::vector<std::string>{"RXVis", "Other"}));

  ini.WriteString("GE", "RxVis", "5");
  EXPECT_EQ(ini.Text(), "[GE]\nRXVis=5\nOther=x\nrxvis=2\n");

  ini.DeleteKey("ge", "RXVIS");  // every line of the key, so the shadowed one cannot return
  EXPECT_FALSE(ini.ValueExists("GE", "RxVis"));
  EXPECT_EQ(ini.Text(), "[GE]\nOther=x\n");
  ini.EraseSection("gE");
  EXPECT_FALSE(ini.SectionExists("GE"));
  EXPECT_EQ(ini.Text(), "");
}

TEST_F(IniFileTest, LookupsFollowEveryChange) {
  TIniFile ini;
  ASSERT_EQ(ini.Parse("[A]\na=1\nb=2\n\n\n[B]\nb=2\n[C]\nc=3\n"), "");
  ini.EraseSection("b");
  EXPECT_EQ(ini.ReadString("C", "c", ""), "3");
  ini.WriteString("A", "n", "4");  // before the blank lines
  ini.DeleteKey("A", "a");
  ini.WriteString("A", "n", "5");
  ini.WriteString("A", "b", "6");
  EXPECT_EQ(ini.ReadSection("A"), (std::vector<std::string>{"b", "n"}));
  EXPECT_EQ(ini.Text(), "[A]\nb=6\nn=5\n\n\n[C]\nc=3\n");
  ini.WriteString("B", "x", "7");
  EXPECT_EQ(ini.ReadString("b", "X", ""), "7");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"A", "C", "B"}));
}

TEST_F(IniFileTest, TypedReadersParseTrimmedTextAndFallBackToTheDefault) {
  struct Case {
    const char* name;
    const char* text;
    int32_t integer;  // ReadInteger with default -7
    bool boolean;     // ReadBool with default true
    double number;    // ReadFloat with default -1.5
  } const cases[] = {
      {"decimal", " 42 ", 42, true, 42},
      {"negative", "-16777201", -16777201, true, -16777201},
      {"zero is false", "0", 0, false, 0},
      {"any non-zero is true", "2", 2, true, 2},
      {"hex colour", "$C0C0C0", 12632256, true, -1.5},
      {"hex fills 32 bits", "$FF000000", -16777216, true, -1.5},
      {"0x hex", "0x10", 16, true, -1.5},
      {"decimal comma", "1,5", -7, true, 1.5},
      {"exponent", "5e-06", -7, true, 5e-06},
      {"int32 overflow", "2147483648", -7, true, 2147483648.0},
      {"hex overflow", "$100000000", -7, true, -1.5},
      {"text", "true", -7, true, -1.5},
      {"trailing junk", "12abc", -7, true, -1.5},
      {"empty", "", -7, true, -1.5},
      {"sign only", "-", -7, true, -1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TIniFile ini;
    ini.WriteString("S", "K", c.text);
    EXPECT_EQ(ini.ReadInteger("S", "K", -7), c.integer);
    EXPECT_EQ(ini.ReadBool("S", "K", true), c.boolean);
    EXPECT_EQ(ini.ReadFloat("S", "K", -1.5), c.number);
  }
  TIniFile ini;
  EXPECT_EQ(ini.ReadInteger("S", "Missing", 3), 3);
  EXPECT_FALSE(ini.ReadBool("S", "Missing", false));
  EXPECT_EQ(ini.ReadString("S", "Missing", "dflt"), "dflt");
}

TEST_F(IniFileTest, WritersUseTheFileFormatWhateverTheLocale) {
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  TIniFile ini;
  ini.WriteFloat("Eclipses", "ScaleFactor", 5e-06);
  ini.WriteFloat("Eclipses", "Lat", 0.1 + 0.2);
  ini.WriteFloat("Eclipses", "Lon", -70.25);
  ini.WriteBool("Eclipses", "RevOrd", true);
  ini.WriteBool("Eclipses", "SpherMerc", false);
  ini.WriteInteger("Eclipses", "TrackColor", 8421504);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(ini.Text(),
            "[Eclipses]\nScaleFactor=5e-06\nLat=0.3\nLon=-70.25\nRevOrd=1\nSpherMerc=0\n"
            "TrackColor=8421504\n");
}

TEST_F(IniFileTest, MalformedLinesAreReportedKeptAndSkipped) {
  const std::string text =
      "orphan=1\n"             // 1: before any section
      "[System]\n"             // 2
      "Lng=1\n"                // 3
      "no equals sign here\n"  // 4
      "=no key\n"              // 5
      "[Broken\n"              // 6: unterminated header, stays in [System]
      "ActRep=4\n"             // 7
      "[system]\n"             // 8: repeated section joins the first
      "Palette=2\n"            // 9
      "Lng=0\n";               // 10: shadowed by line 3
  WriteRaw(file_, text);
  TIniFile ini(file_);
  const std::string problems = ini.Load();
  for (const char* expected :
       {", line 1: text before the first section", ", line 4: line without \"=\"",
        ", line 5: no key before", ", line 6: section header without \"]\"",
        ", line 8: section [system] repeated"}) {
    EXPECT_NE(problems.find(file_ + expected), std::string::npos) << expected << "\n" << problems;
  }
  EXPECT_EQ(ini.ReadInteger("System", "Lng", -1), 1);
  EXPECT_EQ(ini.ReadInteger("System", "ActRep", -1), 4);
  EXPECT_EQ(ini.ReadInteger("System", "Palette", -1), 2);
  EXPECT_FALSE(ini.ValueExists("System", "orphan"));
  EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"System"});

  // Saving loses none of the user's text.
  ASSERT_EQ(ini.UpdateFile(), "");
  const std::string saved = ReadAll(file_);
  for (const char* line : {"orphan=1\n", "no equals sign here\n", "=no key\n", "[Broken\n",
                           "Palette=2\n", "Lng=0\n"}) {
    EXPECT_NE(saved.find(line), std::string::npos) << line;
  }
}

TEST_F(IniFileTest, AMissingFileReadsAsEmptyAndIsCreatedOnSave) {
  TIniFile ini(file_);
  EXPECT_EQ(ini.Load(), "");
  EXPECT_TRUE(ini.ReadSections().empty());
  EXPECT_FALSE(fs::exists(file_)) << "reading never creates the file";
  ini.WriteBool("System", "Agreement", true);
  ASSERT_EQ(ini.UpdateFile(), "");
  EXPECT_EQ(ReadAll(file_), "[System]\nAgreement=1\n");
}

TEST_F(IniFileTest, ReadsBomCrLfAndOldWindows1252Files) {
  TIniFile ini;
  ASSERT_EQ(ini.Parse("\xEF\xBB\xBF[System]\r\nCurName=Jos\xC3\xA9\r\n"), "");
  EXPECT_EQ(ini.ReadString("System", "CurName", ""), "José");
  EXPECT_EQ(ini.Text(), "[System]\nCurName=José\n");

  // A line that is not well-formed UTF-8 is read as Windows-1252 and named.
  struct Case {
    const char* name;
    const char* bytes;
    const char* text;
    const char* problems;
  } const cases[] = {
      {"1252 letters and punctuation", "Caf\xE9 \x80 \x96 \x93x\x94", "Café € – “x”",
       "line 2: not UTF-8, read as Windows-1252"},
      {"sequence cut short at the end", "Ende\xC3", "EndeÃ",
       "line 2: not UTF-8, read as Windows-1252"},
      {"overlong slash",
       "a\xC0\xAF"
       "b",
       "aÀ¯b", "line 2: not UTF-8, read as Windows-1252"},
      {"encoded surrogate", "\xED\xA0\x80", "í\u00A0€", "line 2: not UTF-8, read as Windows-1252"},
      {"four-byte UTF-8 stays", "\xF0\x9F\x8C\x99 \xE2\x98\xBD", "🌙 ☽", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ini.Parse(std::string("[System]\r\nCurName=") + c.bytes + "\r\n"), c.problems);
    EXPECT_EQ(ini.ReadString("System", "CurName", ""), c.text);
  }
}

TEST_F(IniFileTest, OneStrayByteLeavesTheUtf8OfTheOtherLinesAlone) {
  TIniFile ini;
  EXPECT_EQ(ini.Parse("[A]\nk=Ж\n[B]\nz=\xFF\n"), "line 4: not UTF-8, read as Windows-1252");
  EXPECT_EQ(ini.ReadString("A", "k", ""), "Ж");
  EXPECT_EQ(ini.ReadString("B", "z", ""), "ÿ");
  EXPECT_EQ(ini.Text(), "[A]\nk=Ж\n[B]\nz=ÿ\n") << "the save writes UTF-8 throughout";
}

TEST_F(IniFileTest, ControlCharactersAreDroppedWhereTheLineIsRead) {
  struct Case {
    const char* name;
    std::string line;
    const char* value;
    bool reported;
  } const cases[] = {
      {"NUL in a place name", std::string("P=ab\0cd;1;2;3;4;5", 18), "abcd;1;2;3;4;5", true},
      {"escape sequence", "P=a\x1B[31mb", "a[31mb", true},
      {"delete", "P=a\x7F", "a", true},
      {"CR doubled before the line end", "P=1\r\r", "1", false},
      {"CR inside the line", "P=a\rb", "ab", false},
      {"tab stays", "P=a\tb", "a\tb", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TIniFile ini;
    const std::string problems = ini.Parse("[S]\n" + c.line + "\n");
    EXPECT_EQ(ini.ReadString("S", "P", "?"), c.value);
    EXPECT_EQ(problems.find("line 2: control characters dropped") != std::string::npos, c.reported)
        << problems;
    // What the save writes reads back the same.
    TIniFile again;
    EXPECT_EQ(again.Parse(ini.Text()), "");
    EXPECT_EQ(again.ReadString("S", "P", "?"), c.value);
  }
}

TEST_F(IniFileTest, ByteOrderMarksAtTheStartAreDroppedWhateverIsBeforeThem) {
  for (const std::string& bytes : {std::string("\0\0\xEF\xBB\xBF[S]\nk=1\n", 13),
                                   std::string("\xEF\xBB\xBF\xEF\xBB\xBF[S]\nk=1\n")}) {
    TIniFile ini;
    ini.Parse(bytes);
    EXPECT_EQ(ini.ReadString("S", "k", ""), "1");
    EXPECT_EQ(ini.Text(), "[S]\nk=1\n");
  }
}

TEST_F(IniFileTest, ProblemTextsStaySmallWhateverTheFile) {
  std::string text = "[S]\n" + std::string(1 << 20, 'x') + "\n";
  for (int i = 0; i < 10000; ++i) text += "bad line " + std::to_string(i) + "\n";
  TIniFile ini;
  const std::string problems = ini.Parse(text);
  EXPECT_LT(problems.size(), 6000u);
  EXPECT_NE(problems.find("line 2: line without \"=\": " + std::string(200, 'x') + "...\r\n"),
            std::string::npos);
  EXPECT_NE(problems.find("line 21: line without \"=\": bad line 18\r\nand 9981 more"),
            std::string::npos)
      << problems.substr(problems.size() - 200);
  EXPECT_EQ(problems.substr(problems.size() - 13), "and 9981 more") << "nothing after the count";
}

TEST_F(IniFileTest, TextThatWouldBreakTheFormatCannotBeWritten) {
  TIniFile ini;
  // A value cannot start new lines, so it can never add keys or sections.
  ini.WriteString("System", "Formula", "1\n[Evil]\r\nKey=2");
  EXPECT_EQ(ini.Text(), "[System]\nFormula=1 [Evil]  Key=2\n");
  EXPECT_FALSE(ini.SectionExists("Evil"));

  for (const char* key : {"", " Lng", "a=b", "line\nbreak", "[x", ";x", "bell\x07", "\xFF"}) {
    EXPECT_THROW(ini.WriteString("System", key, "1"), ConvertError) << key;
  }
  for (const char* section : {"", "a]b", "x\n", " System", "\x01x", "Caf\xE9"}) {
    EXPECT_THROW(ini.WriteString(section, "Key", "1"), ConvertError) << section;
  }

  // Values are held as the file will give them back.
  ini.WriteString("System", "Bell",
                  "a\x07"
                  "b\x7F");
  ini.WriteString("System", "Old", "\xE9t\xE9");
  EXPECT_EQ(ini.ReadString("System", "Bell", ""), "a b ");
  EXPECT_EQ(ini.ReadString("System", "Old", ""), "été");
  TIniFile back;
  EXPECT_EQ(back.Parse(ini.Text()), "");
  EXPECT_EQ(back.ReadString("System", "Bell", ""), "a b ");
  EXPECT_EQ(back.ReadString("System", "Old", ""), "été");
}

TEST_F(IniFileTest, AFailedSaveLeavesTheOldFileWhole) {
  const std::string old = "[System]\nLng=1\n";
  WriteRaw(file_, old);
  TIniFile ini(file_);
  ASSERT_EQ(ini.Load(), "");
  ini.WriteInteger("System", "Lng", 0);
  ini.WriteString("Diary", "Text", std::string(64 * 1024, 'x'));
  std::string err;
  {
    test::TFileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Ok());
    err = ini.UpdateFile();
  }
  EXPECT_NE(err.find(file_), std::string::npos) << err;
  EXPECT_EQ(ReadAll(file_), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(file_).parent_path()),
                          fs::directory_iterator()),
            1);
}

}  // namespace
}  // namespace kes
