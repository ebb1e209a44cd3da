// Main of the benchmark programs: the same environment as the tests (ephemeris files of the
// base folder, no SE_EPHE_PATH), then the run, then the ratios of the compared pairs.
#include "bench/bench_main.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "numeron.h"

namespace kes::bench {
namespace {

std::vector<std::pair<std::string, std::string>>& Pairs() {
  static std::vector<std::pair<std::string, std::string>> pairs;
  return pairs;
}

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        cpuPerIteration_[run.benchmark_name()] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  const std::map<std::string, double>& Times() const { return cpuPerIteration_; }

 private:
  std::map<std::string, double> cpuPerIteration_;
};

}  // namespace

void CompareAfterRun(const std::string& ours, const std::string& reference) {
  Pairs().emplace_back(ours, reference);
}

}  // namespace kes::bench

int main(int argc, char** argv) {
  unsetenv("SE_EPHE_PATH");
  TShortString err;
  SetEphePath(&err, KES_BASE_DIR "/EPH");
  benchmark::Initialize(&argc, argv);
  kes::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& times = reporter.Times();
  for (const auto& [ours, reference] : kes::bench::Pairs()) {
    const auto a = times.find(ours), b = times.find(reference);
    if (a == times.end() || b == times.end() || b->second <= 0) continue;
    std::printf("ratio %s / %s = %.3f\n", ours.c_str(), reference.c_str(), a->second / b->second);
  }
  benchmark::Shutdown();
  return 0;
}
