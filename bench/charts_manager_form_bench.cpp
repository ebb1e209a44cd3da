// The Charts Manager as the user meets it (offscreen): opening the form until it is shown and
// painted, and ticking "Sorted", over a chart database of 100,000 records, each against the
// same over an empty database (where the opening adds the new record it shows). The opening's
// CPU time per iteration is also the figure to hold against its budget of 250 ms. The times
// are those of the GUI thread: the whole listing with its order by name is read on a thread
// of its own, after the opening or, sorted, while the form comes up.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QTableView>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/charts_manager/db_form.h"
#include "app/charts_manager/work_entries.h"
#include "bench/bench_main.h"
#include "bench/chart_db_bench.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/stored/zone_history_format.h"
#include "core/model/text/language.h"
#include "core/store/chart_table.h"
#include "core/store/program_folders.h"

namespace {

using namespace kes;
namespace fs = std::filesystem;

// The program's state as the main window leaves it when the user opens the form: the system
// folder of the base folder, one chart in the work list.
const fs::path& Ready() {
  static bool ready = false;
  const fs::path& root = bench::StartOffscreenRun("form_bench", [] { ClearWorkList(); });
  if (ready) return root;
  ready = true;
  fs::create_directories(root / "DAT");
  Lng = lngEnglish;
  SysDir = std::string(KES_BASE_DIR) + "/SYS/";
  DatDir = (root / "DAT").string() + "/";
  Preferences.ChartManager.PlacesFile = SysDir;  // built by appends: GCC 12 warns falsely on a + b
  Preferences.ChartManager.PlacesFile.append(kPlacesDbName);
  Preferences.ChartManager.SGMColW = {100, 100};
  TimeZonePassPhrase = std::string(kTimeZonePassPhraseDefault);
  AspOn.assign(22, true);
  Preferences.KOrb = 1;
  TChartRecord r;
  r.Name = "Work chart";
  r.JD = 2447892.75;
  r.TZ = 3;
  r.Place = "Moscow";
  r.Lat = 55.75;
  r.Lon = 37.6;
  TAstroChart chart;
  BuildWorkChart(r, TWorkChartRequest{}, chart);
  AddWorkChart(chart, 1);
  return root;
}

// A chart database of n records with notes, written once; for n = 0 a fresh empty one at
// every call.
std::string Database(int n) {
  const fs::path file = Ready() / ("events" + std::to_string(n) + ".mdb");
  if (n == 0) fs::remove(file);
  if (fs::exists(file)) return file.string();
  bench::WriteChartDatabase(file.string(), n, [](TChartRecord& r, long long) {
    r.TZ = 3;
    r.Lat = 55.75;
    r.Lon = 37.6;
    r.Notes = "A note of some words about the chart.";
  });
  return file.string();
}

std::unique_ptr<TDBForm> OpenForm() {
  auto form = std::make_unique<TDBForm>(TChartsManagerOpening{moBrowse, 0}, TDateLocale{});
  form->show();
  QApplication::processEvents();  // laid out and painted
  // A long table opened sorted by name stands on its record once the listing has come: the
  // time waited is not the GUI thread's, the rows and the record then shown are.
  const auto* grid = form->findChild<QTableView*>(QStringLiteral("SGM"));
  while (!grid->currentIndex().isValid()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();  // painted
  }
  return form;
}

// From the command to the form shown and painted on its last record; with the second
// argument 1, "Sorted" saved from before (the rows put in order by name on the listing's
// thread, then shown).
void BM_OpenChartsManager(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ChartDbFile = Database(n);
  Preferences.ChartManager.Sort = state.range(1) == 1 ? "name" : "";
  for (auto _ : state) {
    std::unique_ptr<TDBForm> form = OpenForm();
    state.PauseTiming();
    form.reset();
    if (n == 0) ChartDbFile = Database(0);  // empty again
    state.ResumeTiming();
  }
  Preferences.ChartManager.Sort.clear();
}
BENCHMARK(BM_OpenChartsManager)
    ->Args({0, 0})
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Unit(benchmark::kMillisecond);

// "Sorted" ticked: the records in the order of their names, the grid painted.
void BM_TickSorted(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ChartDbFile = Database(n);
  Preferences.ChartManager.Sort.clear();
  std::unique_ptr<TDBForm> form = OpenForm();
  // As a user ticks it: the form open and settled, its listing read meanwhile.
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QApplication::processEvents();
  }
  auto* sorted = form->findChild<QCheckBox*>(QStringLiteral("cbSorted"));
  for (auto _ : state) {
    sorted->setChecked(true);
    QApplication::processEvents();
    state.PauseTiming();
    sorted->setChecked(false);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  form.reset();
  Preferences.ChartManager.Sort.clear();
}
BENCHMARK(BM_TickSorted)->Arg(0)->Arg(40)->Arg(100'000)->Unit(benchmark::kMillisecond);

const bool registered =
    (bench::CompareAfterRun({"BM_OpenChartsManager/100000/0", "opening over 100,000 records"},
                            {"BM_OpenChartsManager/0/0", "opening over an empty database"}),
     bench::CompareAfterRun(
         {"BM_OpenChartsManager/100000/1", "opening over 100,000 records sorted by name"},
         {"BM_OpenChartsManager/0/0", "opening over an empty database"}),
     bench::CompareAfterRun({"BM_TickSorted/100000", "\"Sorted\" ticked over 100,000 records"},
                            {"BM_TickSorted/0", "\"Sorted\" ticked over an empty database"}),
     // What the tick costs beyond the empty database is painting a grid full of rows: a
     // table of 40 records, which fills the grid, pays the same.
     bench::CompareAfterRun({"BM_TickSorted/100000", "\"Sorted\" ticked over 100,000 records"},
                            {"BM_TickSorted/40", "\"Sorted\" ticked over 40 records"}),
     true);

}  // namespace
