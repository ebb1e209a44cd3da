// Shared by the benchmark programs: pairs of benchmarks, ours against the bare library calls
// it wraps, whose time ratio is printed after the run.
#pragma once

#include <string>

namespace kes::bench {

// After the run, prints "<ours> / <reference>" as a ratio of CPU time per iteration.
void CompareAfterRun(const std::string& ours, const std::string& reference);

}  // namespace kes::bench
