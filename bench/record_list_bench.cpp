// Opening the Charts Manager's record list: the chart table's records read in the list's sort
// order into the grid's rows (offscreen, the grid shown on its first record), for 1,000,
// 10,000 and 100,000 records, in the order they were added and sorted by name. Each size is
// compared with the size ten times smaller: a list that grows as its records do gives 10.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <filesystem>
#include <string>

#include "app/charts_manager/chart_list_model.h"
#include "bench/bench_main.h"
#include "bench/chart_db_bench.h"
#include "core/store/chart_table.h"

namespace {

using namespace kes;
namespace fs = std::filesystem;

// A chart database of n records, each with a mark; written once.
std::string Database(int n) {
  const std::string file =
      (bench::StartOffscreenRun("record_list_bench") / ("events" + std::to_string(n) + ".mdb"))
          .string();
  if (fs::exists(file)) return file;
  bench::WriteChartDatabase(
      file, n, [](TChartRecord& r, long long key) { r.Mark = std::to_string(key % 97); });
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
