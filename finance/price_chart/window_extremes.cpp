#include "finance/price_chart/window_extremes.h"

#include <algorithm>
#include <string>

#include "core/model/base/errors.h"

namespace kes {
namespace {

constexpr double kHighStart = -9999999.0;
constexpr double kLowStart = 9999999.0;

// The first and the last position of the window start .. start + n, in 64 bits.
struct TWindow {
  int64_t First;
  int64_t Last;
};

TWindow WindowOf(int32_t n, int32_t start) {
  return {start, static_cast<int64_t>(start) + n};
}

void CheckWithin(const TWindow& w, size_t size, const char* routine) {
  if (w.Last < w.First) return;  // no position: nothing is read
  if (w.First < 0 || w.Last >= static_cast<int64_t>(size)) {
    throw RangeError(std::string(routine) + ": the window " + std::to_string(w.First) + ".." +
                     std::to_string(w.Last) + " is outside a series of " + std::to_string(size));
  }
}

// Strict comparisons: the earliest extreme wins ties.
template <class Better, class ValueAt>
std::optional<TExtreme> Extreme(int64_t first, int64_t last, double startValue, Better better,
                                ValueAt value) {
  double best = startValue;
  int64_t index = -1;
  for (int64_t j = first; j <= last; ++j) {
    const double v = value(j);
    if (better(v, best)) {
      best = v;
      index = j;
    }
  }
  if (index < 0) return std::nullopt;
  return TExtreme{best, static_cast<int32_t>(index)};
}

constexpr auto kGreater = [](double a, double b) { return a > b; };
constexpr auto kLess = [](double a, double b) { return a < b; };

std::optional<TExtreme> SeriesExtreme(std::span<const double> series, int32_t n, int32_t start,
                                      bool highest, const char* routine) {
  const TWindow w = WindowOf(n, start);
  CheckWithin(w, series.size(), routine);
  const auto at = [&](int64_t j) { return series[static_cast<size_t>(j)]; };
  return highest ? Extreme(w.First, w.Last, kHighStart, kGreater, at)
                 : Extreme(w.First, w.Last, kLowStart, kLess, at);
}

// The window cut to the bars: the skipped positions cannot win.
TWindow CutToBars(int32_t n, int32_t start, size_t size) {
  const TWindow w = WindowOf(n, start);
  return {std::max<int64_t>(w.First, 0), std::min<int64_t>(w.Last, static_cast<int64_t>(size) - 1)};
}

}  // namespace

std::optional<TExtreme> ValuesMax(std::span<const double> series, int32_t n, int32_t start) {
  return SeriesExtreme(series, n, start, true, "ValuesMax");
}

std::optional<TExtreme> ValuesMin(std::span<const double> series, int32_t n, int32_t start) {
  return SeriesExtreme(series, n, start, false, "ValuesMin");
}

std::optional<TExtreme> HighestHigh(const TPriceBarA& bars, int32_t n, int32_t start) {
  const TWindow w = CutToBars(n, start, bars.size());
  return Extreme(w.First, w.Last, kHighStart, kGreater,
                 [&](int64_t j) { return bars[static_cast<size_t>(j)].High; });
}

std::optional<TExtreme> LowestLow(const TPriceBarA& bars, int32_t n, int32_t start) {
  const TWindow w = CutToBars(n, start, bars.size());
  return Extreme(w.First, w.Last, kLowStart, kLess,
                 [&](int64_t j) { return bars[static_cast<size_t>(j)].Low; });
}

}  // namespace kes
