// Casting the work list: each stored chart once, with its grids, the bodies its moment and
// the ephemeris files allow, and a list whose aspect tables do not match it.
#include "core/astro/work_list/chart_list.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/aspects.h"
#include "core/astro/chart/chart_calc.h"
#include "core/astro/ephemeris/ephemeris_files.h"
#include "core/astro/ephemeris/library_positions.h"
#include "core/astro/time/calendar.h"
#include "core/astro/work_list/stored_chart.h"
#include "core/model/settings/orb_table.h"
#include "numeron.h"
#include "tests/core/astro/work_list_fixture.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

namespace fs = std::filesystem;
using ChartList = test::WorkListTest;

// Appends a stale entry for chart with a cleared aspect block.
void AppendStale(const TAstroChart& chart) {
  TAstroChartStatic e = NewStaticChart();
  ChartInputsToStatic(chart, e);
  e.RingCount = 1;
  WorkList.push_back(e);
  ClearAllGrids(WorkAspects.emplace_back());
}

bool SameBytes(const void* a, const void* b, size_t n) {
  return std::memcmp(a, b, n) == 0;
}

TEST_F(ChartList, StaleEntryIsCastOnceAndKeptWithItsGrids) {
  const auto natal = Natal("Berlin 1990", JulDay(12, 3, 1990, 14.25));
  natal->CalcFlags = 6;  // the list casts elements and modes only
  AppendStale(*natal);
  EXPECT_EQ(CalcListChart(0), "");
  const TAstroChartStatic& e = WorkList[0];
  EXPECT_EQ(e.Calculated, 1);
  EXPECT_EQ(e.CalcFlags, 1);

  auto reference = std::make_unique<TAstroChartA>(1);
  TAstroChart& chart = (*reference)[0];
  StaticToChart(e, chart);
  EXPECT_EQ(CalcChart(chart), "");
  for (int i = 0; i < kObjectCount; ++i) {
    EXPECT_EQ(+e.ObjLon[i], chart.ObjLon[i]) << i;
    EXPECT_EQ(e.ObjHouse[i], chart.ObjHouse[i]) << i;
  }
  EXPECT_EQ(+e.ElementSums[0], chart.ElementSums[0]);
  auto grids = std::make_unique<TAspectBlock>();
  CalcAspects(*reference, *grids, OrbTable, Preferences.KOrb);
  EXPECT_TRUE(SameBytes(grids.get(), &WorkAspects[0], kAspectBlockBytes));

  // Marked calculated, the entry and its grids are not touched again.
  WorkList[0].ObjLon[obSun] = 1.5;
  WorkAspects[0].Grids[0].Kind[1][2] = 7;
  EXPECT_EQ(CalcChartList(), "");
  EXPECT_EQ(+WorkList[0].ObjLon[obSun], 1.5);
  EXPECT_EQ(WorkAspects[0].Grids[0].Kind[1][2], 7);
}

// The nodes of a cast entry are the kind the settings choose (Preferences, Moon Nodes):
// libswe's true or mean node, the south node opposite.
TEST_F(ChartList, TheNodesAreTheKindTheSettingsChoose) {
  const double jd = JulDay(15, 6, 1990, 6);
  const struct {
    const char* name;
    bool trueNode;
    int32_t body;
  } cases[] = {{"mean", false, SE_MEAN_NODE}, {"true", true, SE_TRUE_NODE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorkList.clear();
    WorkAspects.clear();
    Preferences.TrueNode = c.trueNode;
    AppendStale(*Natal("Paris", jd));
    EXPECT_EQ(CalcListChart(0), "");
    double x[6];
    char err[AS_MAXCH];
    ASSERT_GE(swe_calc_ut(jd, c.body, SEFLG_SWIEPH, x, err), 0) << err;
    EXPECT_NEAR(+WorkList[0].ObjLon[obNorthNode], x[0], 1e-9);
    EXPECT_LE(test::Distance(+WorkList[0].ObjLon[obSouthNode], x[0] + 180), 1e-9);
  }
}

TEST_F(ChartList, GroupEntriesAreNeverCast) {
  AppendStale(*Natal("group", JulDay(1, 1, 2000, 0)));
  WorkList[0].GroupFlag = 1;
  const auto before = std::make_unique<TAstroChartStatic>(WorkList[0]);
  EXPECT_EQ(CalcChartList(), "");
  EXPECT_TRUE(SameBytes(before.get(), &WorkList[0], sizeof *before));
}

TEST_F(ChartList, IndexOutsideTheListIsReported) {
  EXPECT_EQ(CalcListChart(0), "Invalid chart index #0");
  AppendStale(*Natal("one", JulDay(1, 1, 2000, 0)));
  EXPECT_EQ(CalcListChart(5), "Invalid chart index #5");
  EXPECT_EQ(WorkList[0].Calculated, 0);
}

TEST_F(ChartList, ChironOnlyWithinItsDaysInTheFiles) {
  struct {
    const char* name;
    double jd;
    bool on;
  } const cases[] = {
      {"the day before the files begin", kChironFirstJD - 1, false},
      {"the first day", kChironFirstJD, true},
      // The range is in ephemeris time, which runs about 65 minutes ahead of UT then.
      {"a quarter hour before the first day, in UT", kChironFirstJD - 0.01, true},
      {"2024", JulDay(1, 1, 2024, 0), true},
      {"after the last day", kChironLastJD + 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorkList.clear();
    WorkAspects.clear();
    AppendStale(*Natal("Chiron", c.jd));
    const std::string messages = CalcListChart(0);
    EXPECT_EQ(WorkList[0].ObjOn[obChiron] != 0, c.on) << messages;
    EXPECT_EQ(WorkList[0].ObjShown[obChiron] != 0, c.on);
    EXPECT_EQ(messages.find("Chiron"), std::string::npos) << messages;
    // The library's own answer.
    double x[6] = {};
    char serr[AS_MAXCH] = "";
    EXPECT_EQ(swe_calc_ut(c.jd, SE_CHIRON, SEFLG_SWIEPH, x, serr) >= 0, c.on) << serr;
  }
}

// The file libswe itself asks for, read from its message in a folder without asteroid files.
TEST(AsteroidFileOfYear, NamesTheFileLibsweReads) {
  const fs::path empty = fs::temp_directory_path() / "kes_no_asteroids";
  fs::create_directories(empty);
  swe_set_ephe_path(empty.string().c_str());
  for (const int year : {-1201, -601, -600, -1, 0, 500, 599, 600, 2000, 2399, 2400}) {
    SCOPED_TRACE(year);
    double x[6] = {};
    char serr[AS_MAXCH] = "";
    swe_calc_ut(JulDay(1, 7, year, 12), SE_CERES, SEFLG_SWIEPH, x, serr);
    EXPECT_NE(std::string(serr).find(AsteroidFileOfYear(year)), std::string::npos) << serr;
  }
  TShortString err;
  SetEphePath(&err, test::EphemerisDir().c_str());
  fs::remove_all(empty);
  EXPECT_EQ(AsteroidFileOfYear(500), "seas_00.se1");
  EXPECT_EQ(AsteroidFileOfYear(2000), "seas_18.se1");
  EXPECT_EQ(AsteroidFileOfYear(-1), "seasm06.se1");
  EXPECT_EQ(AsteroidFileOfYear(-601), "seasm12.se1");
}

TEST_F(ChartList, AsteroidsOffWithoutTheFileOfTheirYear) {
  // A folder with the planet and Moon files of 1800..2399 and no asteroid file.
  const fs::path folder = fs::temp_directory_path() / "kes_planets_only";
  fs::create_directories(folder);
  for (const char* name : {"sepl_18.se1", "semo_18.se1"}) {
    fs::create_symlink(test::EphemerisDir() / name, folder / name);
  }
  TShortString err;
  SetEphePath(&err, (folder.string() + "/").c_str());
  AppendStale(*Natal("no asteroids", JulDay(1, 1, 2024, 0)));
  CalcListChart(0);
  SetEphePath(&err, test::EphemerisDir().c_str());
  fs::remove_all(folder);
  for (int i = obChiron; i <= obVesta; ++i) {
    EXPECT_EQ(WorkList[0].ObjOn[i], 0) << i;
    EXPECT_EQ(+WorkList[0].ObjLon[i], 0) << i;
  }
  EXPECT_EQ(WorkList[0].ObjShown[obCeres], 1) << "only the on switch is turned off";
  EXPECT_NE(+WorkList[0].ObjLon[obSun], 0);
}

// Each of Chiron to Vesta goes off in a year whose asteroid file is not in the library's folder
// (here only the file of 1800..2399), on either side of the file's span.
TEST_F(ChartList, EveryAsteroidOffOutsideItsFilesYears) {
  // One folder per process: test programs run side by side.
  const fs::path folder =
      fs::temp_directory_path() / ("kes_one_asteroid_file-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* name : {"sepl_12.se1", "semo_12.se1", "sepl_18.se1", "semo_18.se1",
                           "sepl_24.se1", "semo_24.se1", "seas_18.se1"}) {
    fs::create_symlink(test::EphemerisDir() / name, folder / name);
  }
  TShortString err;
  SetEphePath(&err, folder.string().c_str());
  const struct {
    const char* name;
    double jd;
    bool on;
  } cases[] = {
      {"the last day before the file", JulDay(31, 12, 1799, 12), false},
      {"its first day", JulDay(1, 1, 1800, 12), true},
      {"its last day", JulDay(31, 12, 2399, 12), true},
      {"the first day after it", JulDay(1, 1, 2400, 12), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorkList.clear();
    WorkAspects.clear();
    AppendStale(*Natal("asteroids", c.jd));
    CalcListChart(0);
    for (int i = obChiron; i <= obVesta; ++i) {
      EXPECT_EQ(WorkList[0].ObjOn[i] != 0, c.on) << i;
      EXPECT_EQ(+WorkList[0].ObjLon[i] != 0, c.on) << i;
      // The library's own answer, from the file of the year (with no file open, which it
      // would go on reading a little past its span).
      swe_set_ephe_path(folder.string().c_str());
      double x[6] = {};
      char serr[AS_MAXCH] = "";
      const int32_t body = i == obChiron ? SE_CHIRON : SE_CERES + (i - obCeres);
      EXPECT_EQ(swe_calc_ut(c.jd, body, SEFLG_SWIEPH, x, serr) >= 0, c.on) << i << " " << serr;
    }
  }
  SetEphePath(&err, test::EphemerisDir().c_str());
  fs::remove_all(folder);
}

TEST_F(ChartList, FewerAspectTablesThanChartsLoseNoChart) {
  for (int i = 0; i < 3; ++i) AppendStale(*Natal("chart", JulDay(1, 1, 2000 + i, 0)));
  EXPECT_EQ(CalcChartList(), "");
  WorkAspects.resize(1);
  WorkList[1].ObjLon[obSun] = 1.5;
  const std::string messages = CalcChartList();
  EXPECT_NE(messages.find("AlignWorkAspects(): the work list holds 3 charts and 1 aspect tables"),
            std::string::npos)
      << messages;
  ASSERT_EQ(WorkList.size(), 3u);
  ASSERT_EQ(WorkAspects.size(), 3u);
  EXPECT_NE(+WorkList[1].ObjLon[obSun], 1.5) << "cast again for its new table";
  EXPECT_NE(WorkAspects[2].Grids[0].Separation[1][2], -1.0);

  WorkAspects.resize(5);
  EXPECT_NE(AlignWorkAspects(), "");
  EXPECT_EQ(WorkAspects.size(), 3u);
}

TEST_F(ChartList, MomentItCannotUseIsReportedAndTheEntryKept) {
  AppendStale(*Natal("broken", JulDay(1, 1, 2000, 0)));
  WorkList[0].JD = NAN;
  const std::string messages = CalcListChart(0);
  EXPECT_NE(messages.find("chart #0"), std::string::npos) << messages;
  EXPECT_EQ(WorkList.size(), 1u);
  EXPECT_EQ(WorkList[0].Calculated, 0);
}

}  // namespace
}  // namespace kes
