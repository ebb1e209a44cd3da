#include "core/store/orb_files.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"

#include "core/model/folders.h"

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
            "\"\" orbs set file not found\r\nand will be inititialzed with default values .");
  TOrbTable reset;
  ResetOrbs(reset);
  EXPECT_TRUE(table == reset);
  ASSERT_TRUE(fs::exists(orbs_ / ".orb"));
  EXPECT_EQ(std::memcmp(ReadAll(orbs_ / ".orb").data(), reset.Bytes().data(), kOrbTableBytes), 0);
  EXPECT_EQ(LoadOrbsAtStart("", table), "") << "found from then on";

  ASSERT_EQ(SaveOrbs(table, "Tight"), "");
  EXPECT_EQ(OrbSetNames(), (std::vector<std::string>{"", "Tight"}));
}

TEST_F(OrbFiles, ANameCannotLeaveTheOrbsFolder) {
  const TOrbTable saved = Numbered();
  ASSERT_EQ(SaveOrbs(saved, "../../evil"), "");
  // The slashes are dropped: the set lands inside the folder, nothing beside it.
  EXPECT_TRUE(fs::exists(orbs_ / "....evil.orb"));
  EXPECT_FALSE(fs::exists(base_ / "evil.orb"));
  EXPECT_FALSE(fs::exists(base_ / "SYS" / "evil.orb"));
  TOrbTable loaded;
  std::string err;
  EXPECT_TRUE(LoadOrbs("../../evil", loaded, err)) << err;
  EXPECT_TRUE(loaded == saved);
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
