// Each indicator over 100,000 bars against one pass over the same bars that reads every close
// into a new series: the memory-bound least that any indicator series costs.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_main.h"
#include "finance/price_chart/adaptive_average.h"
#include "finance/price_chart/digital_filter.h"
#include "finance/price_chart/moving_averages.h"
#include "finance/price_chart/window_extremes.h"
#include "tests/finance/price_chart/bar_fixtures.h"

namespace {

constexpr size_t kBars = 100000;

const kes::TPriceBarA& Bars() {
  static const kes::TPriceBarA bars = kes::test::RandomWalk(kBars);
  return bars;
}

void BM_OnePass(benchmark::State& state) {
  const kes::TPriceBarA& bars = Bars();
  for (auto _ : state) {
    std::vector<double> series(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) series[i] = bars[i].Close;
    benchmark::DoNotOptimize(series.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OnePass)->Unit(benchmark::kMicrosecond);

void BM_CalcSMA(benchmark::State& state) {
  std::vector<double> series;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kes::CalcSMA(Bars(), static_cast<int32_t>(state.range(0)), 0, series));
  }
}
BENCHMARK(BM_CalcSMA)->Arg(14)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_CalcEMA(benchmark::State& state) {
  std::vector<double> series;
  for (auto _ : state) benchmark::DoNotOptimize(kes::CalcEMA(Bars(), 14, series));
}
BENCHMARK(BM_CalcEMA)->Unit(benchmark::kMicrosecond);

void BM_CalcMACD(benchmark::State& state) {
  std::vector<double> series;
  double min = 0, max = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kes::CalcMACD(Bars(), 12, 26, min, max, 1000, series));
  }
}
BENCHMARK(BM_CalcMACD)->Unit(benchmark::kMicrosecond);

void BM_AdaptiveAverage(benchmark::State& state) {
  std::vector<double> series;
  for (auto _ : state) benchmark::DoNotOptimize(kes::AdaptiveAverage(Bars(), 14, 0, series));
}
BENCHMARK(BM_AdaptiveAverage)->Unit(benchmark::kMicrosecond);

void BM_CalcMACDX(benchmark::State& state) {
  std::vector<double> series;
  double min = 0, max = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kes::CalcMACDX(Bars(), 5, 13, 0, 0, min, max, 1000, series));
  }
}
BENCHMARK(BM_CalcMACDX)->Unit(benchmark::kMicrosecond);

void BM_ApplyDigitalFilter(benchmark::State& state) {
  std::vector<double> series;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        kes::ApplyDigitalFilter(Bars(), static_cast<int32_t>(state.range(0)), series));
  }
}
BENCHMARK(BM_ApplyDigitalFilter)->DenseRange(7, 10)->Unit(benchmark::kMicrosecond);

void BM_HighestHigh(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(kes::HighestHigh(Bars(), static_cast<int32_t>(kBars - 1), 0));
  }
}
BENCHMARK(BM_HighestHigh)->Unit(benchmark::kMicrosecond);

const bool registered = [] {
  for (const char* name :
       {"BM_CalcSMA/14", "BM_CalcSMA/200", "BM_CalcEMA", "BM_CalcMACD", "BM_AdaptiveAverage",
        "BM_CalcMACDX", "BM_ApplyDigitalFilter/7", "BM_ApplyDigitalFilter/8",
        "BM_ApplyDigitalFilter/9", "BM_ApplyDigitalFilter/10", "BM_HighestHigh"}) {
    kes::bench::CompareAfterRun({name, "the indicator over 100,000 bars"},
                                {"BM_OnePass", "one pass copying every close"});
  }
  return true;
}();

}  // namespace
