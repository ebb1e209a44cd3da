// The locations editor on the shipped places table (about 138,000 places):
// - opening it (every record's English and Russian names, sorted by the upper-cased English
//   name), against the bare shapelib reads of the same two fields;
// - a "Replace" over the whole table (a country's name in every place of that country,
//   written into a copy renamed over the table), against copying the file alone.
#include <shapefil.h>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "app/location_table.h"
#include "bench/bench_main.h"

namespace {

using namespace kes;
namespace fs = std::filesystem;

const std::string kShipped = std::string(KES_BASE_DIR) + "/SYS/cities_bas.dbf";

// A private copy of the shipped table, with its code-page file.
struct TTableCopy {
  TTableCopy() {
    file = tmp.path().toStdString() + "/cities_bas.dbf";
    fs::copy_file(kShipped, file);
    fs::copy_file(fs::path(kShipped).replace_extension(".cpg"),
                  fs::path(file).replace_extension(".cpg"));
  }
  QTemporaryDir tmp;
  std::string file;
};

void BM_OpenLocationsTable(benchmark::State& state) {
  const TTableCopy copy;
  for (auto _ : state) {
    std::string error;
    auto table = TLocationTable::Open(copy.file, 1, error);
    if (!table) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(table->RowCount());
  }
}
BENCHMARK(BM_OpenLocationsTable)->Unit(benchmark::kMillisecond);

void BM_ShapelibReadTwoNames(benchmark::State& state) {
  const TTableCopy copy;
  for (auto _ : state) {
    DBFHandle h = DBFOpen(copy.file.c_str(), "rb");
    const int count = DBFGetRecordCount(h);
    size_t bytes = 0;
    for (int r = 0; r < count; ++r) {
      bytes += std::string(DBFReadStringAttribute(h, r, 0)).size();
      bytes += std::string(DBFReadStringAttribute(h, r, 1)).size();
    }
    DBFClose(h);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ShapelibReadTwoNames)->Unit(benchmark::kMillisecond);

void BM_ReplaceOverTheTable(benchmark::State& state) {
  const TTableCopy copy;
  std::string error;
  auto table = TLocationTable::Open(copy.file, 1, error);
  if (!table) {
    state.SkipWithError(error.c_str());
    return;
  }
  bool forth = true;
  for (auto _ : state) {
    const TBulkChange change =
        forth ? table->Replace("Germany", "Deutschland") : table->Replace("Deutschland", "Germany");
    forth = !forth;
    if (!change.Error.empty() || change.Changed == 0) {
      state.SkipWithError("nothing was replaced");
      return;
    }
    benchmark::DoNotOptimize(change.Changed);
  }
}
BENCHMARK(BM_ReplaceOverTheTable)->Unit(benchmark::kMillisecond);

void BM_CopyTableFile(benchmark::State& state) {
  const TTableCopy copy;
  const std::string target = copy.file + ".copy";
  for (auto _ : state) {
    fs::copy_file(copy.file, target, fs::copy_options::overwrite_existing);
    benchmark::DoNotOptimize(fs::file_size(target));
  }
}
BENCHMARK(BM_CopyTableFile)->Unit(benchmark::kMillisecond);

const int kCompared = [] {
  bench::CompareAfterRun({"BM_OpenLocationsTable", "opening the locations table, sorted"},
                         {"BM_ShapelibReadTwoNames", "shapelib's reads of the two names"});
  bench::CompareAfterRun({"BM_ReplaceOverTheTable", "a Replace over the whole table"},
                         {"BM_CopyTableFile", "copying the table's file"});
  return 0;
}();

}  // namespace
