// The highest and the lowest value over a window of a series or of bars.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "finance/price_chart/price_bar.h"

namespace kes {

struct TExtreme {
  double Value = 0;
  int32_t Index = 0;  // position in the series or the bar array
};

// The largest (smallest) of series[start .. start + N], N + 1 positions; the earliest wins
// ties. Empty when no position beats the start value -9999999 (9999999), for example when
// N < 0. The caller keeps the window within the series: a window that leaves it raises
// RangeError, nothing outside is read.
std::optional<TExtreme> ValuesMax(std::span<const double> series, int32_t n, int32_t start);
std::optional<TExtreme> ValuesMin(std::span<const double> series, int32_t n, int32_t start);

// The highest High (lowest Low) of bars start .. start + N; positions outside the bars are
// skipped, the earliest wins ties. Empty when no position qualifies.
std::optional<TExtreme> HighestHigh(const TPriceBarA& bars, int32_t n, int32_t start);
std::optional<TExtreme> LowestLow(const TPriceBarA& bars, int32_t n, int32_t start);

}  // namespace kes
