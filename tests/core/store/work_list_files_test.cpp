// The work-list files DAT/charts.dat and DAT/aspects.dat: their byte layout, round trips,
// damaged and missing files, saves that fail, and the lock between two instances.
#include "core/store/work_list_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLockFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/astro/chart/aspect_grid.h"
#include "core/astro/chart/aspects.h"
#include "core/astro/work_list/deferred_blocks.h"
#include "core/astro/work_list/stored_chart.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/stored/astro_chart_static.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/kill_points.h"
#include "tests/support/stored_entry.h"

namespace kes {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::WriteAll;

constexpr size_t kRecord = 21'100;
constexpr size_t kBlock = 1'040'000;
constexpr std::chrono::milliseconds kNoWait{100};

// A block with one aspect in grid 0: a trine between the Sun and the Moon.
void FillBlock(TAspectBlock& block, double separation) {
  ClearAllGrids(block);
  block.Grids[0].Separation[1][2] = separation;
  block.Grids[0].Kind[1][2] = 3;
  block.Grids[0].Applying[1][2] = 1;
  block.Grids[0].GlyphRect[1][2] = {10, 20, 30, 40};
  ForgetWrittenCells(block);
}

std::string BlockBytes(const TAspectBlock& block) {
  return std::string(StoredBytes(block));
}

class WorkListFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    savedDatDir_ = DatDir;
    savedList_.swap(WorkList);
    savedAspects_.swap(WorkAspects);
    savedLoaded_ = WorkListLoaded;
    savedIndex_ = Preferences.WorkChartListIndex;
    dat_ = fs::path(tmp_.path().toStdString()) / "DAT";
    fs::create_directories(dat_);
    DatDir = dat_.string() + "/";
    charts_ = (dat_ / "charts.dat").string();
    aspects_ = (dat_ / "aspects.dat").string();
    WorkListLoaded = true;
  }
  void TearDown() override {
    DropDeferredWorkAspects();
    TakeDeferredBlockProblems();
    DatDir = savedDatDir_;
    WorkList.swap(savedList_);
    WorkAspects.swap(savedAspects_);
    WorkListLoaded = savedLoaded_;
    Preferences.WorkChartListIndex = savedIndex_;
  }

  // Two single charts and the bi-wheel of both.
  void MakeList() {
    WorkList = {test::StoredEntry("Ann", 2451545.0), test::StoredEntry("Бен", 2448000.25),
                test::StoredEntry("Ann + Бен", 2451545.0)};
    WorkList[0].MemberOfGroup = 2;
    WorkList[1].MemberOfGroup = 2;
    TAstroChartStatic& g = WorkList[2];
    g.GroupFlag = 1;
    g.RingMembers[0] = 0;
    g.RingMembers[1] = 1;
    g.RingCount = 2;
    WorkAspects.clear();
    WorkAspects.resize(3);
    for (size_t i = 0; i < 3; ++i) FillBlock(WorkAspects[i], 120.0 + static_cast<double>(i));
  }

  std::string ListBytes() const {
    return std::string(reinterpret_cast<const char*>(WorkList.data()), WorkList.size() * kRecord);
  }
  std::string AspectBytes() const {
    std::string out;
    for (const TAspectBlock& b : WorkAspects) out += BlockBytes(b);
    return out;
  }

  // Saves the list of MakeList and forgets it, as a start on an empty data folder would
  // (the files this process knows are those it reads or writes).
  void SaveAndForget() {
    fs::remove(charts_);
    fs::remove(aspects_);
    LoadWorkListFiles(kNoWait);
    MakeList();
    ASSERT_EQ(SaveChartsFile(kNoWait), "");
    WorkList.clear();
    WorkAspects.clear();
  }

  // What a save of the list in memory leaves when it is killed as soon as its staged pair is
  // whole, before any of it is in place (another copy's save cut short, say). The list in
  // memory and the pair in place stay as they were.
  void StageAsASaveCutShort() {
    const fs::path staged = dat_ / ".charts.dat.new";
    for (int call = 1; call < 100; ++call) {
      // Each try starts from the pair in place alone.
      for (const fs::directory_entry& e : fs::directory_iterator(dat_)) {
        if (e.path().filename().string().starts_with(".")) fs::remove(e.path());
      }
      test::RunKilledAt({"", call}, [] { SaveChartsFile(kNoWait); });
      if (fs::exists(staged)) return;
    }
    ADD_FAILURE() << "the save never staged its pair";
  }

  size_t FileCount() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dat_), fs::directory_iterator()));
  }

  QTemporaryDir tmp_;
  fs::path dat_;
  std::string charts_;
  std::string aspects_;

 private:
  std::string savedDatDir_;
  TAstroChartStaticA savedList_;
  TAspectsAA savedAspects_;
  bool savedLoaded_ = false;
  int32_t savedIndex_ = 0;
};

TEST_F(WorkListFilesTest, TheFilesAreTheRecordsInListOrderAndReadBackWhole) {
  MakeList();
  const std::string list = ListBytes();
  const std::string blocks = AspectBytes();
  ASSERT_EQ(SaveChartsFile(kNoWait), "");
  EXPECT_EQ(fs::file_size(charts_), 3 * kRecord);
  EXPECT_EQ(fs::file_size(aspects_), 3 * kBlock);
  EXPECT_EQ(ReadAll(charts_), list);
  EXPECT_EQ(ReadAll(aspects_), blocks);

  WorkList.clear();
  WorkAspects.clear();
  WorkListLoaded = false;
  EXPECT_EQ(LoadWorkListFiles(kNoWait), "");
  EXPECT_TRUE(WorkListLoaded);
  EXPECT_EQ(ListBytes(), list);
  EXPECT_EQ(AspectBytes(), blocks);
}

// A table read from the file is cleared whole by the next cast into it, though its cells
// came from no cast this process made.
TEST_F(WorkListFilesTest, ATableReadFromTheFileIsClearedWholeByTheNextCast) {
  MakeList();
  ASSERT_EQ(SaveChartsFile(kNoWait), "");
  WorkList.clear();
  WorkAspects.clear();
  EXPECT_EQ(LoadWorkListFiles(kNoWait), "");
  ASSERT_EQ(WorkAspects.size(), 3u);
  ASSERT_EQ(WorkAspects[0].Grids[0].Kind[1][2], 3);
  // The Sun and the Moon switched off: the cast writes nothing in their cell.
  TAstroChart chart;
  chart.ObjOn.assign(kObjectCount, 0);
  for (int i = 3; i <= 12; ++i) {
    chart.ObjOn[i] = 1;
    chart.ObjLon[i] = 30.0 * i + 0.5 * (i % 3);
  }
  TOrbTable orbs;
  ResetOrbs(orbs);
  CalcAspects({chart}, WorkAspects[0], orbs, 1);
  auto want = std::make_unique<TAspectBlock>();
  ClearAllGrids(*want);
  CalcAspects({chart}, *want, orbs, 1);
  EXPECT_GT(want->Grids[0].AspectKind(3, 6), -1) << "the cast finds aspects";
  EXPECT_TRUE(BlockBytes(WorkAspects[0]) == BlockBytes(*want));
}

// A record and a block built byte by byte from the stated offsets.
TEST_F(WorkListFilesTest, ReadsRecordsBuiltFromTheirLayout) {
  std::string record(kRecord, '\0');
  const double jd = 2440587.5;
  std::memcpy(&record[49], &jd, 8);  // JD
  std::memcpy(&record[57], &jd, 8);  // local JD
  const double orbScale = 1.0;
  std::memcpy(&record[5], &orbScale, 8);  // orb factor
  record[913] = 3;                        // chart name: length, then the characters
  record.replace(914, 3, "Eve");
  record[1683] = 7;   // house system
  record[1685] = 1;   // harmonic
  record[21098] = 1;  // ring count
  record[21099] = 1;  // calculated
  WriteAll(charts_, record);

  std::string block(kBlock, '\0');
  const double separation = 89.5;
  const size_t cell = 4 * 100 + 5;                          // objects 4 and 5
  std::memcpy(&block[260'000 + 8 * cell], &separation, 8);  // grid 1, separation
  block[260'000 + 80'000 + cell] = 2;                       // grid 1, square
  block[260'000 + 90'000 + cell] = 1;                       // grid 1, applying
  WriteAll(aspects_, block);

  ASSERT_EQ(LoadWorkListFiles(kNoWait), "");
  ASSERT_EQ(WorkList.size(), 1u);
  EXPECT_EQ(+WorkList[0].JD, jd);
  EXPECT_EQ(StaticText(WorkList[0].ChartName), "Eve");
  EXPECT_EQ(+WorkList[0].HouseSystem, 7);
  EXPECT_EQ(+WorkList[0].Calculated, 1);
  ASSERT_EQ(WorkAspects.size(), 1u);
  const AspectCell c = WorkAspects[0].Grids[1].Cell(4, 5);
  EXPECT_EQ(c.Separation, 89.5);
  EXPECT_EQ(c.Kind, 2);
  EXPECT_TRUE(c.Applying);
}

TEST_F(WorkListFilesTest, AnEmptyListGivesTwoEmptyFiles) {
  ASSERT_EQ(SaveChartsFile(kNoWait), "");
  EXPECT_EQ(fs::file_size(charts_), 0u);
  EXPECT_EQ(fs::file_size(aspects_), 0u);
  WorkList = {test::StoredEntry("left over", 2451545.0)};
  EXPECT_EQ(LoadWorkListFiles(kNoWait), "");
  EXPECT_TRUE(WorkList.empty());
  EXPECT_TRUE(WorkAspects.empty());
}

// A list unchanged since it was read, or since it was last saved, is not written again: the
// files already hold it (an exit with a long list waits for nothing), and files another copy
// saved meanwhile stay without a word. A chart changed or an aspect changed is saved; the
// glyph places a drawing writes into a table are no change.
TEST_F(WorkListFilesTest, OnlyAListChangedSinceItWasReadOrSavedIsWritten) {
  const auto nodes = [&] {
    struct stat c {};
    struct stat a {};
    ::stat(charts_.c_str(), &c);
    ::stat(aspects_.c_str(), &a);
    return std::pair{c.st_ino, a.st_ino};
  };
  const struct {
    const char* name;
    std::function<void()> change;
  } changes[] = {
      {"a chart's field", [] { WorkList[0].OrbScale = 2.0; }},
      {"an aspect of a table read at its first use", [] { FillBlock(WorkAspectBlock(1), 61); }},
  };
  for (const TBlockReading reading : {TBlockReading::brAll, TBlockReading::brShownFirst}) {
    for (const auto& c : changes) {
      SCOPED_TRACE(c.name);
      SaveAndForget();
      ASSERT_EQ(LoadWorkListFiles(kNoWait, reading), "");
      auto before = nodes();
      EXPECT_EQ(SaveChartsFile(kNoWait), "");
      EXPECT_EQ(nodes(), before) << "as it was read";
      WorkAspectBlock(2).Grids[0].GlyphRect[1][2] = {1, 2, 3, 4};
      EXPECT_FALSE(WorkListChangedSinceStored()) << "a drawing's glyph places";
      c.change();
      EXPECT_TRUE(WorkListChangedSinceStored());
      EXPECT_EQ(SaveChartsFile(kNoWait), "");
      EXPECT_NE(nodes(), before) << "saved";
      before = nodes();
      EXPECT_EQ(SaveChartsFile(kNoWait), "");
      EXPECT_EQ(nodes(), before) << "as it was saved";
    }
  }
  // Another copy saved its list meanwhile: this copy's unchanged list leaves it as it is.
  SaveAndForget();
  ASSERT_EQ(LoadWorkListFiles(kNoWait), "");
  const std::string theirs = std::string(kRecord, '\0');
  WriteAll(charts_, theirs);
  WriteAll(aspects_, std::string(kBlock, '\xff'));
  EXPECT_EQ(SaveChartsFile(kNoWait), "");
  EXPECT_TRUE(ReadAll(charts_) == theirs);
}

// Every case ends with as many aspect blocks as charts, and whatever the files could not
// vouch for is cast again.
TEST_F(WorkListFilesTest, DamagedOrMissingFilesAreReportedAndTheListStaysConsistent) {
  struct TCase {
    const char* name;
    std::function<void(const fs::path& charts, const fs::path& aspects)> damage;
    std::function<std::string(const std::string& charts, const std::string& aspects)> message;
    size_t charts;         // entries after the load
    bool chartsFileStays;  // charts.dat still there afterwards
    bool aspectsFileStays;
    std::vector<int> recast;    // entries marked for casting
    bool tablesCleared = true;  // their aspect tables cleared (a mended record keeps its own)
  };
  const TCase cases[] = {
      {"no files",
       [](const fs::path& c, const fs::path& a) {
         fs::remove(c);
         fs::remove(a);
       },
       [](const std::string& c, const std::string&) {
         return "Charts file \"" + c + "\" not found";
       },
       0,
       false,
       false,
       {}},
      {"no charts file beside an aspects file",
       [](const fs::path& c, const fs::path&) { fs::remove(c); },
       [](const std::string& c, const std::string&) {
         return "Charts file \"" + c + "\" not found";
       },
       0,
       false,
       false,
       {}},
      {"a charts file one byte too long",
       [](const fs::path& c, const fs::path&) { WriteAll(c, ReadAll(c) + "x"); },
       [](const std::string& c, const std::string&) {
         return "File " + c +
                " is damaged or incompatible\r\nwith current program version and will be "
                "deleted\r\nYou have to make a new charts list";
       },
       0,
       false,
       false,
       {}},
      {"no aspects file",
       [](const fs::path&, const fs::path& a) { fs::remove(a); },
       [](const std::string&, const std::string& a) {
         return "Aspects file \"" + a + "\" not found";
       },
       3,
       true,
       false,
       {0, 1}},
      {"an aspects file one byte short",
       [](const fs::path&, const fs::path& a) { fs::resize_file(a, 3 * kBlock - 1); },
       [](const std::string&, const std::string& a) {
         return "Aspects file \"" + a +
                "\" holds 3119999 bytes, not one table for each of the 3 "
                "charts; the charts will be calculated again";
       },
       3,
       true,
       true,
       {0, 1}},
      {"an aspects file of another list",
       [](const fs::path&, const fs::path& a) { fs::resize_file(a, 2 * kBlock); },
       [](const std::string&, const std::string& a) {
         return "Aspects file \"" + a +
                "\" holds 2080000 bytes, not one table for each of the 3 "
                "charts; the charts will be calculated again";
       },
       3,
       true,
       true,
       {0, 1}},
      {"an aspects file with a table more than charts",
       [](const fs::path&, const fs::path& a) { fs::resize_file(a, 4 * kBlock); },
       [](const std::string&, const std::string& a) {
         return "Aspects file \"" + a +
                "\" holds 4160000 bytes, not one table for each of the 3 "
                "charts; the charts will be calculated again";
       },
       3,
       true,
       true,
       {0, 1}},
      {"an aspects file that cannot be read",
       [](const fs::path&, const fs::path& a) {
         fs::remove(a);
         fs::create_directory(a);
       },
       [](const std::string&, const std::string& a) {
         return "Aspects file \"" + a +
                "\" cannot be read (Is a directory); the charts will be calculated again";
       },
       3,
       true,
       true,
       {0, 1}},
      {"an aspect kind outside its table",
       [](const fs::path&, const fs::path& a) {
         std::string bytes = ReadAll(a);
         bytes[kBlock + 260'000 * 3 + 80'000 + 7] = 22;  // block 1, grid 3, cell (0, 7)
         WriteAll(a, bytes);
       },
       [](const std::string&, const std::string&) {
         return std::string(
                    "Aspects file: the table of chart #1 is damaged (Aspect grid 3: cell ") +
                "(0, 7) holds the aspect kind 22); the chart will be calculated again";
       },
       3,
       true,
       true,
       {1}},
      {"a record with a house system outside its table",
       [](const fs::path& c, const fs::path&) {
         std::string bytes = ReadAll(c);
         bytes[kRecord + 1683] = static_cast<char>(200);
         WriteAll(c, bytes);
       },
       [](const std::string&, const std::string&) {
         return std::string(
                    "ValidateWorkList(): chart #1: HouseSystem 200 is outside 0..13; set to ") +
                std::to_string(Preferences.DefaultHouseSys < 14 ? Preferences.DefaultHouseSys : 0);
       },
       3,
       true,
       true,
       {1},
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SaveAndForget();
    c.damage(charts_, aspects_);
    WorkListLoaded = false;
    const std::string message = LoadWorkListFiles(kNoWait);
    EXPECT_EQ(message, c.message(charts_, aspects_)) << message;
    EXPECT_TRUE(WorkListLoaded);
    ASSERT_EQ(WorkList.size(), c.charts);
    ASSERT_EQ(WorkAspects.size(), c.charts);
    EXPECT_EQ(fs::exists(charts_), c.chartsFileStays);
    EXPECT_EQ(fs::exists(aspects_), c.aspectsFileStays);
    for (size_t i = 0; i < WorkList.size(); ++i) {
      const bool recast =
          std::find(c.recast.begin(), c.recast.end(), static_cast<int>(i)) != c.recast.end();
      EXPECT_EQ(+WorkList[i].Calculated, recast ? 0 : 1) << "entry " << i;
      if (recast && c.tablesCleared) {
        EXPECT_EQ(WorkAspects[i].Grids[0].Cell(1, 2).Kind, -1) << "a cleared table, entry " << i;
      } else if (i < 2) {
        EXPECT_EQ(WorkAspects[i].Grids[0].Cell(1, 2).Separation, 120.0 + static_cast<double>(i));
      }
    }
    if (fs::is_directory(aspects_)) fs::remove(aspects_);
  }
}

TEST_F(WorkListFilesTest, ACurrentEntryBeyondTheListIsBroughtWithinIt) {
  SaveAndForget();
  Preferences.WorkChartListIndex = 9;
  ASSERT_EQ(LoadWorkListFiles(kNoWait), "");
  EXPECT_EQ(Preferences.WorkChartListIndex, 2);
}

// A charts file that exists but cannot be read holds a list nobody has seen: the save must
// not replace it with the empty one in memory.
TEST_F(WorkListFilesTest, AChartsFileThatCannotBeReadIsNeverOverwritten) {
  SaveAndForget();
  fs::remove(charts_);
  fs::create_directory(charts_);
  WorkListLoaded = false;
  EXPECT_EQ(LoadWorkListFiles(kNoWait),
            "Charts file \"" + charts_ +
                "\" cannot be read (Is a directory); the work list stays empty and the work-list "
                "files are not saved");
  EXPECT_FALSE(WorkListLoaded);
  EXPECT_TRUE(WorkList.empty());
  EXPECT_EQ(fs::file_size(aspects_), 3 * kBlock) << "the aspects file is kept";

  EXPECT_EQ(SaveChartsFile(kNoWait),
            "SaveChartsFile: the work-list files were not read at start; they are left as they "
            "are");
  EXPECT_TRUE(fs::is_directory(charts_));
  EXPECT_EQ(fs::file_size(aspects_), 3 * kBlock);
}

// A full disk (the file-size limit) at any point of the save: the old pair stays as it was.
TEST_F(WorkListFilesTest, ASaveThatFailsLeavesTheOldFilesWhole) {
  MakeList();
  ASSERT_EQ(SaveChartsFile(kNoWait), "");
  const std::string oldCharts = ReadAll(charts_);
  const std::string oldAspects = ReadAll(aspects_);
  WorkList.push_back(test::StoredEntry("Cy", 2460000.5));
  WorkAspects.emplace_back();
  FillBlock(WorkAspects.back(), 60);

  struct TCase {
    const char* name;
    rlim_t limit;
  } const cases[] = {{"the charts cannot be written", 4096},
                     {"the charts fit, their aspect tables do not", 200'000}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string err;
    {
      test::TFileSizeLimit limit(c.limit);
      ASSERT_TRUE(limit.Ok());
      err = SaveChartsFile(kNoWait);
    }
    EXPECT_NE(err.find("the old work-list files are kept"), std::string::npos) << err;
    EXPECT_EQ(ReadAll(charts_), oldCharts);
    EXPECT_EQ(ReadAll(aspects_), oldAspects);
    EXPECT_EQ(FileCount(), 2u) << "no temporary file is left; the lock file is gone";
  }
}

// A file of the pair that cannot be replaced (a folder in the way) fails the save before
// anything is replaced: never new charts beside old aspect tables, nor the other way round.
TEST_F(WorkListFilesTest, WhenOneFileCannotBePutInPlaceThePairStillBelongsTogether) {
  SaveAndForget();
  const std::string oldCharts = ReadAll(charts_);
  const std::string oldAspects = ReadAll(aspects_);

  MakeList();
  WorkList.pop_back();  // the bi-wheel goes, its rings stay single charts
  WorkAspects.pop_back();
  WorkList[0].MemberOfGroup = 0;
  WorkList[1].MemberOfGroup = 0;
  for (const std::string& blocked : {charts_, aspects_}) {
    SCOPED_TRACE(blocked);
    const std::string kept = blocked + ".kept";
    fs::rename(blocked, kept);
    fs::create_directories(fs::path(blocked) / "in the way");
    // The folder put in the way changes the files on disk: the save replaces them.
    const std::string err = SaveChartsFile(kNoWait, ocReplace);
    EXPECT_EQ(err,
              "SaveChartsFile: \"" + blocked + "\" is a folder; the old work-list files are kept");
    fs::remove_all(blocked);
    fs::rename(kept, blocked);
    EXPECT_TRUE(ReadAll(charts_) == oldCharts);
    EXPECT_TRUE(ReadAll(aspects_) == oldAspects);
    EXPECT_EQ(FileCount(), 2u) << "nothing of the save is left";
  }
}

// A save killed at any of its steps (a real kill of a child process, at each call that
// changes a name in the data folder or syncs a file) leaves the old pair or the new one: the
// next start reads a whole pair without a word, casts nothing again, and nothing of the save
// is left beside it.
TEST_F(WorkListFilesTest, ASaveKilledAtAnyStepLeavesTheOldPairOrTheNew) {
  SaveAndForget();
  const std::string oldCharts = ReadAll(charts_);
  const std::string oldAspects = ReadAll(aspects_);
  MakeList();
  WorkList.pop_back();
  WorkAspects.pop_back();
  WorkList[0].MemberOfGroup = 0;
  WorkList[1].MemberOfGroup = 0;
  FillBlock(WorkAspects[1], 61);
  const TAstroChartStaticA newList = WorkList;
  const std::string newCharts = ListBytes();
  const std::string newAspects = AspectBytes();

  int oldPairs = 0;
  int newPairs = 0;
  for (int call = 1;; ++call) {
    SCOPED_TRACE("killed before call " + std::to_string(call));
    ASSERT_LT(call, 100) << "the save never ended";
    WriteAll(charts_, oldCharts);
    WriteAll(aspects_, oldAspects);
    ASSERT_EQ(LoadWorkListFiles(kNoWait), "");
    WorkList = newList;
    WorkAspects.resize(WorkList.size());
    FillBlock(WorkAspects[0], 120);
    FillBlock(WorkAspects[1], 61);
    const bool killed = test::RunKilledAt({"", call}, [] { SaveChartsFile(kNoWait); });

    // The next start.
    EXPECT_EQ(LoadWorkListFiles(kNoWait), "");
    const std::string charts = ReadAll(charts_);
    const std::string aspects = ReadAll(aspects_);
    const bool isOld = charts == oldCharts && aspects == oldAspects;
    const bool isNew = charts == newCharts && aspects == newAspects;
    EXPECT_TRUE(isOld || isNew);
    oldPairs += isOld;
    newPairs += isNew;
    ASSERT_EQ(WorkList.size(), WorkAspects.size());
    for (const TAstroChartStatic& entry : WorkList) EXPECT_EQ(+entry.Calculated, 1);
    EXPECT_EQ(FileCount(), 2u) << "nothing of the save is left beside the pair";
    if (!killed) {
      EXPECT_TRUE(isNew) << "the save that ran to its end";
      break;
    }
  }
  EXPECT_GT(oldPairs, 0);
  EXPECT_GT(newPairs, 1) << "kills after the new pair was whole";
}

// A whole staged pair that cannot be put in place at the next start (a folder where the
// tables go): the charts in place are read and cast again, never given tables that may be
// another list's, and the staged pair stays for the next attempt.
TEST_F(WorkListFilesTest, AStagedPairThatCannotBePutInPlaceCastsTheChartsAgain) {
  SaveAndForget();
  const std::string staged = (dat_ / ".aspects.dat.new").string();
  const std::string stagedCharts = (dat_ / ".charts.dat.new").string();
  ASSERT_EQ(LoadWorkListFiles(kNoWait), "");
  FillBlock(WorkAspects[0], 99);
  StageAsASaveCutShort();
  fs::remove(aspects_);
  fs::create_directories(fs::path(aspects_) / "in the way");
  const std::string message = LoadWorkListFiles(kNoWait);
  EXPECT_EQ(
      message.rfind(
          "LoadChartsFile: Cannot put \"" + staged + "\" in place of \"" + aspects_ + "\": ", 0),
      0u)
      << message;
  EXPECT_NE(message.find("a save cut short left the work list unfinished"), std::string::npos);
  ASSERT_EQ(WorkList.size(), 3u);
  EXPECT_EQ(+WorkList[0].Calculated, 0);
  EXPECT_EQ(+WorkList[1].Calculated, 0);
  EXPECT_EQ(WorkAspects[1].Grids[0].Separation[1][2], -1.0) << "a cleared table";
  EXPECT_TRUE(fs::exists(staged));
  EXPECT_TRUE(fs::exists(stagedCharts));

  fs::remove_all(aspects_);
  EXPECT_EQ(LoadWorkListFiles(kNoWait), "") << "put in place now";
  EXPECT_FALSE(fs::exists(staged));
  EXPECT_FALSE(fs::exists(stagedCharts));
  EXPECT_EQ(WorkAspects[0].Grids[0].Separation[1][2], 99.0);
  EXPECT_EQ(WorkAspects[1].Grids[0].Separation[1][2], 121.0);
  EXPECT_EQ(FileCount(), 2u);
}

// Another copy's save was cut short after its staged pair was complete (its list is in the
// staged files): this copy's save finishes that pair first, then finds the files changed
// and leaves them, unless told to replace them; the other copy's list is never written over.
TEST_F(WorkListFilesTest, ASaveAfterAnotherCopysSaveWasCutShortLeavesThatCopysList) {
  SaveAndForget();
  ASSERT_EQ(LoadWorkListFiles(kNoWait), "");
  WorkList.push_back(test::StoredEntry("mine", 2460000.5));
  WorkAspects.emplace_back();
  FillBlock(WorkAspects.back(), 90);
  const std::string mine = ListBytes();

  TAstroChartStatic theirs = test::StoredEntry("theirs", 2455000.5);
  const std::string theirCharts(reinterpret_cast<const char*>(&theirs), kRecord);
  TAspectBlock block;
  FillBlock(block, 45);
  const std::string theirAspects = BlockBytes(block);
  {
    // The other copy's list, staged by its save, which was cut short then.
    TAstroChartStaticA mineList = WorkList;
    TAspectsAA mineBlocks;
    mineBlocks.swap(WorkAspects);
    WorkList = {theirs};
    WorkAspects.resize(1);
    FillBlock(WorkAspects[0], 45);
    StageAsASaveCutShort();
    WorkList = mineList;
    WorkAspects.swap(mineBlocks);
  }

  EXPECT_EQ(SaveChartsFile(kNoWait),
            "SaveChartsFile: the work-list files in " + DatDir +
                " were changed by another copy of the program after this copy read them; they "
                "were not replaced");
  EXPECT_TRUE(ReadAll(charts_) == theirCharts);
  EXPECT_TRUE(ReadAll(aspects_) == theirAspects);
  EXPECT_EQ(FileCount(), 2u) << "the staged pair is in place";
  ASSERT_EQ(SaveChartsFile(kNoWait, ocReplace), "");
  EXPECT_TRUE(ReadAll(charts_) == mine);
  EXPECT_TRUE(ReadAll(charts_ + ".replaced") == theirCharts);
}

// A staged charts file whose tables are not staged beside it, or are staged for another
// number of charts, is no pair: it goes into place without tables, and every chart is cast
// again, never given the tables of another list. A staged charts file cut short is dropped
// and the list in place read as it is.
TEST_F(WorkListFilesTest, AStagedPairThatDoesNotBelongTogetherIsNotPutInPlaceAsOne) {
  const std::string stagedCharts = (dat_ / ".charts.dat.new").string();
  const std::string stagedAspects = (dat_ / ".aspects.dat.new").string();
  const std::vector<TAstroChartStatic> other = {test::StoredEntry("X", 2440000.5),
                                                test::StoredEntry("Y", 2441000.5),
                                                test::StoredEntry("Z", 2442000.5)};
  const std::string otherCharts(reinterpret_cast<const char*>(other.data()), 3 * kRecord);
  TAspectBlock block;
  FillBlock(block, 33);
  const struct {
    const char* name;
    std::string charts;   // the staged charts file
    size_t tables;        // blocks in the staged tables file; none: 0
    const char* message;  // the start of the load's message
    const char* first;    // the first chart's name after the load
  } cases[] = {
      {"staged charts without their tables, beside tables of as many charts", otherCharts, 0,
       "LoadChartsFile: a save cut short left charts without the aspect tables that belong to "
       "them; the charts will be calculated again",
       "X"},
      {"staged tables of another number of charts", otherCharts, 2,
       "LoadChartsFile: a save cut short left charts without the aspect tables that belong to "
       "them; the charts will be calculated again",
       "X"},
      {"a staged charts file cut short", otherCharts.substr(0, 2 * kRecord + 100), 3,
       "LoadChartsFile: a save cut short left a damaged work list in \"", "Ann"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveAndForget();
    WriteAll(stagedCharts, c.charts);
    std::string tables;
    for (size_t i = 0; i < c.tables; ++i) tables += BlockBytes(block);
    if (c.tables > 0) WriteAll(stagedAspects, tables);

    const std::string message = LoadWorkListFiles(kNoWait);
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    ASSERT_EQ(WorkList.size(), 3u);
    ASSERT_EQ(WorkAspects.size(), 3u);
    EXPECT_EQ(StaticText(WorkList[0].ChartName), c.first);
    const bool recast = std::string(c.first) == "X";
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      if (recast) {
        EXPECT_EQ(+WorkList[i].Calculated, 0);
        EXPECT_EQ(WorkAspects[i].Grids[0].Separation[1][2], -1.0) << "a cleared table";
      } else {
        EXPECT_EQ(WorkAspects[i].Grids[0].Separation[1][2], 120.0 + static_cast<double>(i))
            << "the list in place keeps its own tables";
      }
    }
    EXPECT_EQ(FileCount(), recast ? 1u : 2u) << "nothing staged is left";
    EXPECT_FALSE(fs::exists(stagedCharts));
    EXPECT_FALSE(fs::exists(stagedAspects));
    // What the load did stands at the next one, which says nothing more.
    const std::string again = LoadWorkListFiles(kNoWait);
    EXPECT_EQ(StaticText(WorkList[0].ChartName), c.first);
    if (recast) {
      EXPECT_EQ(again, "Aspects file \"" + aspects_ + "\" not found");
    } else {
      EXPECT_EQ(again, "");
    }
  }
}

// A staged pair whose charts are those its tables were worked out for, but in another order
// (two staged charts swapped, by hand or by the disk): no chart is given another chart's
// tables; the pair is put together by each chart's identity, and charts without their own
// tables are cast again.
TEST_F(WorkListFilesTest, AStagedPairInAnotherOrderGivesNoChartAnothersTables) {
  SaveAndForget();
  ASSERT_EQ(LoadWorkListFiles(kNoWait), "");
  WorkList = {test::StoredEntry("P", 2440000.5), test::StoredEntry("Q", 2441000.5)};
  WorkAspects.resize(2);
  FillBlock(WorkAspects[0], 10);
  FillBlock(WorkAspects[1], 20);
  StageAsASaveCutShort();
  const fs::path stagedCharts = dat_ / ".charts.dat.new";
  std::string charts = ReadAll(stagedCharts);
  ASSERT_EQ(charts.size(), 2 * kRecord);
  WriteAll(stagedCharts, charts.substr(kRecord) + charts.substr(0, kRecord));

  LoadWorkListFiles(kNoWait);
  ASSERT_EQ(WorkList.size(), 2u);
  ASSERT_EQ(WorkAspects.size(), 2u);
  const std::map<std::string, double> own = {{"P", 10.0}, {"Q", 20.0}};
  EXPECT_EQ(StaticText(WorkList[0].ChartName), "Q");
  for (size_t i = 0; i < 2; ++i) {
    const std::string name = StaticText(WorkList[i].ChartName);
    SCOPED_TRACE(name);
    const double separation = WorkAspects[i].Grids[0].Separation[1][2];
    if (separation == -1.0) {
      EXPECT_EQ(+WorkList[i].Calculated, 0) << "a chart without its tables is cast again";
    } else {
      EXPECT_EQ(separation, own.at(name)) << "its own tables";
    }
  }
  EXPECT_FALSE(fs::exists(stagedCharts));
  EXPECT_EQ(FileCount(), 1u + (WorkAspects[0].Grids[0].Separation[1][2] != -1.0));
}

TEST_F(WorkListFilesTest, AReadOnlyDataFolderLeavesTheOldFilesWhole) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  SaveAndForget();
  const std::string oldCharts = ReadAll(charts_);
  MakeList();
  WorkList.pop_back();
  WorkAspects.pop_back();
  fs::permissions(dat_, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string err = SaveChartsFile(kNoWait);
  fs::permissions(dat_, fs::perms::owner_all);
  EXPECT_NE(err, "");
  EXPECT_EQ(ReadAll(charts_), oldCharts);
  EXPECT_EQ(fs::file_size(aspects_), 3 * kBlock);
}

TEST_F(WorkListFilesTest, ASaveWaitsForAnotherInstancesSave) {
  SaveAndForget();
  const std::string oldCharts = ReadAll(charts_);
  QLockFile other(QString::fromStdString(DatDir + "charts.lock"));
  ASSERT_TRUE(other.tryLock(0));
  WorkList = {test::StoredEntry("mine", 2451545.0)};
  WorkAspects.resize(1);
  EXPECT_EQ(SaveChartsFile(kNoWait),
            "SaveChartsFile: another instance of the program is saving the work list; it was "
            "not saved");
  EXPECT_EQ(ReadAll(charts_), oldCharts);
  other.unlock();
  EXPECT_EQ(SaveChartsFile(kNoWait), "");
  EXPECT_EQ(fs::file_size(charts_), kRecord);
}

// The lock is held by a live holder only: another copy of the program (a flock on the file),
// a Qt lock file, but not a file an ended holder left behind. A save waits for a holder that
// lets go within its wait, and no lock file stays after it.
TEST_F(WorkListFilesTest, OnlyALiveHolderOfTheLockKeepsASaveWaiting) {
  const std::string lockPath = DatDir + "charts.lock";
  const std::string busy =
      "SaveChartsFile: another instance of the program is saving the work list; it was not "
      "saved";
  struct THolder {
    const char* name;
    // Takes the lock as the holder does; the release it returns lets go of it.
    std::function<std::function<void()>(const std::string& path)> hold;
    bool keepsWaiting;
  };
  const THolder holders[] = {
      {"another copy of the program",
       [](const std::string& path) -> std::function<void()> {
         const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
         EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
         return [fd, path] {
           ::unlink(path.c_str());
           ::close(fd);
         };
       },
       true},
      {"a Qt lock file",
       [](const std::string& path) -> std::function<void()> {
         auto lock = std::make_shared<QLockFile>(QString::fromStdString(path));
         EXPECT_TRUE(lock->tryLock(0));
         return [lock] { lock->unlock(); };
       },
       true},
      {"the file of a holder that ended",
       [](const std::string& path) -> std::function<void()> {
         WriteAll(path, "2147483646\nkesper\nelsewhere\n");
         return [] {};
       },
       false},
  };
  for (const THolder& h : holders) {
    SCOPED_TRACE(h.name);
    SaveAndForget();
    LoadWorkListFiles(kNoWait);
    const std::string oldCharts = ReadAll(charts_);
    std::function<void()> release = h.hold(lockPath);
    WorkList.push_back(test::StoredEntry("more", 2451545.0));
    WorkAspects.resize(WorkList.size());
    EXPECT_EQ(SaveChartsFile(kNoWait), h.keepsWaiting ? busy : "");
    EXPECT_EQ(ReadAll(charts_) == oldCharts, h.keepsWaiting);
    // Let go of while the save waits.
    std::thread later([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      release();
    });
    EXPECT_EQ(SaveChartsFile(std::chrono::seconds(10)), "");
    later.join();
    EXPECT_EQ(fs::file_size(charts_), WorkList.size() * kRecord);
    EXPECT_FALSE(fs::exists(lockPath)) << "the lock file is removed with the lock";
    EXPECT_EQ(FileCount(), 2u);
  }
}

// A save cut short leaves the old aspect tables set aside with the charts they belong to;
// the next load puts them back only beside those very charts.
TEST_F(WorkListFilesTest, ASetAsideTableFileComesBackOnlyBesideItsOwnCharts) {
  const std::string aside = (dat_ / ".aspects.dat.prev").string();
  const std::string chartsAside = (dat_ / ".charts.dat.prev").string();
  struct TCase {
    const char* name;
    std::function<void(const std::string& oldCharts)> cut;  // the state the cut leaves
    bool tablesBack;
  };
  const TCase cases[] = {
      {"cut after the tables stepped aside",
       [&](const std::string&) {
         fs::create_hard_link(charts_, chartsAside);
         fs::rename(aspects_, aside);
       },
       true},
      {"cut after the new charts were in place",
       [&](const std::string& oldCharts) {
         WriteAll(chartsAside, oldCharts);
         fs::rename(aspects_, aside);
         MakeList();
         WorkList[0].GeoLat = 12.5;
         WriteAll(charts_, ListBytes());
       },
       false},
      {"cut after the same charts were written again",
       [&](const std::string& oldCharts) {
         WriteAll(chartsAside, oldCharts);
         fs::rename(aspects_, aside);
         fs::remove(charts_);
         WriteAll(charts_, oldCharts);
       },
       true},
      {"set aside without its charts", [&](const std::string&) { fs::rename(aspects_, aside); },
       false},
      {"cut after both were in place",
       [&](const std::string&) {
         fs::create_hard_link(charts_, chartsAside);
         fs::copy_file(aspects_, aside);
       },
       true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SaveAndForget();
    const std::string oldCharts = ReadAll(charts_);
    const std::string oldAspects = ReadAll(aspects_);
    c.cut(oldCharts);
    WorkList.clear();
    WorkAspects.clear();
    const std::string message = LoadWorkListFiles(kNoWait);
    EXPECT_FALSE(fs::exists(aside));
    EXPECT_FALSE(fs::exists(chartsAside));
    ASSERT_EQ(WorkList.size(), 3u);
    if (c.tablesBack) {
      EXPECT_EQ(message, "");
      EXPECT_EQ(ReadAll(aspects_), oldAspects);
      EXPECT_EQ(WorkAspects[1].Grids[0].Separation[1][2], 121.0);
      EXPECT_EQ(+WorkList[1].Calculated, 1) << "not cast again";
    } else {
      EXPECT_EQ(message, "Aspects file \"" + aspects_ + "\" not found");
      EXPECT_EQ(WorkAspects[1].Grids[0].Separation[1][2], -1.0) << "a cleared table";
      EXPECT_EQ(+WorkList[1].Calculated, 0) << "cast again";
    }
    fs::remove(aspects_);
  }
}

// Another copy of the program saved its list after this one read the files: this copy's
// save leaves them, unless told to replace them, and then keeps them beside.
TEST_F(WorkListFilesTest, FilesAnotherCopySavedAreReplacedOnlyWhenAskedAndKeptBeside) {
  SaveAndForget();
  ASSERT_EQ(LoadWorkListFiles(kNoWait), "");
  EXPECT_FALSE(WorkListFilesChangedOnDisk());
  WorkList.push_back(test::StoredEntry("mine", 2460000.5));
  WorkAspects.emplace_back();
  FillBlock(WorkAspects.back(), 90);
  const std::string mine = ListBytes();

  // The other copy: its own list, written as a save writes it (new files by rename).
  TAstroChartStatic theirs = test::StoredEntry("theirs", 2455000.5);
  const std::string theirCharts(reinterpret_cast<const char*>(&theirs), kRecord);
  TAspectBlock block;
  FillBlock(block, 45);
  const std::string theirAspects = BlockBytes(block);
  for (const auto& [path, bytes] : {std::pair{charts_, theirCharts}, {aspects_, theirAspects}}) {
    WriteAll(path + ".new", bytes);
    fs::rename(path + ".new", path);
  }
  EXPECT_TRUE(WorkListFilesChangedOnDisk());

  EXPECT_EQ(SaveChartsFile(kNoWait),
            "SaveChartsFile: the work-list files in " + DatDir +
                " were changed by another copy of the program after this copy read them; they "
                "were not replaced");
  EXPECT_EQ(SaveChartsFile(kNoWait, ocLeave), "");
  EXPECT_EQ(ReadAll(charts_), theirCharts);
  EXPECT_EQ(ReadAll(aspects_), theirAspects);

  ASSERT_EQ(SaveChartsFile(kNoWait, ocReplace), "");
  EXPECT_EQ(ReadAll(charts_), mine);
  EXPECT_EQ(ReadAll(charts_ + ".replaced"), theirCharts);
  EXPECT_EQ(ReadAll(aspects_ + ".replaced"), theirAspects);
  EXPECT_FALSE(WorkListFilesChangedOnDisk());
  EXPECT_EQ(SaveChartsFile(kNoWait), "") << "the files are this copy's again";

  // A change in place, same size and inode: the bytes tell.
  std::string edited = ReadAll(charts_);
  edited[100] ^= 1;
  {
    std::ofstream out(charts_, std::ios::binary | std::ios::in | std::ios::out);
    out.write(edited.data(), static_cast<std::streamsize>(edited.size()));
  }
  EXPECT_TRUE(WorkListFilesChangedOnDisk());

  // Clearing the list does not delete another copy's files: they move beside.
  EXPECT_EQ(DeleteWorkListFiles(kNoWait),
            "DeleteWorkListFiles: the work-list files in " + DatDir +
                " were changed by another copy of the program after this copy read them; they "
                "are kept as charts.dat.replaced and aspects.dat.replaced");
  EXPECT_FALSE(fs::exists(charts_));
  EXPECT_EQ(ReadAll(charts_ + ".replaced"), edited);
  EXPECT_FALSE(WorkListFilesChangedOnDisk());
  EXPECT_EQ(DeleteWorkListFiles(kNoWait), "");
}

// A folder where nothing can be written (a full disk: the file-size limit at 0) is named
// with the system's reason, not as a lock file that cannot be made.
TEST_F(WorkListFilesTest, AFullDiskIsSaidAsSuch) {
  SaveAndForget();
  ASSERT_EQ(LoadWorkListFiles(kNoWait), "");
  FillBlock(WorkAspects[0], 99);  // a list to be saved
  const std::string old = ReadAll(charts_);
  std::string err;
  {
    test::TFileSizeLimit limit(0);
    ASSERT_TRUE(limit.Ok());
    err = SaveChartsFile(kNoWait);
  }
  EXPECT_EQ(err, "SaveChartsFile: nothing can be written in " + DatDir +
                     " (File too large); the work list was not saved");
  EXPECT_EQ(ReadAll(charts_), old);
}

TEST_F(WorkListFilesTest, ASaveMakesAMissingDataFolder) {
  fs::remove_all(dat_);
  MakeList();
  ASSERT_EQ(SaveChartsFile(kNoWait), "");
  EXPECT_EQ(fs::file_size(charts_), 3 * kRecord);
}

// Tables read at their first use, as the program's start reads them: only the shown chart's
// at once, the others from the file as it was when the list was read.
class DeferredTablesTest : public WorkListFilesTest {
 protected:
  // Three single charts, saved, with a table each; the list forgotten.
  void SaveSingles() {
    WorkList = {test::StoredEntry("Ann", 2451545.0), test::StoredEntry("Бен", 2448000.25),
                test::StoredEntry("Cleo", 2440000.5)};
    WorkAspects.clear();
    WorkAspects.resize(3);
    blocks_.clear();
    for (size_t i = 0; i < 3; ++i) {
      FillBlock(WorkAspects[i], 120.0 + static_cast<double>(i));
      blocks_.push_back(BlockBytes(WorkAspects[i]));
    }
    ASSERT_EQ(SaveChartsFile(kNoWait), "");
    WorkList.clear();
    WorkAspects.clear();
  }
  void LoadShowing(int32_t index) {
    Preferences.WorkChartListIndex = index;
    ASSERT_EQ(LoadWorkListFiles(kNoWait, TBlockReading::brShownFirst), "");
    ASSERT_EQ(WorkAspects.size(), 3u);
  }
  std::vector<std::string> blocks_;
};

TEST_F(DeferredTablesTest, TheShownTableIsReadFirstAndTheOthersFromTheFileAsItWas) {
  SaveSingles();
  LoadShowing(1);
  EXPECT_TRUE(WorkAspectsDeferred());
  EXPECT_EQ(BlockBytes(WorkAspects[1]), blocks_[1]);
  // Another copy of the program saves its own list meanwhile: a new file takes the name.
  WriteAll(aspects_ + ".other", std::string(3 * kBlock, '\x07'));
  fs::rename(aspects_ + ".other", aspects_);
  // A chart removed before the rest was read: the removal reads none of the tables, and
  // those after it come later from the file as it was, each to the chart now in its place.
  const TWorkListResult r = DeleteWorkChart(0);
  EXPECT_TRUE(r.Warning.empty()) << r.Warning;
  EXPECT_TRUE(WorkAspectsDeferred());
  ASSERT_EQ(WorkAspects.size(), 2u);
  EXPECT_EQ(BlockBytes(WorkAspects[0]), blocks_[1]);
  EXPECT_EQ(BlockBytes(WorkAspectBlock(1)), blocks_[2]);
  EXPECT_FALSE(WorkAspectsDeferred());
  EXPECT_EQ(TakeDeferredBlockProblems(), "");

  // Adding a chart reads none of them; settling reads what is left, in order.
  SaveSingles();
  LoadShowing(2);
  TAstroChart chart;
  StaticToChart(test::StoredEntry("Dan", 2450000.5), chart);
  EXPECT_TRUE(AddWorkChart(chart, 0).Warning.empty());
  EXPECT_TRUE(WorkAspectsDeferred());
  SettleWorkAspects();
  ASSERT_EQ(WorkAspects.size(), 4u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(BlockBytes(WorkAspects[i]), blocks_[i]) << i;
  EXPECT_FALSE(WorkAspectsDeferred());

  // An emptied list needs none of its tables: a chart added then has its own.
  SaveSingles();
  LoadShowing(0);
  WorkList.clear();
  WorkAspects.clear();
  EXPECT_TRUE(AddWorkChart(chart, 0).Warning.empty());
  EXPECT_FALSE(WorkAspectsDeferred());
  EXPECT_EQ(WorkAspects.size(), 1u);
}

TEST_F(DeferredTablesTest, ASaveWritesTheTablesNotReadYet) {
  SaveSingles();
  const std::string stored = ReadAll(aspects_);
  LoadShowing(0);
  ASSERT_TRUE(WorkAspectsDeferred());
  WorkList[1].OrbScale = 0.5;  // a list changed since it was read is saved
  ASSERT_EQ(SaveChartsFile(kNoWait), "");
  EXPECT_FALSE(WorkAspectsDeferred());
  EXPECT_TRUE(ReadAll(aspects_) == stored);
}

// A table that turns out damaged or unreadable at its later read is cleared, its chart is
// cast again, and the problem waits for the program to show it.
TEST_F(DeferredTablesTest, ABadTableFoundLaterIsClearedAndItsChartCastAgain) {
  const auto badKind = [](const std::string& aspects) {
    std::string bytes = ReadAll(aspects);
    bytes[2 * kBlock + 80'000 + 1 * 100 + 2] = 99;
    WriteAll(aspects, bytes);
  };
  const auto cutShort = [](const std::string& aspects) {
    fs::resize_file(aspects, 2 * kBlock + 10);
  };
  const struct {
    const char* what;
    bool afterRead;  // spoilt after the list was read, before the table was
    void (*spoil)(const std::string& aspects);
    bool removeFirst;  // the first chart removed before the table was read
    const char* problem;
  } cases[] = {
      {"a kind byte outside its table", false, badKind, false, "the table of chart #2 is damaged"},
      {"the file cut short after the list was read", true, cutShort, false,
       "the table of chart #2 cannot be read"},
      // The third chart is the second now: the problem names it there, and it is cast again.
      {"a bad kind byte, the first chart removed before", false, badKind, true,
       "the table of chart #1 is damaged"},
      {"the file cut short, the first chart removed before", true, cutShort, true,
       "the table of chart #1 cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The files of the case before, spoilt, are no longer this copy's: a fresh start.
    fs::remove(charts_);
    fs::remove(aspects_);
    LoadWorkListFiles(kNoWait);
    SaveSingles();
    if (!c.afterRead) c.spoil(aspects_);
    LoadShowing(1);
    if (c.afterRead) c.spoil(aspects_);
    if (c.removeFirst) {
      ASSERT_TRUE(DeleteWorkChart(0).Changed);
    }
    SettleWorkAspects();
    const size_t bad = c.removeFirst ? 1 : 2;
    const size_t good = c.removeFirst ? 0 : 1;
    const std::string problems = TakeDeferredBlockProblems();
    EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
    EXPECT_EQ(WorkAspects[bad].Grids[0].Kind[1][2], kNoAspect);
    EXPECT_EQ(WorkList[bad].Calculated, 0);
    EXPECT_EQ(StaticText(WorkList[bad].ChartName), "Cleo");
    EXPECT_TRUE(BlockBytes(WorkAspects[good]) == blocks_[1]);
    EXPECT_EQ(WorkList[good].Calculated, 1);
    EXPECT_EQ(TakeDeferredBlockProblems(), "");
  }
}

}  // namespace
}  // namespace kes
