#include "core/store/orb_files.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"

#include "core/model/state/folders.h"

namespace kes {
namespace {

using kes::test::ReadAll;
using kes::test::WriteAll;
namespace fs = std::filesystem;

// A table whose every entry differs, so that a byte out of place shows.
TOrbTable Numbered() {
  TOrbTable t;
  for (int s = 0; s < kOrbStateCount; ++s) {
    for (int k = 0; k < kAspectCount; ++k) {
      for (int i = 0; i < kAspectObjectCount; ++i) {
        for (int j = 0; j < kAspectObjectCount; ++j) {
          t.At(s, k, i, j) = s * 1000 + k + i / 100.0 + j / 10000.0;
        }
      }
    }
  }
  return t;
}

// A system folder in a temporary base folder, without its orbs folder.
class OrbFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    base_ = tmp_.path().toStdString();
    fs::create_directory(base_ / "SYS");
    savedSysDir_ = SysDir;
    SysDir = (base_ / "SYS").string() + "/";
    orbs_ = base_ / "SYS" / "orbs";
  }
  void TearDown() override { SysDir = savedSysDir_; }

  QTemporaryDir tmp_;
  fs::path base_, orbs_;
  std::string savedSysDir_;
};

TEST_F(OrbFiles, SaveCreatesTheFolderAndLoadGivesTheSameTable) {
  const TOrbTable saved = Numbered();
  ASSERT_FALSE(fs::exists(orbs_));
  ASSERT_EQ(SaveOrbs(saved, "My set"), "");

  const std::string bytes = ReadAll(orbs_ / "My set.orb");
  ASSERT_EQ(bytes.size(), 1'824'768u);
  // Entry [1][2][3][4] at its place, as a little-endian double.
  const double want = 1000 + 2 + 0.03 + 0.0004;
  double got;
  std::memcpy(&got, bytes.data() + 8 * (((1 * 22 + 2) * 72 + 3) * 72 + 4), 8);
  EXPECT_EQ(got, want);
  EXPECT_EQ(std::memcmp(bytes.data(), saved.Bytes().data(), bytes.size()), 0);

  TOrbTable loaded;
  std::string err;
  EXPECT_TRUE(LoadOrbs("My set", loaded, err));
  EXPECT_EQ(err, "");
  EXPECT_TRUE(loaded == saved);
}

TEST_F(OrbFiles, AMissingSetIsNotAnError) {
  TOrbTable table = Numbered();
  std::string err;
  EXPECT_FALSE(LoadOrbs("nothing", table, err));
  EXPECT_EQ(err, "");
  EXPECT_TRUE(table == Numbered());
}

TEST_F(OrbFiles, AFileOfTheWrongSizeIsRefusedAndTheTableKept) {
  fs::create_directory(orbs_);
  for (size_t size : {size_t{0}, size_t{1000}, kOrbTableBytes - 1, kOrbTableBytes + 1}) {
    SCOPED_TRACE(size);
    WriteAll(orbs_ / "damaged.orb", std::string(size, '\x40'));
    TOrbTable table = Numbered();
    std::string err;
    EXPECT_FALSE(LoadOrbs("damaged", table, err));
    EXPECT_NE(err.find((orbs_ / "damaged.orb").string()), std::string::npos) << err;
    EXPECT_NE(err.find(" has " + std::to_string(size) + " bytes"), std::string::npos) << err;
    EXPECT_TRUE(table == Numbered());

    // At start a damaged set is reported, neither read nor overwritten.
    EXPECT_EQ(LoadOrbsAtStart("damaged", table), err);
    EXPECT_TRUE(table == Numbered());
    EXPECT_EQ(fs::file_size(orbs_ / "damaged.orb"), size);
  }
}

TEST_F(OrbFiles, AtStartAMissingSetIsResetAndSaved) {
  TOrbTable table = Numbered();
  // The preferences' empty set name: the hidden file ".orb".
  EXPECT_EQ(LoadOrbsAtStart("", table),
            "\"\" orbs set file not found\r\nand will be initialized with default values.");
  TOrbTable reset;
  ResetOrbs(reset);
  EXPECT_TRUE(table == reset);
  ASSERT_TRUE(fs::exists(orbs_ / ".orb"));
  EXPECT_EQ(std::memcmp(ReadAll(orbs_ / ".orb").data(), reset.Bytes().data(), kOrbTableBytes), 0);
  EXPECT_EQ(LoadOrbsAtStart("", table), "") << "found from then on";

  ASSERT_EQ(SaveOrbs(table, "Tight"), "");
  EXPECT_EQ(OrbSetNames(), (std::vector<std::string>{"", "Tight"}));
}

// The set earlier versions shipped without a name (".orb") is the default set's table when
// that set is missing: read, saved under the name, with no word of a set lost.
TEST_F(OrbFiles, TheDefaultSetTakesTheNamelessSetOfEarlierVersions) {
  ASSERT_EQ(SaveOrbs(Numbered(), ""), "");
  TOrbTable table;
  EXPECT_EQ(LoadOrbsAtStart(kDefaultOrbSetName, table), "");
  EXPECT_TRUE(table == Numbered());
  ASSERT_TRUE(fs::exists(orbs_ / "default.orb"));
  EXPECT_EQ(ReadAll(orbs_ / "default.orb"), ReadAll(orbs_ / ".orb"));
  // Another set missing is reset as before, whatever the nameless file holds.
  EXPECT_NE(LoadOrbsAtStart("other", table).find("not found"), std::string::npos);
  TOrbTable reset;
  ResetOrbs(reset);
  EXPECT_TRUE(table == reset);
}

TEST_F(OrbFiles, NamesThatAreNotPlainAreRefusedNotRewritten) {
  struct Case {
    const char* label;
    std::string name;
  } const cases[] = {
      {"parent folder", "../../evil"},
      {"slash", "a/b"},
      {"backslash", "a\\b"},
      {"drive colon", "c:x"},
      {"question mark", "why?"},
      {"double quote", "say \"x\""},
      {"NUL", std::string("nul\0x", 5)},
      {"tab", "tab\tname"},
      {"line break", "two\nlines"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string err = SaveOrbs(Numbered(), c.name);
    EXPECT_NE(err.find("a name cannot hold the characters : ? \\ / \" or control characters"),
              std::string::npos)
        << err;
    TOrbTable table = Numbered();
    std::string loadErr;
    EXPECT_FALSE(LoadOrbs(c.name, table, loadErr));
    EXPECT_NE(loadErr, "");
    EXPECT_NE(LoadOrbsAtStart(c.name, table).find("cannot hold"), std::string::npos);
    EXPECT_TRUE(table == Numbered()) << "a refused name resets nothing";
  }
  EXPECT_TRUE(!fs::exists(orbs_) || fs::is_empty(orbs_)) << "nothing was written anywhere";
  EXPECT_FALSE(fs::exists(base_ / "evil.orb"));
  EXPECT_TRUE(OrbSetNames().empty());

  // Dots alone name no set: they would be the hidden files "..orb" and "...orb". The empty
  // name stays the set of the file ".orb".
  for (const char* name : {".", "..", "..."}) {
    SCOPED_TRACE(name);
    const std::string err = SaveOrbs(Numbered(), name);
    EXPECT_NE(err.find("a name of dots alone names no orb set"), std::string::npos) << err;
    TOrbTable table = Numbered();
    std::string loadErr;
    EXPECT_FALSE(LoadOrbs(name, table, loadErr));
    EXPECT_NE(loadErr.find("dots alone"), std::string::npos) << loadErr;
    EXPECT_NE(LoadOrbsAtStart(name, table).find("dots alone"), std::string::npos);
    EXPECT_TRUE(table == Numbered()) << "a refused name resets nothing";
  }
  EXPECT_TRUE(!fs::exists(orbs_) || fs::is_empty(orbs_)) << "no hidden file was written";
  for (const char* name : {"My set", ".5 degrees", "", "a.b"}) {
    EXPECT_EQ(SaveOrbs(Numbered(), name), "") << name;
  }
  // A file named as a set of dots alone would be is not listed.
  WriteAll(orbs_ / "...orb", std::string(kOrbTableBytes, '\0'));
  EXPECT_EQ(OrbSetNames(), (std::vector<std::string>{"", ".5 degrees", "My set", "a.b"}));
}

TEST_F(OrbFiles, OneConversionOfTheNameForWritingListingAndLoading) {
  const TOrbTable saved = Numbered();
  ASSERT_EQ(SaveOrbs(saved, "caf\xE9"), "");  // an old code-page name
  EXPECT_TRUE(fs::exists(orbs_ / "café.orb"));
  EXPECT_EQ(OrbSetNames(), std::vector<std::string>{"café"});
  for (const char* name : {"caf\xE9", "café"}) {
    TOrbTable loaded;
    std::string err;
    EXPECT_TRUE(LoadOrbs(name, loaded, err)) << err;
    EXPECT_TRUE(loaded == saved);
    EXPECT_EQ(LoadOrbsAtStart(name, loaded), "") << "found, so not reset and overwritten";
  }
  EXPECT_EQ(std::memcmp(ReadAll(orbs_ / "café.orb").data(), saved.Bytes().data(), kOrbTableBytes),
            0);
  // A file whose name no set can have is not listed.
  WriteAll(orbs_ / "bad\xFF.orb", std::string(kOrbTableBytes, '\0'));
  EXPECT_EQ(OrbSetNames(), std::vector<std::string>{"café"});
  fs::remove(orbs_ / "bad\xFF.orb");  // Qt's temporary folder cannot name it
}

TEST_F(OrbFiles, OrbsThatAreNoDegreesAreRefusedAndTheFileKept) {
  struct Case {
    const char* name;
    double orb;
  } const cases[] = {
      {"infinite", std::numeric_limits<double>::infinity()},
      {"not a number", std::numeric_limits<double>::quiet_NaN()},
      {"negative", -1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOrbTable bad = Numbered();
    bad.At(osSeparating, 3, 4, 5) = c.orb;
    ASSERT_EQ(SaveOrbs(bad, "bad"), "");
    const std::string before = ReadAll(orbs_ / "bad.orb");
    TOrbTable table = Numbered();
    std::string err;
    EXPECT_FALSE(LoadOrbs("bad", table, err));
    EXPECT_NE(err.find("is damaged: entry "), std::string::npos) << err;
    EXPECT_TRUE(table == Numbered());
    EXPECT_EQ(LoadOrbsAtStart("bad", table), err);
    EXPECT_TRUE(table == Numbered());
    EXPECT_EQ(ReadAll(orbs_ / "bad.orb"), before) << "not overwritten";
  }
}

TEST_F(OrbFiles, ALinkPointingOutOfTheFolderIsRefused) {
  fs::create_directory(orbs_);
  const fs::path outside = base_ / "outside.orb";
  WriteAll(outside, "keep");
  fs::create_symlink(outside, orbs_ / "out.orb");
  fs::create_symlink(base_ / "missing.orb", orbs_ / "dangling.orb");

  EXPECT_NE(SaveOrbs(Numbered(), "out").find("outside the folder"), std::string::npos);
  EXPECT_NE(SaveOrbs(Numbered(), "dangling").find("outside the folder"), std::string::npos);
  EXPECT_EQ(ReadAll(outside), "keep");
  EXPECT_FALSE(fs::exists(base_ / "missing.orb"));
  TOrbTable table;
  std::string err;
  EXPECT_FALSE(LoadOrbs("out", table, err));
  EXPECT_NE(err.find("outside the folder"), std::string::npos) << err;
}

TEST_F(OrbFiles, AFailedSaveIsReported) {
  // The system folder is a regular file, so no orbs folder can be made in it.
  WriteAll(base_ / "file", "x");
  SysDir = (base_ / "file").string() + "/";
  const std::string err = SaveOrbs(Numbered(), "set");
  EXPECT_NE(err.find("SaveOrbs"), std::string::npos) << err;
  TOrbTable table;
  EXPECT_NE(LoadOrbsAtStart("set", table).find(err), std::string::npos)
      << "the save error follows the not-found warning";
}

}  // namespace
}  // namespace kes
