// Adding a chart to the work list ("Add NATAL for ...") when the list was just read from the
// work-list files with 100 or 255 charts, against the typical add while such a list is built
// one chart after another. Each add casts the chart with its aspect grids; what the first add
// after a start may cost beyond that is the other charts' aspect blocks (a megabyte each).
// Removing a chart ("Delete chart") from such a list is held against the same adds: it casts
// nothing, so what it costs is what it does with the other charts' blocks.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/charts_manager/work_entries.h"
#include "bench/bench_main.h"
#include "core/astro/chart/aspect_grid.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/store/work_list_files.h"

namespace {

using namespace kes;
namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kNoWait{0};

// Natal charts of records a month apart, at Moscow.
TAstroChart SampleChart(int i) {
  TChartRecord r;
  r.Name = "Chart number " + std::to_string(i);
  r.JD = 2447892.75 + 30.6 * (i % 200);
  r.TZ = 3;
  r.Place = "Moscow";
  r.Lat = 55.75;
  r.Lon = 37.6;
  TWorkChartRequest q;
  q.Kind = ckNatal;
  TAstroChart c;
  BuildWorkChart(r, q, c);
  return c;
}

const std::vector<TAstroChart>& Charts() {
  static const std::vector<TAstroChart> charts = [] {
    std::vector<TAstroChart> out;
    for (int i = 0; i < 256; ++i) out.push_back(SampleChart(i));
    return out;
  }();
  return charts;
}

fs::path Scratch() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / ("kes_add_bench_" + std::to_string(::getpid()));
    fs::create_directories(d);
    bench::AtEndOfRun([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() / ("kes_add_bench_" + std::to_string(::getpid())),
                     ec);
    });
    return d;
  }();
  return dir;
}

void SetUpOnce() {
  static const bool done = [] {
    AspOn.assign(22, true);
    Preferences.KOrb = 1;
    return true;
  }();
  (void)done;
}

// The work-list files of a list of n charts, in a folder of their own, written once.
void UseSavedList(size_t n) {
  SetUpOnce();
  const fs::path dir = Scratch() / std::to_string(n);
  DatDir = dir.string() + "/";
  if (fs::exists(dir / "charts.dat")) return;
  fs::create_directories(dir);
  ClearWorkList();
  for (size_t i = 0; i < n; ++i) AddWorkChart(Charts()[i], 1);
  WorkListLoaded = true;
  SaveChartsFile(kNoWait);
  ClearWorkList();
}

// One add to a list just read whole from its files (the list is read again, untimed, before
// each add). Second argument 1: the aspect blocks left in the file until used, as the
// program's start reads them.
void BM_AddToLoadedList(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  const TBlockReading reading =
      state.range(1) == 1 ? TBlockReading::brShownFirst : TBlockReading::brAll;
  UseSavedList(n);
  for (auto _ : state) {
    state.PauseTiming();
    LoadWorkListFiles(kNoWait, reading);
    if (WorkList.size() != n) {
      state.SkipWithError("the work list was not read");
      break;
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(AddWorkChart(Charts()[n], 1));
  }
  ClearWorkList();
}
BENCHMARK(BM_AddToLoadedList)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({255, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

// One removal from a list just read from its files (read again, untimed, before each).
// Second argument: the entry removed, 0 the first (every entry after it moves up), 1 the
// last. Third argument 1: the blocks left in the file until used, as the program's start
// reads them; 0: every block read.
void BM_RemoveFromLoadedList(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  const TBlockReading reading =
      state.range(2) == 1 ? TBlockReading::brShownFirst : TBlockReading::brAll;
  UseSavedList(n);
  for (auto _ : state) {
    state.PauseTiming();
    Preferences.WorkChartListIndex = static_cast<int32_t>(n / 2);
    LoadWorkListFiles(kNoWait, reading);
    if (WorkList.size() != n) {
      state.SkipWithError("the work list was not read");
      break;
    }
    const size_t k = state.range(1) == 0 ? 0 : n - 1;
    state.ResumeTiming();
    benchmark::DoNotOptimize(DeleteWorkChart(k));
  }
  ClearWorkList();
}
BENCHMARK(BM_RemoveFromLoadedList)
    ->Args({255, 0, 1})
    ->Args({255, 1, 1})
    ->Args({255, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

// Adds while a list of n charts is built one chart after another, from an empty list of a
// program that has not had one before (the list and its memory dropped, untimed, when it is
// full): each add's block is memory not used yet, as an add to a list just read.
void BM_AddWhileBuilding(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  SetUpOnce();
  ClearWorkList();
  size_t next = 0;
  for (auto _ : state) {
    if (WorkList.size() == n) {
      state.PauseTiming();
      ClearWorkList();
      TAspectsAA().swap(WorkAspects);
      TAstroChartStaticA().swap(WorkList);
      next = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(AddWorkChart(Charts()[next++], 1));
  }
  ClearWorkList();
}
BENCHMARK(BM_AddWhileBuilding)->Arg(100)->Arg(255)->Unit(benchmark::kMillisecond);

const bool registered =
    (bench::CompareAfterRun({"BM_AddToLoadedList/100/0", "an add to a list of 100 just read"},
                            {"BM_AddWhileBuilding/100", "an add while 100 are added"}),
     bench::CompareAfterRun(
         {"BM_AddToLoadedList/100/1", "an add to a list of 100 just read, blocks in the file"},
         {"BM_AddWhileBuilding/100", "an add while 100 are added"}),
     bench::CompareAfterRun({"BM_AddToLoadedList/255/0", "an add to a list of 255 just read"},
                            {"BM_AddWhileBuilding/255", "an add while 255 are added"}),
     bench::CompareAfterRun({"BM_RemoveFromLoadedList/255/0/1",
                             "removing the first of 255 just read, blocks in the file"},
                            {"BM_AddWhileBuilding/255", "an add while 255 are added"}),
     bench::CompareAfterRun({"BM_RemoveFromLoadedList/255/1/1",
                             "removing the last of 255 just read, blocks in the file"},
                            {"BM_AddWhileBuilding/255", "an add while 255 are added"}),
     bench::CompareAfterRun({"BM_RemoveFromLoadedList/255/0/0",
                             "removing the first of 255 just read, every block read"},
                            {"BM_AddWhileBuilding/255", "an add while 255 are added"}),
     true);

}  // namespace
