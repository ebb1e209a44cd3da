// The choice of the fixed-star catalogue (SetStarFile, reset by SetEphePath) as the Swiss
// Ephemeris sees it through swe_fixstar, the folder list the library hands it, and the life of
// the library's private folder.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "calc/short_string.h"
#include "numeron.h"
#include "tests/calc/numeron_checks.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

using numeron::test::kJ2000;
using numeron::test::Text;

struct TStar {
  int32_t Result = 0;
  double Lon = 0;
  std::string Message;
};

// swe_fixstar with a name of our own: libswe keeps the last star it found, so every lookup
// that must reach the catalogue uses a name not asked for before.
TStar Fixstar(const std::string& name) {
  char star[SE_MAX_STNAME * 2 + 1] = {};
  name.copy(star, sizeof star - 1);
  double x[6] = {};
  char serr[AS_MAXCH] = "";
  TStar s;
  s.Result = swe_fixstar(star, kJ2000, 0, x, serr);
  s.Lon = x[0];
  s.Message = serr;
  return s;
}

// The catalogue line of a star in Debian's catalogue, under another name.
std::string RenamedStarLine(const std::string& star, const std::string& newName) {
  std::ifstream in(kes::test::EphemerisDir() / "sefstars.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(star, 0) == 0 && line.find(',') != std::string::npos) {
      return newName + line.substr(line.find(','));
    }
  }
  return {};
}

// An ephemeris folder with the planet and Moon files and Debian's catalogue, and a catalogue
// of our own ("own.txt") that holds copies of Aldebaran named Kestara .. Kestarz and nothing
// else. One folder up lies another "own.txt", with a star named Outsider.
class StarCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::path(::testing::TempDir()) / ("kes-stars-" + std::to_string(getpid()));
    folder_ = base_ / "eph";
    fs::remove_all(base_);
    fs::create_directories(folder_);
    for (const char* file : {"sepl_18.se1", "semo_18.se1", "sefstars.txt"}) {
      fs::create_symlink(kes::test::EphemerisDir() / file, folder_ / file);
    }
    std::ofstream own(folder_ / "own.txt");
    own << "# a catalogue of our own\n";
    for (char c = 'a'; c <= 'z'; ++c) {
      own << RenamedStarLine("Aldebaran", std::string("Kestar") + c) << "\n";
    }
    std::ofstream(base_ / "own.txt") << RenamedStarLine("Regulus", "Outsider") << "\n";
    UseFolder(folder_);
  }
  void TearDown() override {
    swe_close();
    UseFolder(kes::test::EphemerisDir());
    fs::remove_all(base_);
  }
  static void UseFolder(const fs::path& folder) {
    TShortString err;
    ASSERT_EQ(Text(*SetEphePath(&err, folder.c_str())), "");
  }

  fs::path base_, folder_;
};

TEST_F(StarCatalogue, TheChosenCatalogueIsReadFromTheNextLookup) {
  const TStar aldebaran = Fixstar("Aldebaran");  // opens the default catalogue
  ASSERT_EQ(aldebaran.Result, 0) << aldebaran.Message;
  ASSERT_EQ(Fixstar("Kestara").Result, -1);

  // The open catalogue is closed with the choice.
  SetStarFile("own.txt");
  const TStar own = Fixstar("Kestarc");
  EXPECT_EQ(own.Result, 0) << own.Message;
  EXPECT_EQ(own.Lon, aldebaran.Lon);
  EXPECT_EQ(Fixstar("Antares").Result, -1);

  // Setting the ephemeris folder goes back to the default catalogue, and so does choosing it
  // by its name.
  UseFolder(folder_);
  EXPECT_EQ(Fixstar("Kestard").Result, -1);
  EXPECT_EQ(Fixstar("Spica").Result, 0);
  SetStarFile("own.txt");
  EXPECT_EQ(Fixstar("Kestarf").Result, 0);
  SetStarFile("sefstars.txt");
  EXPECT_EQ(Fixstar("Kestarg").Result, -1);
  EXPECT_EQ(Fixstar("Algol").Result, 0);
}

TEST_F(StarCatalogue, NamesThatAreNotPlainFileNamesChangeNothing) {
  SetStarFile("own.txt");
  const std::string tooLong(256, 'a');
  const std::string longest(255, 'b');
  struct Case {
    const char* name;
    const char* fileName;
  } const cases[] = {
      {"empty", ""},
      {"a folder up", "../own.txt"},
      {"a path", "sub/own.txt"},
      {"absolute", "/etc/passwd"},
      {"the folder itself", "."},
      {"the folder above", ".."},
      {"256 bytes without an end within them", tooLong.c_str()},
      {"null", nullptr},
  };
  char letter = 'e';
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetStarFile(c.fileName);
    swe_close();
    const TStar s = Fixstar(std::string("Kestar") + letter++);
    EXPECT_EQ(s.Result, 0) << s.Message;
    EXPECT_EQ(Fixstar("Outsider").Result, -1);
  }
  // 255 bytes is a plain name: a catalogue of that name is taken.
  std::ofstream(folder_ / longest) << RenamedStarLine("Vega", "Longname") << "\n";
  SetStarFile(longest.c_str());
  swe_close();
  EXPECT_EQ(Fixstar("Longname").Result, 0);
}

TEST_F(StarCatalogue, AMissingCatalogueLeavesTheSwissEphemerisToItsDefault) {
  SetStarFile("missing.txt");
  swe_close();
  EXPECT_EQ(Fixstar("Kestarx").Result, -1);
  EXPECT_EQ(Fixstar("Aldebaran").Result, 0);

  // Without the default catalogue too, libswe says which file it did not find and where.
  fs::remove(folder_ / "sefstars.txt");
  UseFolder(folder_);
  SetStarFile("missing.txt");
  const TStar s = Fixstar("Betelgeuse");
  EXPECT_EQ(s.Result, -1);
  EXPECT_NE(s.Message.find("sefstars.txt"), std::string::npos) << s.Message;
  EXPECT_NE(s.Message.find(folder_.string()), std::string::npos) << s.Message;
  EXPECT_EQ(s.Message.find("numeron-"), std::string::npos) << "no private folder: " << s.Message;
}

TEST_F(StarCatalogue, WithoutAnEphemerisFolderNoCatalogueIsChosen) {
  TShortString err;
  ASSERT_EQ(Text(*SetEphePath(&err, "")), "");
  SetStarFile("own.txt");
  swe_close();
  EXPECT_EQ(Fixstar("Kestary").Result, -1);
}

TEST_F(StarCatalogue, TheLongestFolderTheLibraryTakesIsReadWhole) {
  // The longest folder name SetEphePath takes leaves room for real folders; at exactly that
  // length the Swiss Ephemeris must still find its files there, or it would fall back to the
  // built-in theory with a notice.
  TShortString err;
  size_t longest = 0;
  for (size_t n = 1; n < 300; ++n) {
    std::string folder(n, 'x');
    folder[0] = '/';
    if (Text(*SetEphePath(&err, folder.c_str())).empty()) longest = n;
  }
  ASSERT_EQ(longest, 242u) << "the Swiss Ephemeris' own limit";
  fs::path deep = base_;
  while (deep.string().size() + 1 + 100 < longest) deep /= std::string(100, 'd');
  deep /= std::string(longest - deep.string().size() - 1, 'e');
  ASSERT_EQ(deep.string().size(), longest);
  fs::create_directories(deep);
  fs::create_symlink(kes::test::EphemerisDir() / "sepl_18.se1", deep / "sepl_18.se1");

  EXPECT_EQ(Text(*SetEphePath(&err, deep.c_str())), "");
  TPlanetRec rec{};
  rec.Body = 1;
  rec.JD = kJ2000;
  rec.Flags = numFlagsFiles;
  EXPECT_EQ(Text(*CalcPlanet(&err, &rec, nullptr)), "");
  // No room for a chosen catalogue's folder before it: the default one stays, the files too.
  SetStarFile("sepl_18.se1");
  rec.JD += 1;
  EXPECT_EQ(Text(*CalcPlanet(&err, &rec, nullptr)), "");

  const std::string tooLong = deep.string() + "f";
  EXPECT_EQ(Text(*SetEphePath(&err, tooLong.c_str())),
            "SetEphePath(): the ephemeris folder name is " + std::to_string(tooLong.size()) +
                " characters long; the Swiss Ephemeris takes at most " + std::to_string(longest));
  EXPECT_EQ(Text(*SetEphePath(&err, (base_ / "a;b").c_str())),
            "SetEphePath(): the ephemeris folder name must not contain ':' or ';'");
  EXPECT_EQ(Text(*get_ephe_path(&err)), deep.string() + "/");
}

// The private folder of a copy of the library, made in a TMPDIR of this test: none before a
// catalogue is chosen; the folders of processes that were killed go when a new one is made;
// it goes when the copy is unloaded, though not when a forked child unloads it.
TEST(StarFolder, IsPrivateAndGoesWithTheLibraryOrItsNextStart) {
  const fs::path base =
      fs::path(::testing::TempDir()) / ("kes-starfolder-" + std::to_string(getpid()));
  const fs::path tmp = base / "tmp";
  fs::remove_all(base);
  fs::create_directories(tmp);
  const fs::path copy = base / "libnumeron-copy.so";
  fs::copy_file(kes::test::TargetFile("numeron"), copy);
  const char* oldTmp = std::getenv("TMPDIR");
  const std::string savedTmp = oldTmp ? oldTmp : "";
  setenv("TMPDIR", tmp.c_str(), 1);
  const auto folders = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tmp)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };

  void* library = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  using SetEphePathFn = TShortString* (*)(TShortString*, const char*);
  using SetStarFileFn = void (*)(const char*);
  const auto setPath = reinterpret_cast<SetEphePathFn>(dlsym(library, "_SetEphePath"));
  const auto setStar = reinterpret_cast<SetStarFileFn>(dlsym(library, "SetStarFile"));
  ASSERT_NE(setPath, nullptr);
  ASSERT_NE(setStar, nullptr);

  TShortString err;
  setPath(&err, kes::test::EphemerisDir().c_str());
  EXPECT_TRUE(folders().empty()) << "nothing made before a catalogue is chosen";

  // A process killed after its choice leaves its folder behind.
  const pid_t killed = fork();
  if (killed == 0) {
    setStar("sepl_18.se1");
    _exit(0);  // no unloading, as under a kill
  }
  int status = 0;
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  ASSERT_EQ(folders().size(), 1u);
  const std::vector<std::string> others = {"numeron-live01", "numeron-new001", "numeron-old001",
                                           "numeron-old002", folders()[0]};

  // Folders of others: one whose process lives (it holds the lock), one of a process that
  // kept no lock and ended long ago, one of a process that ended long ago while taking its lock
  // (which gets its name only once held), one without a lock that may be in the making.
  fs::create_directories(tmp / "numeron-live01");
  const int live = open((tmp / "numeron-live01/.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_EQ(flock(live, LOCK_EX | LOCK_NB), 0);
  for (const char* name : {"numeron-old001", "numeron-new001"}) {
    fs::create_directories(tmp / name);
    fs::create_symlink("/nonexistent", tmp / name / "sefstars.txt");
  }
  fs::create_directories(tmp / "numeron-old002");
  std::ofstream(tmp / "numeron-old002/.lock.new").close();
  const timespec twoDaysAgo[2] = {{time(nullptr) - 2 * 86400, 0}, {time(nullptr) - 2 * 86400, 0}};
  for (const char* name : {"numeron-old001", "numeron-old002"}) {
    ASSERT_EQ(utimensat(AT_FDCWD, (tmp / name).c_str(), twoDaysAgo, 0), 0);
  }

  setStar("sepl_18.se1");
  std::vector<std::string> after = folders();
  for (const char* kept : {"numeron-live01", "numeron-new001"}) {
    const auto it = std::find(after.begin(), after.end(), kept);
    EXPECT_NE(it, after.end()) << kept;
    if (it != after.end()) after.erase(it);
  }
  ASSERT_EQ(after.size(), 1u) << "the killed process's folder and the old ones are gone";
  const fs::path made = tmp / after[0];
  EXPECT_TRUE(std::find(others.begin(), others.end(), after[0]) == others.end()) << after[0];
  EXPECT_EQ(after[0].rfind("numeron-", 0), 0u) << after[0];
  struct stat st {};
  ASSERT_EQ(stat(made.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(fs::read_symlink(made / "sefstars.txt"),
            fs::absolute(kes::test::EphemerisDir() / "sepl_18.se1"));

  const pid_t child = fork();
  if (child == 0) {
    dlclose(library);
    _exit(0);
  }
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(fs::exists(made));

  dlclose(library);
  EXPECT_FALSE(fs::exists(made));

  close(live);
  if (oldTmp) {
    setenv("TMPDIR", savedTmp.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  TShortString restored;
  SetEphePath(&restored, kes::test::EphemerisDir().c_str());
  fs::remove_all(base);
}

}  // namespace
