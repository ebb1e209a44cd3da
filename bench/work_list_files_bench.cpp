// The work-list files of a list of 20 charts (about 21 MB of aspect tables): our save of the
// pair against writing the same bytes as two files through the atomic writer, and our load
// (with the checks of every record and aspect kind) against reading the two files whole.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_main.h"
#include "core/astro/chart/aspect_grid.h"
#include "core/model/state/folders.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/store/atomic_file.h"
#include "core/store/work_list_files.h"

namespace {

using namespace kes;
namespace fs = std::filesystem;

constexpr size_t kCharts = 20;
constexpr std::chrono::milliseconds kNoWait{0};

void MakeList() {
  static const bool made = [] {
    const fs::path dir = fs::temp_directory_path() / ("kes_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    DatDir = dir.string() + "/";
    WorkList.assign(kCharts, NewStaticChart());
    for (size_t i = 0; i < kCharts; ++i) {
      TAstroChartStatic& e = WorkList[i];
      e.JD = e.LocalJD = e.TargetJD = e.NatalJD = 2451545.0 + static_cast<double>(i);
      e.OrbScale = 1;
      e.Harmonic = 1;
      e.RingCount = 1;
      e.Calculated = 1;
    }
    WorkAspects.clear();
    WorkAspects.resize(kCharts);
    for (TAspectBlock& b : WorkAspects) ClearAllGrids(b);
    WorkListLoaded = true;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::path(DatDir), ec);
    });
    return true;
  }();
  (void)made;
}

std::string Bytes() {
  std::string out(reinterpret_cast<const char*>(WorkList.data()), kCharts * kStaticChartBytes);
  return out;
}

void BM_SaveChartsFile(benchmark::State& state) {
  MakeList();
  for (auto _ : state) benchmark::DoNotOptimize(SaveChartsFile(kNoWait));
}
BENCHMARK(BM_SaveChartsFile)->Unit(benchmark::kMillisecond);

void BM_WriteSameBytes(benchmark::State& state) {
  MakeList();
  const std::string charts = Bytes();
  std::string aspects;
  for (const TAspectBlock& b : WorkAspects) {
    aspects.append(StoredBytes(b));
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(WriteFileAtomic(DatDir + "ref_charts.dat", charts));
    benchmark::DoNotOptimize(WriteFileAtomic(DatDir + "ref_aspects.dat", aspects));
  }
}
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond);

void BM_LoadWorkListFiles(benchmark::State& state) {
  MakeList();
  SaveChartsFile(kNoWait);
  for (auto _ : state) benchmark::DoNotOptimize(LoadWorkListFiles(kNoWait));
}
BENCHMARK(BM_LoadWorkListFiles)->Unit(benchmark::kMillisecond);

void BM_ReadSameBytes(benchmark::State& state) {
  MakeList();
  SaveChartsFile(kNoWait);
  for (auto _ : state) {
    for (const std::string& file : {ChartsFilePath(), AspectsFilePath()}) {
      std::string bytes(fs::file_size(file), '\0');
      std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<long>(bytes.size()));
      benchmark::DoNotOptimize(bytes);
    }
  }
}
BENCHMARK(BM_ReadSameBytes)->Unit(benchmark::kMillisecond);

const bool kCompared = [] {
  kes::bench::CompareAfterRun({"BM_SaveChartsFile", "SaveChartsFile of 20 charts"},
                              {"BM_WriteSameBytes", "the same bytes through WriteFileAtomic"});
  kes::bench::CompareAfterRun({"BM_LoadWorkListFiles", "LoadWorkListFiles of 20 charts"},
                              {"BM_ReadSameBytes", "reading both files whole"});
  return true;
}();

}  // namespace
