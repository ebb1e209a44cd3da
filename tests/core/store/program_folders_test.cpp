// The base folder of a start and the folder layout under it.
#include "core/store/program_folders.h"

#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/model/state/folders.h"
#include "tests/support/file_bytes.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

TEST(BaseFolderOf, ThePathMustHoldTheProgramsNameInAnyCase) {
  struct TCase {
    const char* name;
    const char* start;
    const char* base;
  } const cases[] = {
      {"a home folder", "/home/ann", "/home/ann/kesper/"},
      {"a trailing slash", "/home/ann/", "/home/ann/kesper/"},
      {"the root", "/", "/kesper/"},
      {"the name in capitals", "/opt/KESPER", "/opt/KESPER/"},
      {"the name inside a longer one", "/opt/Kesper-2.1/bin", "/opt/Kesper-2.1/bin/"},
      {"the name higher up", "/srv/kesper/data/x", "/srv/kesper/data/x/"},
      {"one letter short", "/opt/kespe/r", "/opt/kespe/r/kesper/"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BaseFolderOf(c.start, "kesper"), c.base);
  }
}

// A base folder copied or moved to a path without the program's name holds the program
// itself: it starts where it is. Only a folder of that name (or nothing) is gone into.
TEST(BaseFolderOf, AFolderHoldingAFileOfTheProgramsNameIsTheBase) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const fs::path root = tmp.path().toStdString();
  struct TCase {
    const char* name;
    std::function<void(const fs::path&)> make;  // what the start folder holds as "kesper"
    bool startsThere;
  } const cases[] = {
      {"the program",
       [](const fs::path& p) {
         test::WriteAll(p,
                        "\x7f"
                        "ELF");
       },
       true},
      {"a link to the program",
       [&](const fs::path& p) {
         test::WriteAll(root / "program",
                        "\x7f"
                        "ELF");
         fs::create_symlink(root / "program", p);
       },
       true},
      {"a link to nothing", [](const fs::path& p) { fs::create_symlink("/nonexistent", p); }, true},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false},
      {"a link to a folder",
       [&](const fs::path& p) {
         fs::create_directories(root / "elsewhere");
         fs::create_directory_symlink(root / "elsewhere", p);
       },
       false},
      {"nothing", [](const fs::path&) {}, false},
  };
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path start = root / ("moved" + std::to_string(n++));
    fs::create_directories(start);
    ASSERT_EQ(start.string().find("kesper"), std::string::npos);
    c.make(start / "kesper");
    EXPECT_EQ(BaseFolderOf(start.string(), "kesper"),
              c.startsThere ? start.string() + "/" : start.string() + "/kesper/");
  }
}

class ProgramFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    base_ = tmp_.path().toStdString() + "/kesper/";
  }
  QTemporaryDir tmp_;
  std::string base_;
};

TEST_F(ProgramFoldersTest, TheLayoutOfTheProgramAndOfAnotherName) {
  SetProgramFolders(base_, "kesper");
  EXPECT_EQ(ProgName, "kesper");
  EXPECT_EQ(BaseDir, base_);
  EXPECT_EQ(IniFileName, base_ + "kesper.ini");
  EXPECT_EQ(SysDir, base_ + "SYS/");
  EXPECT_EQ(RepDir, base_ + "rep/");
  EXPECT_EQ(TmpDir, base_ + "tmp/");
  EXPECT_EQ(TplDir, base_ + "TPL/");
  EXPECT_EQ(DatDir, base_ + "DAT/");
  EXPECT_EQ(EphDir, base_ + "EPH/");
  EXPECT_EQ(GeoDir, base_ + "GEO/");
  EXPECT_EQ(HstDir, base_ + "HST/");
  EXPECT_EQ(PrivateFileName, base_ + "secure_data.pvt");
  EXPECT_EQ(HelpFileName, base_ + "kesper.hlp");

  SetProgramFolders(base_, "qvm");
  EXPECT_EQ(IniFileName, base_ + "qvm.ini");
  EXPECT_EQ(SysDir, base_ + "SYS/");
  for (const std::string* folder : {&TplDir, &DatDir, &EphDir, &GeoDir, &HstDir}) {
    EXPECT_EQ(*folder, "");
  }
}

TEST_F(ProgramFoldersTest, EveryFolderLaterStepsWriteIntoIsCreated) {
  SetProgramFolders(base_, "kesper");
  EXPECT_EQ(CreateProgramFolders(), "");
  for (const char* folder :
       {"", "SYS", "SYS/orbs", "rep", "tmp", "TPL", "DAT", "EPH", "GEO", "HST"}) {
    EXPECT_TRUE(fs::is_directory(base_ + folder)) << folder;
  }
  EXPECT_EQ(CreateProgramFolders(), "") << "existing folders are no problem";
}

TEST_F(ProgramFoldersTest, AFolderThatCannotBeCreatedIsNamed) {
  SetProgramFolders(base_, "kesper");
  fs::create_directories(base_);
  test::WriteAll(base_ + "DAT", "a file in the way");
  const std::string problems = CreateProgramFolders();
  EXPECT_EQ(problems.rfind("The folder \"" + base_ + "DAT/\" cannot be created: ", 0), 0u)
      << problems;
  EXPECT_EQ(problems.find("\r\n"), std::string::npos) << "only that folder: " << problems;
  EXPECT_TRUE(fs::is_directory(base_ + "HST")) << "the others are still made";

  SetProgramFolders(tmp_.path().toStdString() + "/file/kesper/", "kesper");
  test::WriteAll(tmp_.path().toStdString() + "/file", "x");
  const std::string noBase = CreateProgramFolders();
  EXPECT_NE(noBase.find("/file/kesper/\" cannot be created"), std::string::npos) << noBase;
  EXPECT_EQ(noBase.find("\r\n"), std::string::npos) << "nothing more is tried: " << noBase;
}

TEST_F(ProgramFoldersTest, SettingsPathsAreTakenUnderTheBaseFolder) {
  SetProgramFolders(base_, "kesper");
  EXPECT_EQ(InBaseFolder("events.mdb"), base_ + "events.mdb");
  EXPECT_EQ(InBaseFolder("DAT/events.mdb"), base_ + "DAT/events.mdb");
  EXPECT_EQ(InBaseFolder("/data/charts.mdb"), "/data/charts.mdb");
}

}  // namespace
}  // namespace kes
