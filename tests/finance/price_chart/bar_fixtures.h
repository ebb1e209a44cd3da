// Bar arrays for the indicator tests and benchmarks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "finance/price_chart/price_bar.h"

namespace kes::test {

// Bars whose open, high, low and close are all the given close, newest first as given.
inline TPriceBarA BarsNewestFirst(std::initializer_list<double> closes) {
  TPriceBarA bars;
  for (double c : closes) {
    TPriceBar b;
    b.Open = b.High = b.Low = b.Close = c;
    bars.push_back(b);
  }
  return bars;
}

// The same from closes listed oldest first, as one reads a chart.
inline TPriceBarA BarsOldestFirst(std::initializer_list<double> closes) {
  TPriceBarA bars = BarsNewestFirst(closes);
  std::reverse(bars.begin(), bars.end());
  return bars;
}

// Closes of the bars, newest first.
inline std::vector<double> Closes(const TPriceBarA& bars) {
  std::vector<double> c;
  for (const TPriceBar& b : bars) c.push_back(b.Close);
  return c;
}

// A reproducible random walk of hourly bars around 100, newest first: each bar opens at the
// previous close, moves by up to 1 % and has wicks of up to 0.5 %.
inline TPriceBarA RandomWalk(size_t count, uint64_t seed = 1) {
  uint64_t state = seed;
  const auto next = [&state] {  // splitmix64, uniform in [0, 1)
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
  };
  TPriceBarA bars(count);
  double close = 100;
  for (size_t n = 0; n < count; ++n) {
    TPriceBar& b = bars[count - 1 - n];  // n counts from the oldest
    b.Time = 45292 + static_cast<double>(n) / 24;
    b.Open = close;
    close *= 1 + (next() - 0.5) * 0.02;
    b.Close = close;
    b.High = std::max(b.Open, b.Close) * (1 + next() * 0.005);
    b.Low = std::min(b.Open, b.Close) * (1 - next() * 0.005);
    b.Volume = 1000 * next();
  }
  return bars;
}

}  // namespace kes::test
