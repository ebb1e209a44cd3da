// A start of the program as the main window will make it: the start-up set-up, the
// preferences load and the save at exit, on an empty base folder and on a ready one, with the
// boxes answered as a user would.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/astro/chart/aspect_grid.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/star.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/text/language.h"
#include "core/store/chart_database.h"
#include "core/store/credentials.h"
#include "core/store/ini_file.h"
#include "core/store/preferences_save.h"
#include "core/store/program_folders.h"
#include "core/store/system_prefs.h"
#include "core/ui/init_program.h"
#include "core/ui/preferences_load.h"
#include "numeron.h"
#include "tests/support/answering_user.h"
#include "tests/support/file_bytes.h"
#include "tests/support/kill_points.h"
#include "tests/support/private_start.h"
#include "tests/support/program_state.h"
#include "tests/support/stored_entry.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::WriteAll;

using test::Shown;
using test::TUser;

bool Contains(const QStringList& messages, const QString& part) {
  for (const QString& m : messages) {
    if (m.contains(part)) return true;
  }
  return false;
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(start_.Make());
    base_ = BaseFolderOf(places_.StartDir, "kesper");
    store_ = std::make_unique<TCredentialStore>(start_.Root().toStdString() + "/keyring.pvt");
    FreshState();
  }
  void TearDown() override {
    start_.Restore();
    FreshState();
  }

  // The program-wide state of a process that has just started.
  static void FreshState() { test::ResetLoadedState(); }

  // A base folder as the build assembles it.
  void MakeReadyBase() {
    fs::create_directories(base_ + "SYS");
    fs::create_directories(base_ + "DAT");
    const fs::path ready = test::BaseDir();
    for (const char* file : {"SYS/stars.mdb", "SYS/rtf_color.ini", "SYS/kesper.ttf",
                             "SYS/kesper.fon", "SYS/COLOR.INI"}) {
      fs::copy_file(ready / file, base_ + file, fs::copy_options::overwrite_existing);
    }
    ASSERT_EQ(CreateChartDatabase(base_ + "DAT/events.mdb"), "");
    ASSERT_EQ(CreateChartDatabase(base_ + "SYS/cities_bas.mdb"), "");
  }

  // A start up to the main window: the set-up and the preferences load.
  bool Start(TUser&) {
    EXPECT_TRUE(InitProgram("kesper", places_, std::nullopt));
    return LoadPreferences(*store_);
  }

  // A work list of two charts with their aspect tables, as a session leaves it.
  static void SessionList() {
    WorkList = {test::StoredEntry("Ann", 2451545.0), test::StoredEntry("Ben", 2448000.25)};
    WorkAspects.clear();
    WorkAspects.resize(2);
    for (TAspectBlock& b : WorkAspects) ClearAllGrids(b);
    WorkAspects[1].Grids[0].Kind[1][2] = 3;
    WorkAspects[1].Grids[0].Separation[1][2] = 121.5;
    Preferences.WorkChartListIndex = 1;
  }

  test::TPrivateStart start_;
  TStartPlaces& places_ = start_.places;
  std::string base_;
  std::unique_ptr<TCredentialStore> store_;
};

TEST_F(StartupTest, AnEmptyStartFolderGetsTheLayoutAndTheMissingPlacesAreSaid) {
  TUser user;
  ASSERT_TRUE(InitProgram("kesper", places_, std::nullopt));
  EXPECT_EQ(base_, places_.StartDir + "/kesper/");
  EXPECT_EQ(BaseDir, base_);
  for (const char* folder : {"SYS", "SYS/orbs", "rep", "tmp", "TPL", "DAT", "EPH", "GEO", "HST"}) {
    EXPECT_TRUE(fs::is_directory(base_ + folder)) << folder;
  }
  const std::string places = base_ + "SYS/cities_bas.mdb";
  EXPECT_EQ(Preferences.ChartManager.PlacesFile, places);
  EXPECT_EQ(user.messages, QStringList{Shown("Places database\r\n" + places + "\r\nnot found")});
  EXPECT_FALSE(fs::exists(places_.DesktopDir)) << "no installation, no shortcut";
  EXPECT_EQ(QDir::currentPath(), start_.WorkingDir());
  EXPECT_FALSE(UserLanguageName.empty());
  EXPECT_LE(UserLanguageName.size(), 50u);
}

TEST_F(StartupTest, AnotherProgramNeedsNoPlacesAndNoDataFolders) {
  TUser user;
  ASSERT_TRUE(InitProgram("qvm", places_, std::nullopt));
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(DatDir, "");
  EXPECT_TRUE(fs::is_directory(BaseFolderOf(places_.StartDir, "qvm") + "tmp"));
  EXPECT_FALSE(fs::exists(BaseFolderOf(places_.StartDir, "qvm") + "DAT"));
}

TEST_F(StartupTest, TheFirstStartAfterAnInstallationMakesTheShortcut) {
  fs::copy_file(test::BaseDir() / "libnumeron.so", places_.ProgramDir + "/kesper");  // versioned
  WriteAll(places_.ProgramDir + "/kesper_setup.run", "installer");
  TUser user;
  ASSERT_TRUE(InitProgram("kesper", places_, std::nullopt));
  const fs::path shortcut =
      fs::path(places_.DesktopDir) / ("Kestrion_" + test::FileVersion() + ".desktop");
  ASSERT_TRUE(fs::exists(shortcut));
  const std::string text = ReadAll(shortcut);
  EXPECT_NE(text.find("\nExec=\"" + places_.ProgramDir + "/kesper\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nPath=" + base_ + "\n"), std::string::npos) << text;
  EXPECT_EQ(QDir::currentPath().toStdString() + "/", base_);
}

TEST_F(StartupTest, FoldersThatCannotBeMadeAndAnUnsignedUpdaterAreSaid) {
  fs::create_directories(base_);
  WriteAll(base_ + "HST", "in the way");
  WriteAll(places_.ProgramDir + "/updater", "current");
  WriteAll(places_.ProgramDir + "/updater.new", "delivered");
  TUser user;
  ASSERT_TRUE(InitProgram("kesper", places_, std::nullopt));
  const QStringList shown = user.messages;
  ASSERT_EQ(shown.size(), 3);
  EXPECT_TRUE(shown[0].startsWith(QString::fromStdString("The folder \"" + base_ + "HST/\"")));
  EXPECT_EQ(shown[1], QString::fromStdString("The new updater \"" + places_.ProgramDir +
                                             "/updater.new\" was not installed: this program "
                                             "carries no key to check updates with; it was "
                                             "removed"));
  EXPECT_EQ(ReadAll(places_.ProgramDir + "/updater"), "current");
  EXPECT_EQ(user.boxes[2].caption, user.boxes[0].caption) << "the places box is an error too";
}

// The application object set the user's locale; numbers in files need the point back.
TEST_F(StartupTest, NumbersAreWrittenWithAPointWhateverTheUsersLocale) {
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  TUser user;
  InitProgram("kesper", places_, std::nullopt);
  const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(numeric, "C");
}

TEST_F(StartupTest, RefusingToLocateTheChartDatabaseEndsTheStart) {
  TUser user({mbNo});
  EXPECT_FALSE(Start(user));
  ASSERT_FALSE(user.boxes.empty());
  EXPECT_EQ(user.boxes.back().caption, "Select main DB file");
  EXPECT_FALSE(WorkListLoaded) << "nothing may be saved over the files at exit";
}

// The first start on an empty base folder: what is missing is said in the program's words,
// what the program makes is made, and the exit saves a complete ini and an empty work list.
TEST_F(StartupTest, AnEmptyBaseFolderStartsAndSaves) {
  const std::string chosen = start_.Root().toStdString() + "/mine/events.mdb";
  fs::create_directories(fs::path(chosen).parent_path());
  ASSERT_EQ(CreateChartDatabase(chosen), "");
  TUser user({mbYes}, {QString::fromStdString(chosen)});
  ASSERT_TRUE(Start(user));

  const QStringList shown = user.messages;
  EXPECT_TRUE(Contains(shown, QString::fromStdString("«" + base_ + "DAT/events.mdb» not found")));
  EXPECT_TRUE(Contains(shown, "LoadAstroFonts() error\nCannot load «" +
                                  QString::fromStdString(base_) + "SYS/kesper.ttf»"));
  EXPECT_TRUE(
      shown.contains("\"default\" orbs set file not found\nand will be initialized with "
                     "default values."));
  EXPECT_TRUE(Contains(shown, "Report colours: the file " + QString::fromStdString(base_) +
                                  "SYS/rtf_color.ini was not found"));
  EXPECT_EQ(shown.back(),
            QString::fromStdString("Charts file \"" + base_ + "DAT/charts.dat\" not found"));
  EXPECT_EQ(EventFileName, chosen);
  EXPECT_EQ(ChartDbFile, chosen);
  EXPECT_EQ(fs::file_size(base_ + "SYS/orbs/default.orb"), 1'824'768u) << "the default orb set";
  EXPECT_TRUE(fs::is_directory(base_ + "Fin"));
  EXPECT_EQ(FinPath, base_ + "Fin/");
  EXPECT_EQ(EphemerisMode, 3);
  EXPECT_TRUE(WorkListLoaded);

  EXPECT_EQ(SavePreferences(*store_), "");
  const std::string ini = ReadAll(base_ + "kesper.ini");
  for (const char* section : {"[System]", "[Fonts]", "[Printer]", "[GE]", "[TradingPlatform]",
                              "[Analyzer]", "[GeoData]", "[ChartManager]", "[Calculator]"}) {
    EXPECT_NE(ini.find(section), std::string::npos) << section;
  }
  EXPECT_NE(ini.find("EventFileName=" + chosen + "\n"), std::string::npos);
  EXPECT_EQ(fs::file_size(base_ + "DAT/charts.dat"), 0u);
  EXPECT_EQ(fs::file_size(base_ + "DAT/aspects.dat"), 0u);
  EXPECT_FALSE(fs::exists(base_ + "SYS/COLOR.INI")) << "no colour set changed";
}

// A session's settings and work list come back at the next start.
TEST_F(StartupTest, WhatASessionSavesTheNextStartLoads) {
  MakeReadyBase();
  {
    TUser user;
    ASSERT_TRUE(Start(user));
    EXPECT_EQ(user.messages.back(),
              QString::fromStdString("Charts file \"" + base_ + "DAT/charts.dat\" not found"));
  }
  const std::string colours = ReadAll(base_ + "SYS/COLOR.INI");
  SessionList();
  Preferences.KOrb = 1.25;
  GalacticCenter = 266.5;
  GETemplName[kGETemplateGroup] = "session";
  Preferences.GraphicEphemeris.ShowStars = true;
  ColorSets[0].Background = 0x123456;
  ColorSetsChanged = true;
  const std::string list(reinterpret_cast<const char*>(WorkList.data()), 2 * 21'100);
  ASSERT_EQ(SavePreferences(*store_), "");
  EXPECT_NE(ReadAll(base_ + "SYS/COLOR.INI"), colours);
  EXPECT_TRUE(fs::exists(base_ + "TPL/session.gep"));
  EXPECT_NE(ReadAll(base_ + "kesper.ini").find("\nKOrb=1.25\n"), std::string::npos);

  FreshState();
  GalacticCenter = 0;
  TUser user;
  ASSERT_TRUE(Start(user));
  EXPECT_TRUE(user.boxes.empty()) << user.messages.join(" | ").toStdString();
  EXPECT_EQ(Preferences.KOrb, 1.25);
  EXPECT_EQ(GalacticCenter, 266.5);
  EXPECT_EQ(GETemplName[kGETemplateGroup], "session");
  EXPECT_TRUE(Preferences.GraphicEphemeris.ShowStars);
  EXPECT_FALSE(Stars.empty());
  EXPECT_EQ(ColorSets[0].Background, 0x123456u);
  ASSERT_EQ(WorkList.size(), 2u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(WorkList.data()), 2 * 21'100), list);
  EXPECT_EQ(WorkAspects[1].Grids[0].Cell(1, 2).Separation, 121.5);
  EXPECT_EQ(Preferences.WorkChartListIndex, 1);
  EXPECT_EQ(ChartDbFile, base_ + "DAT/events.mdb");
}

// Two copies of the program on one base folder. The second changes the eclipse years and the
// orb factor and closes; the first changes the orb factor too and closes afterwards: it
// writes back only what it changed (the orb factor: the last to close wins) and keeps what
// the other copy changed, on a folder that had its ini and on one that had none yet.
TEST_F(StartupTest, TheCopyThatClosesLastKeepsWhatTheOtherCopyChanged) {
  MakeReadyBase();
  for (const bool iniBefore : {true, false}) {
    SCOPED_TRACE(iniBefore ? "an ini from an earlier session" : "no ini yet");
    fs::remove(base_ + "kesper.ini");
    if (iniBefore) {
      TUser user;
      ASSERT_TRUE(Start(user));
      Preferences.Eclipses.YS = 1990;
      Preferences.Eclipses.YE = 1991;
      ASSERT_EQ(SavePreferences(*store_), "");
      FreshState();
    }
    TUser first;
    ASSERT_TRUE(Start(first));
    const int32_t firstYS = Preferences.Eclipses.YS;

    const test::TStoppedChild second = test::RunUntil({"", 0}, [this] {
      FreshState();
      TUser user;
      if (!Start(user)) ::_exit(2);
      Preferences.Eclipses.YS = 2010;
      Preferences.Eclipses.YE = 2020;
      Preferences.KOrb = 0.75;
      ::_exit(SavePreferences(*store_).empty() ? 0 : 1);
    });
    ASSERT_FALSE(second.Stopped());
    ASSERT_EQ(second.ExitStatus(), 0);

    EXPECT_EQ(Preferences.Eclipses.YS, firstYS) << "the first copy's own settings";
    Preferences.KOrb = 1.25;
    ASSERT_EQ(SavePreferences(*store_), "");
    TIniFile ini(base_ + "kesper.ini");
    ASSERT_EQ(ini.Load(), "");
    EXPECT_EQ(ini.ReadString("Eclipses", "YS", ""), "2010");
    EXPECT_EQ(ini.ReadString("Eclipses", "YE", ""), "2020");
    EXPECT_EQ(ini.ReadString("System", "KOrb", ""), "1.25");

    // A later save of the same run, with nothing changed, keeps them too.
    ASSERT_EQ(SaveSettingsFiles(), "");
    ASSERT_EQ(ini.Load(), "");
    EXPECT_EQ(ini.ReadString("Eclipses", "YS", ""), "2010");
    EXPECT_EQ(ini.ReadString("System", "KOrb", ""), "1.25");

    // The next start has them all.
    FreshState();
    TUser next;
    ASSERT_TRUE(Start(next));
    EXPECT_EQ(Preferences.Eclipses.YS, 2010);
    EXPECT_EQ(Preferences.Eclipses.YE, 2020);
    EXPECT_EQ(Preferences.KOrb, 1.25);
    FreshState();
  }
}

// A key the settings no longer keep in the program ini (a dealer password an older version
// wrote there in the clear) is deleted by the exit's save, though this copy changed nothing:
// the password goes where passwords go, and the next start has it from there.
TEST_F(StartupTest, AKeyTheSettingsNoLongerKeepIsDeletedFromTheIni) {
  MakeReadyBase();
  const TGCI savedGci = GCI;
  const struct {
    const char* name;
    const char* keys;
    const char* login;
    const char* password;
  } cases[] = {
      {"a login of one's own", "GCILogin=trader2\nGCIPass=abc123xyz\n", "trader2", "abc123xyz"},
      {"the demo login", "GCIPass=6173\n", "demo", "6173"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(base_ + "secure_data.pvt");
    WriteAll(base_ + "kesper.ini", std::string("[System]\nKOrb=1.5\n") + c.keys);
    {
      TUser user;
      ASSERT_TRUE(Start(user));
      EXPECT_EQ(GCI.Password, c.password);
      ASSERT_EQ(SavePreferences(*store_), "");
    }
    const std::string ini = ReadAll(base_ + "kesper.ini");
    EXPECT_EQ(ini.find("GCIPass"), std::string::npos) << ini;
    EXPECT_EQ(ini.find(c.password), std::string::npos) << ini;
    EXPECT_NE(ini.find("\nKOrb=1.5\n"), std::string::npos) << ini;
    FreshState();
    TUser user;
    ASSERT_TRUE(Start(user));
    EXPECT_EQ(GCI.Login, c.login);
    EXPECT_EQ(GCI.Password, c.password);
    FreshState();
  }
  GCI = savedGci;
}

// What saves killed in an earlier run left beside the settings and work-list files is gone
// after the next start; the file a save of another running copy holds stays.
TEST_F(StartupTest, TheStartRemovesWhatKilledSavesLeft) {
  MakeReadyBase();
  const std::vector<std::string> dead = {
      base_ + ".kesper.ini.kes-ab12cd", base_ + ".secure_data.pvt.kes-zz99zz",
      base_ + "SYS/.COLOR.INI.kes-0a1b2c", base_ + "DAT/.aspects.dat.kes-q1w2e3",
      base_ + "DAT/.charts.dat.kes-r4t5y6"};
  for (const std::string& file : dead) WriteAll(file, std::string(4096, 'x'));
  const std::string live = base_ + ".kesper.ini.kes-live01";
  WriteAll(live, "a save in progress");
  const int held = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  TUser user;
  ASSERT_TRUE(Start(user));
  for (const std::string& file : dead) EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::exists(live));
  ::close(held);
}

// Steps that fail before the work list is read: each is said, and the list is still read,
// so the exit writes it back instead of an empty one.
TEST_F(StartupTest, FailedStepsNeverCostTheWorkList) {
  MakeReadyBase();
  {
    TUser user;
    ASSERT_TRUE(Start(user));
    SessionList();
    ASSERT_EQ(SavePreferences(*store_), "");
  }
  const std::string charts = ReadAll(base_ + "DAT/charts.dat");
  const std::string aspects = ReadAll(base_ + "DAT/aspects.dat");
  fs::remove(base_ + "SYS/rtf_color.ini");
  WriteAll(base_ + "SYS/stars.mdb", "not a database");
  fs::remove_all(base_ + "SYS/orbs");
  WriteAll(base_ + "SYS/orbs", "a file where the orb sets go");
  std::string ini = ReadAll(base_ + "kesper.ini");
  ini.replace(ini.find("\nDefaultAyan="), 13, "\nDefaultAyan=999\nX=");
  ini.replace(ini.find("\nShowStars=0"), 12, "\nShowStars=1");
  WriteAll(base_ + "kesper.ini", ini);

  FreshState();
  TUser user;
  ASSERT_TRUE(Start(user));
  const QStringList shown = user.messages;
  EXPECT_TRUE(Contains(shown, "DefaultAyan")) << shown.join(" | ").toStdString();
  EXPECT_TRUE(Contains(shown, "rtf_color.ini was not found"));
  EXPECT_TRUE(Contains(shown, "orbs set file not found"));
  EXPECT_FALSE(Preferences.GraphicEphemeris.ShowStars) << "no stars could be read";
  ASSERT_EQ(WorkList.size(), 2u);
  EXPECT_TRUE(WorkListLoaded);

  const std::string errors = SavePreferences(*store_);
  EXPECT_EQ(ReadAll(base_ + "DAT/charts.dat"), charts) << errors;
  EXPECT_EQ(ReadAll(base_ + "DAT/aspects.dat"), aspects);
}

// A charts file that cannot be read keeps the list unknown: the exit leaves it, and saves
// every other file all the same.
TEST_F(StartupTest, AnUnreadableChartsFileIsLeftAsItIs) {
  MakeReadyBase();
  fs::create_directories(base_ + "DAT/charts.dat/inside");
  TUser user;
  ASSERT_TRUE(Start(user));
  EXPECT_TRUE(user.messages.back().startsWith(
      QString::fromStdString("Charts file \"" + base_ + "DAT/charts.dat\" cannot be read")));
  Preferences.KOrb = 0.75;
  const std::string errors = SavePreferences(*store_);
  EXPECT_NE(errors.find("the work-list files were not read at start"), std::string::npos) << errors;
  EXPECT_TRUE(fs::is_directory(base_ + "DAT/charts.dat/inside"));
  EXPECT_NE(ReadAll(base_ + "kesper.ini").find("\nKOrb=0.75\n"), std::string::npos);
}

// A program ini that cannot be written does not keep the other files from being saved.
TEST_F(StartupTest, EachFileIsSavedOnItsOwn) {
  MakeReadyBase();
  {
    TUser user;
    ASSERT_TRUE(Start(user));
  }
  SessionList();
  const std::string colours = ReadAll(base_ + "SYS/COLOR.INI");
  ColorSets[1].Background = 0xABCDEF;
  ColorSetsChanged = true;
  fs::remove(base_ + "kesper.ini");
  fs::create_directories(base_ + "kesper.ini/inside");
  const std::string errors = SavePreferences(*store_);
  EXPECT_NE(errors.find("kesper.ini"), std::string::npos) << errors;
  EXPECT_EQ(fs::file_size(base_ + "DAT/charts.dat"), 2 * 21'100u);
  EXPECT_NE(ReadAll(base_ + "SYS/COLOR.INI"), colours);
}

// The work-list files' message is shown when it is new, not again when it was just shown.
TEST_F(StartupTest, TheWorkListMessageIsShownOnlyWhenItIsNew) {
  MakeReadyBase();
  {
    TUser user;
    ASSERT_TRUE(Start(user));
  }
  const std::string missing = "Charts file \"" + base_ + "DAT/charts.dat\" not found";
  TUser user;
  std::string message = missing;
  LoadChartsFile(message);
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(message, missing);

  message.clear();
  LoadChartsFile(message);
  EXPECT_EQ(user.messages, QStringList{Shown(missing)});
  EXPECT_EQ(message, missing);
}

// A relative chart database setting lies in the base folder, wherever the program was
// started from.
TEST_F(StartupTest, TheChartDatabaseSettingIsTakenUnderTheBaseFolder) {
  MakeReadyBase();
  ASSERT_EQ(CreateChartDatabase(base_ + "own.mdb"), "");
  WriteAll(base_ + "kesper.ini", "[System]\nEventFileName=own.mdb\n");
  QDir::setCurrent(start_.Root());
  TUser user;
  ASSERT_TRUE(Start(user));
  EXPECT_EQ(ChartDbFile, base_ + "own.mdb");
  EXPECT_EQ(EventFileName, "own.mdb") << "the setting itself stays as the user wrote it";
}

}  // namespace
}  // namespace kes
