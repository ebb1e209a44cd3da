// The file presence cache: answers from memory while the folder stays as it is, and fresh
// answers as soon as anything in it changes.
#include "core/astro/ephemeris/file_presence_cache.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace kes {
namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const std::string& name) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("kes-presence-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void Touch(const fs::path& file) {
  std::ofstream(file) << "x";
}

TEST(FilePresenceCache, AsksOnceWhileTheFolderStaysAsItIs) {
  const fs::path dir = FreshFolder("steady");
  Touch(dir / "sepl_18.se1");
  TFilePresenceCache cache;
  EXPECT_TRUE(cache.IsRegularFile(dir.string(), "sepl_18.se1"));
  EXPECT_FALSE(cache.IsRegularFile(dir.string(), "semo_18.se1"));
  const long asks = cache.Asks();
  for (int n = 0; n < 3; ++n) {
    EXPECT_TRUE(cache.IsRegularFile(dir.string(), "sepl_18.se1"));
    EXPECT_FALSE(cache.IsRegularFile(dir.string(), "semo_18.se1"));
  }
  EXPECT_EQ(cache.Asks(), asks);
  // Reading a file changes nothing that matters.
  std::ifstream(dir / "sepl_18.se1").get();
  EXPECT_TRUE(cache.IsRegularFile(dir.string(), "sepl_18.se1"));
  EXPECT_EQ(cache.Asks(), asks);
}

TEST(FilePresenceCache, EveryChangeOfTheFolderIsSeen) {
  const fs::path dir = FreshFolder("changes");
  const fs::path elsewhere = FreshFolder("changes-elsewhere");
  const std::string folder = dir.string();
  TFilePresenceCache cache;
  const auto present = [&](const char* name) { return cache.IsRegularFile(folder, name); };
  struct TStep {
    const char* name;
    void (*change)(const fs::path& dir, const fs::path& elsewhere);
    bool planets, moon;  // sepl_18.se1, semo_18.se1 afterwards
  } const steps[] = {
      {"empty folder", [](const fs::path&, const fs::path&) {}, false, false},
      {"a file written", [](const fs::path& d, const fs::path&) { Touch(d / "sepl_18.se1"); }, true,
       false},
      {"a link made",
       [](const fs::path& d, const fs::path&) {
         fs::create_symlink(d / "sepl_18.se1", d / "semo_18.se1");
       },
       true, true},
      {"a file moved out",
       [](const fs::path& d, const fs::path& e) { fs::rename(d / "sepl_18.se1", e / "x"); }, false,
       false},
      {"a file moved in",
       [](const fs::path& d, const fs::path& e) { fs::rename(e / "x", d / "sepl_18.se1"); }, true,
       true},
      {"a file deleted", [](const fs::path& d, const fs::path&) { fs::remove(d / "semo_18.se1"); },
       true, false},
      {"a folder in place of a file",
       [](const fs::path& d, const fs::path&) { fs::create_directory(d / "semo_18.se1"); }, true,
       false},
      {"the folder made anew under its name",
       [](const fs::path& d, const fs::path&) {
         fs::remove_all(d);
         fs::create_directories(d);
         Touch(d / "semo_18.se1");
       },
       false, true},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.name);
    s.change(dir, elsewhere);
    EXPECT_EQ(present("sepl_18.se1"), s.planets);
    EXPECT_EQ(present("semo_18.se1"), s.moon);
  }
}

TEST(FilePresenceCache, APairIsThereOnlyWhenBothAre) {
  const fs::path dir = FreshFolder("pair");
  Touch(dir / "sepl_18.se1");
  TFilePresenceCache cache;
  EXPECT_FALSE(cache.AreRegularFiles(dir.string(), {"sepl_18.se1", "semo_18.se1"}));
  EXPECT_FALSE(cache.AreRegularFiles(dir.string(), {"semo_18.se1", "sepl_18.se1"}));
  Touch(dir / "semo_18.se1");
  EXPECT_TRUE(cache.AreRegularFiles(dir.string(), {"sepl_18.se1", "semo_18.se1"}));
  const long asks = cache.Asks();
  EXPECT_TRUE(cache.AreRegularFiles(dir.string(), {"sepl_18.se1", "semo_18.se1"}));
  EXPECT_EQ(cache.Asks(), asks);
}

TEST(FilePresenceCache, EachFolderHasItsOwnAnswers) {
  const fs::path a = FreshFolder("a"), b = FreshFolder("b");
  Touch(a / "seas_18.se1");
  TFilePresenceCache cache;
  EXPECT_TRUE(cache.IsRegularFile(a.string(), "seas_18.se1"));
  EXPECT_FALSE(cache.IsRegularFile(b.string(), "seas_18.se1"));
  EXPECT_TRUE(cache.IsRegularFile(a.string(), "seas_18.se1"));
}

TEST(FilePresenceCache, AFolderThatIsNotThereIsAskedEveryTime) {
  const fs::path dir = fs::path(::testing::TempDir()) / "kes-presence-missing";
  fs::remove_all(dir);
  TFilePresenceCache cache;
  EXPECT_FALSE(cache.IsRegularFile(dir.string(), "sepl_18.se1"));
  EXPECT_FALSE(cache.IsRegularFile(dir.string(), "sepl_18.se1"));
  EXPECT_EQ(cache.Asks(), 2);
  fs::create_directories(dir);
  Touch(dir / "sepl_18.se1");
  EXPECT_TRUE(cache.IsRegularFile(dir.string(), "sepl_18.se1"));
}

}  // namespace
}  // namespace kes
