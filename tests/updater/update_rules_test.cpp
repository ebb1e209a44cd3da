// The updater's rules: version texts and their order, the editions, the names on the server
// that may become local files, the permissions of members without Unix attributes.
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "updater/product.h"
#include "updater/update_archive.h"
#include "updater/update_rules.h"

namespace kes::test {
namespace {

TEST(SplitVersion, FourFieldsAndMinusOneForANonNumber) {
  struct Case {
    const char* text;
    TVersionFields fields;
  } const cases[] = {
      {"4.11.920.1436", {4, 11, 920, 1436}},
      {"4.11.920.1436xyz", {4, 11, 920, -1}},  // the edition code spoils the last field
      {"4.11", {4, 11, -1, -1}},
      {"a.2.3.4", {-1, 2, 3, 4}},
      {"", {-1, -1, -1, -1}},
      {"1.2.3.4.5", {1, 2, 3, -1}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitVersion(c.text), c.fields) << c.text;
}

TEST(IsNewerVersion, TheFoundVersionsEditionCodeIsLeftOutFirst) {
  struct Case {
    const char* running;
    const char* found;
    bool newer;
  } const cases[] = {
      {"4.11.920.1435", "4.11.920.1436xyz", true},  // a build update is offered
      {"4.11.920.1436", "4.11.920.1436xyz", false},
      {"4.11.920.1437", "4.11.920.1436xyz", false},
      {"4.11.919.9999", "4.11.920.1436xyz", true},
      {"4.11.920.1436", "4.12.0.0std", true},
      {"5.0.0.0", "4.99.99.99std", false},
      {"0.1.0.0", "0.1.0.10std", true},  // numbers, not texts
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsNewerVersion(c.running, c.found), c.newer) << c.running << " " << c.found;
  }
  EXPECT_EQ(WithoutVariantCode("0.1.0.2std"), "0.1.0.2");
}

TEST(IndexOfText, TrimmedAndIgnoringCase) {
  const std::vector<std::string> codes = VariantCodes();
  EXPECT_EQ(IndexOfText(" STD ", codes), 0);
  EXPECT_EQ(IndexOfText("pro", codes), 1);
  EXPECT_EQ(IndexOfText("xyz", codes), -1);
}

TEST(ArchiveNames, OnlyAnExactArchiveNameBecomesALocalFile) {
  struct Case {
    const char* name;
    bool listed;  // ends in the code and ".zip" and holds the product's name
    bool safe;
  } const cases[] = {
      {"kesper_0.1.0.2std.zip", true, true},      {"KESPER_0.1.0.2STD.ZIP", true, true},
      {"kesper_0.1.0.2pro.zip", false, false},    {"../kesper_9.9.9.9std.zip", true, false},
      {"sub/kesper_9.9.9.9std.zip", true, false}, {"sub\\kesper_9.9.9.9std.zip", true, false},
      {"kesper_0.1.0std.zip", true, false},       {"kesper_0.1.0.2.5std.zip", true, false},
      {"kesper_0..1.0std.zip", true, false},      {"kesper_0.1.0.xstd.zip", true, false},
      {"oldkesper_0.1.0.2std.zip", true, false},  {"kesper_0.1.0.2std.zip.sig", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CandidateArchives({c.name}, "kesper", "std").size(), c.listed ? 1u : 0u);
    EXPECT_EQ(IsUpdateArchiveName(c.name, "kesper", "std"), c.safe);
  }
  EXPECT_EQ(FoundVersion("kesper_0.1.0.2std.zip"), "0.1.0.2std");
  EXPECT_EQ(FoundVersion("kesper.zip"), "");
  EXPECT_EQ(ListingNames("a.zip\r\n\r\nb.zip\nc"),
            (std::vector<std::string>{"a.zip", "b.zip", "c"}));
}

TEST(FindProduct, TheFirstOfSennorKesperAndQvm) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString() + "/";
  EXPECT_EQ(FindProduct(folder), "");
  for (const char* name : {"QVM", "kesper", "Sennor"}) {
    std::ofstream(folder + name) << "program";
    EXPECT_EQ(FindProduct(folder), name) << "with " << name;
  }
  // Neither a name in other letters nor a folder of the name is the program.
  std::filesystem::rename(folder + "Sennor", folder + "sennor");
  std::filesystem::create_directory(folder + "Sennor/");
  EXPECT_EQ(FindProduct(folder), "kesper");
}

TEST(DefaultMode, ProgramsAndLibrariesAreExecutable) {
  for (const char* name : {"kesper", "Sennor", "QVM", "updater.new", "libnumeron.so",
                           "libnumeron.so.0.1.0", "lib/libx.so"}) {
    EXPECT_EQ(DefaultMode(name), 0755u) << name;
  }
  for (const char* name : {"SYS/stars.mdb", "kesper.ini", "updater.new.sig", "help/index.html"}) {
    EXPECT_EQ(DefaultMode(name), 0644u) << name;
  }
}

}  // namespace
}  // namespace kes::test
