// Opening the Charts Manager's record list: the chart table's records read in the list's sort
// order into the grid's rows (offscreen, the grid shown on its first record), for 1,000,
// 10,000 and 100,000 records, in the order they were added and sorted by name. Each size is
// compared with the size ten times smaller: a list that grows as its records do gives 10.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <filesystem>
#include <memory>
#include <string>

#include "app/charts_manager/chart_list_model.h"
#include "bench/bench_main.h"
#include "core/store/chart_database.h"
#include "core/store/chart_table.h"

namespace {

using namespace kes;
namespace fs = std::filesystem;

struct TRecordListBench {
  std::unique_ptr<QApplication> App;
  fs::path Root;
};

TRecordListBench& Bench() {
  static TRecordListBench bench;
  return bench;
}

void EndRecordListRun() {
  Bench().App.reset();
  std::error_code ec;
  fs::remove_all(Bench().Root, ec);
}

void Ready() {
  TRecordListBench& b = Bench();
  if (b.App) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "record_list_bench";
  static char* argv[] = {name, nullptr};
  b.App = std::make_unique<QApplication>(argc, argv);
  b.Root = fs::temp_directory_path() / ("kes_record_list_bench_" + std::to_string(::getpid()));
  fs::create_directories(b.Root);
  bench::AtEndOfRun(EndRecordListRun);
}

// A chart database of n records with names as users give them: mixed case, accents, shared
// beginnings, in no order; written once.
std::string Database(int n) {
  Ready();
  const std::string file = (Bench().Root / ("events" + std::to_string(n) + ".mdb")).string();
  if (fs::exists(file)) return file;
  CreateChartDatabase(file);
  TChartTable table;
  table.Open(file);
  TSqliteTransaction transaction(table.Db(), "bench");
  static const char* const kFirst[] = {"Anna", "boris", "Élodie", "Zoë",  "Mikhail",
                                       "olga", "Søren", "Ivan",   "Ülle", "chart"};
  for (int i = 0; i < n; ++i) {
    TChartRecord r;
    // A spread of keys: i * 7919 modulo a prime above the largest n.
    const long long key = (static_cast<long long>(i) * 7919) % 100'003;
    r.Name = std::string(kFirst[key % 10]) + " " + std::to_string(key);
    r.Mark = std::to_string(key % 97);
    r.JD = 2451545.0 + i;
    r.Place = "Moscow";
    int64_t mid = 0;
    table.Append(r, mid);
  }
  transaction.Commit();
  return file;
}

// The list as the form opens it: the rows read, the grid's model reset, the first record
// current and scrolled to, the grid laid out.
void BM_OpenRecordList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const char* sort = state.range(1) == 1 ? "name" : "";
  const std::string file = Database(n);
  TChartTable table;
  if (!table.Open(file).empty()) {
    state.SkipWithError("no chart database");
    return;
  }
  QTableView view;
  TChartListModel model;
  view.setModel(&model);
  view.resize(260, 560);
  view.show();
  QApplication::processEvents();
  for (auto _ : state) {
    std::vector<TChartListRow> rows;
    benchmark::DoNotOptimize(table.List(sort, rows));
    model.SetRows(std::move(rows));
    view.setCurrentIndex(model.index(0, 0));
    view.scrollTo(model.index(0, 0));
    QApplication::processEvents();
    state.PauseTiming();
    model.SetRows({});
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OpenRecordList)
    ->ArgsProduct({{1'000, 10'000, 100'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

const bool registered =
    (bench::CompareAfterRun({"BM_OpenRecordList/10000/0", "10,000 records in record order"},
                            {"BM_OpenRecordList/1000/0", "1,000 records in record order"}),
     bench::CompareAfterRun({"BM_OpenRecordList/100000/0", "100,000 records in record order"},
                            {"BM_OpenRecordList/10000/0", "10,000 records in record order"}),
     bench::CompareAfterRun({"BM_OpenRecordList/10000/1", "10,000 records sorted by name"},
                            {"BM_OpenRecordList/1000/1", "1,000 records sorted by name"}),
     bench::CompareAfterRun({"BM_OpenRecordList/100000/1", "100,000 records sorted by name"},
                            {"BM_OpenRecordList/10000/1", "10,000 records sorted by name"}),
     true);

}  // namespace
