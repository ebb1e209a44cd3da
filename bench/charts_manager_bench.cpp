// The Charts Manager's heavy moments:
// - the place search as the user types (prefixes of 1 to 6 letters over the whole shipped
//   places database, the count and the first 30 cities), against the same search as a LIKE
//   scan of the names, the form a plain query would take;
// - storing 10,000 chart records through the chart table (every field checked), against the
//   bare INSERT of the same values, both in one transaction;
// - casting a work list of 100 charts with their aspect grids, against casting the same 100
//   charts alone.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/charts_manager/work_entries.h"
#include "bench/bench_main.h"
#include "core/astro/chart/chart_calc.h"
#include "core/astro/work_list/chart_list.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/settings/preferences.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/store/chart_database.h"
#include "core/store/chart_table.h"
#include "core/store/places_db.h"

namespace {

using namespace kes;
namespace fs = std::filesystem;

// What users type: the first 1..6 letters of common place names.
const std::array<const char*, 6> kNames{"saratov",     "moscow", "london",
                                        "springfield", "berlin", "tokyo"};

std::vector<std::string> Prefixes() {
  std::vector<std::string> out;
  for (const char* name : kNames) {
    for (size_t n = 1; n <= 6; ++n) out.emplace_back(name, n);
  }
  return out;
}

std::string PlacesFile() {
  return std::string(KES_BASE_DIR) + "/SYS/cities_bas.mdb";
}

void BM_FindCitiesAsTyped(benchmark::State& state) {
  TPlacesDb db;
  if (!db.Open(PlacesFile()).empty()) {
    state.SkipWithError("no places database in the base folder");
    return;
  }
  const std::vector<std::string> prefixes = Prefixes();
  size_t i = 0;
  TCitySearch found;
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.FindCities(prefixes[i], kCityListDefault, found));
    i = (i + 1) % prefixes.size();
  }
}
BENCHMARK(BM_FindCitiesAsTyped)->Unit(benchmark::kMillisecond);

// The one-letter prefix with the most cities ("S"): the slowest keystroke.
void BM_FindCitiesOneLetter(benchmark::State& state) {
  TPlacesDb db;
  if (!db.Open(PlacesFile()).empty()) {
    state.SkipWithError("no places database in the base folder");
    return;
  }
  TCitySearch found;
  for (auto _ : state) benchmark::DoNotOptimize(db.FindCities("s", kCityListDefault, found));
}
BENCHMARK(BM_FindCitiesOneLetter)->Unit(benchmark::kMillisecond);

void BM_FindCitiesLikeScan(benchmark::State& state) {
  TSqliteDb db;
  if (!db.Open(PlacesFile(), "cities", "bench", TSqliteDb::TAccess::readOnly).empty()) {
    state.SkipWithError("no places database in the base folder");
    return;
  }
  TSqliteStatement count(db, "SELECT count(*) FROM cities WHERE name LIKE ?1", "bench");
  TSqliteStatement select(db,
                          "SELECT name, lat, lon, dstptr FROM cities WHERE name LIKE ?1 "
                          "ORDER BY name LIMIT 30",
                          "bench");
  const std::vector<std::string> prefixes = Prefixes();
  size_t i = 0;
  for (auto _ : state) {
    const std::string pattern = prefixes[i] + "%";
    count.Reset();
    count.Bind(1, std::string_view(pattern));
    benchmark::DoNotOptimize(count.Step());
    select.Reset();
    select.Bind(1, std::string_view(pattern));
    while (select.Step() == TSqliteStatement::TStep::row)
      benchmark::DoNotOptimize(select.ColumnText(0));
    i = (i + 1) % prefixes.size();
  }
}
BENCHMARK(BM_FindCitiesLikeScan)->Unit(benchmark::kMillisecond);

constexpr int kRecords = 10'000;

TChartRecord SampleRecord(int i) {
  TChartRecord r;
  r.Name = "Chart number " + std::to_string(i);
  r.JD = 2451545.0 + i * 0.7;
  r.TZ = -5;
  r.DSTCode = i % 4;
  r.Place = "New York, New York";
  r.Lat = 40.71417;
  r.Lon = -74;
  r.HSys = i % 14;
  r.Notes = std::string(200, 'n');
  r.TZAbb = "LOC";
  return r;
}

// A fresh chart database in a temporary folder for each repetition.
struct TScratchDb {
  QTemporaryDir dir;
  std::string file = dir.path().toStdString() + "/events.mdb";
  TScratchDb() { CreateChartDatabase(file); }
};

void BM_StoreRecords(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TScratchDb scratch;
    TChartTable table;
    table.Open(scratch.file);
    state.ResumeTiming();
    TSqliteTransaction transaction(table.Db(), "bench");
    int64_t mid = 0;
    for (int i = 0; i < kRecords; ++i) benchmark::DoNotOptimize(table.Append(SampleRecord(i), mid));
    benchmark::DoNotOptimize(transaction.Commit());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_StoreRecords)->Unit(benchmark::kMillisecond);

void BM_BareInserts(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TScratchDb scratch;
    TSqliteDb db;
    db.Open(scratch.file, "main", "bench");
    state.ResumeTiming();
    TSqliteTransaction transaction(db, "bench");
    TSqliteStatement insert(db,
                            "INSERT INTO main (name, jd, tz, dstcode, place, lat, lon, ayan, "
                            "hsys, gender, notes, email, mark, www, tz_abb) VALUES (?1, ?2, ?3, "
                            "?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)",
                            "bench");
    for (int i = 0; i < kRecords; ++i) {
      const TChartRecord r = SampleRecord(i);
      insert.Reset();
      insert.Bind(1, std::string_view(r.Name)).Bind(2, r.JD).Bind(3, r.TZ).Bind(4, r.DSTCode);
      insert.Bind(5, std::string_view(r.Place)).Bind(6, r.Lat).Bind(7, r.Lon).Bind(8, r.Ayan);
      insert.Bind(9, r.HSys).Bind(10, r.Gender).Bind(11, std::string_view(r.Notes));
      insert.Bind(12, std::string_view(r.EMail)).Bind(13, std::string_view(r.Mark));
      insert.Bind(14, std::string_view(r.WWW)).Bind(15, std::string_view(r.TZAbb));
      benchmark::DoNotOptimize(insert.Run());
    }
    benchmark::DoNotOptimize(transaction.Commit());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_BareInserts)->Unit(benchmark::kMillisecond);

constexpr int kWorkCharts = 100;

// The charts of 100 work-list entries: natal charts and progressions of a record a month
// apart.
std::vector<TAstroChart> WorkCharts() {
  std::vector<TAstroChart> out;
  for (int i = 0; i < kWorkCharts; ++i) {
    TChartRecord r = SampleRecord(i);
    r.JD = 2447892.75 + 30.6 * i;
    TWorkChartRequest q;
    q.Kind = i % 2 == 0 ? ckNatal : ckProgDayYear;
    q.TargetJD = 2460676.5;
    TAstroChart c;
    BuildWorkChart(r, q, c);
    out.push_back(std::move(c));
  }
  return out;
}

void BM_CastWorkList(benchmark::State& state) {
  AspOn.assign(22, true);
  Preferences.KOrb = 1;
  const std::vector<TAstroChart> charts = WorkCharts();
  ClearWorkList();
  for (const TAstroChart& c : charts) AddWorkChart(c, 1);
  for (auto _ : state) {
    MarkAllWorkChartsStale();
    benchmark::DoNotOptimize(CalcChartList());
  }
  ClearWorkList();
}
BENCHMARK(BM_CastWorkList)->Unit(benchmark::kMillisecond);

void BM_CastChartsAlone(benchmark::State& state) {
  std::vector<TAstroChart> charts = WorkCharts();
  for (auto _ : state) {
    for (TAstroChart& c : charts) benchmark::DoNotOptimize(CalcChart(c));
  }
}
BENCHMARK(BM_CastChartsAlone)->Unit(benchmark::kMillisecond);

const bool registered =
    (bench::CompareAfterRun({"BM_FindCitiesAsTyped", "the search of a typed prefix by its key"},
                            {"BM_FindCitiesLikeScan", "the same search as a LIKE scan"}),
     bench::CompareAfterRun({"BM_StoreRecords", "10,000 records through the chart table"},
                            {"BM_BareInserts", "the bare inserts of the same values"}),
     bench::CompareAfterRun({"BM_CastWorkList", "a work list of 100 charts cast with aspects"},
                            {"BM_CastChartsAlone", "the 100 charts cast alone"}),
     true);

}  // namespace
