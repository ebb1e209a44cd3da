#include "finance/price_chart/moving_averages.h"

#include <algorithm>

#include "finance/price_chart/applied_price.h"

namespace kes {
namespace {

std::string CheckPeriod(int32_t n, const char* routine) {
  if (n >= 1) return {};
  return std::string(routine) + "(): the period " + std::to_string(n) + " is below 1\r\n";
}

// The running sum of CalcSMA; false when a price it read is bad. The prices are checked as
// they are read, so good bars take one pass.
template <uint8_t Code>
bool RunningMeans(const TPriceBarA& bars, size_t period, std::vector<double>& series) {
  const size_t count = bars.size();
  const double n = static_cast<double>(period);
  series.resize(count - period + 1);
  bool bad = false;
  double sum = 0;
  for (size_t i = count - 1; i > count - period; --i) sum += CheckedPrice<Code>(bars[i], bad);
  for (size_t i = count - period + 1; i-- > 0;) {
    sum += CheckedPrice<Code>(bars[i], bad);
    series[i] = sum / n;
    sum -= AppliedPrice(bars[i + period - 1], Code);
  }
  return !bad;
}

// One exponential step, or the close itself for a period of 0 or 1 (PriceSeries' choice for
// CalcMACD).
struct TEmaStep {
  explicit TEmaStep(int32_t n) : Average(n > 1), K(2.0 / (static_cast<double>(n) + 1)) {}
  double Next(double close, double previous) const {
    return Average ? K * close + (1 - K) * previous : close;
  }
  bool Average;
  double K;
};

}  // namespace

std::string CalcSMA(const TPriceBarA& bars, int32_t n, uint8_t code, std::vector<double>& series) {
  series.clear();
  if (std::string err = CheckPeriod(n, "CalcSMA"); !err.empty()) return err;
  const size_t count = bars.size(), period = static_cast<size_t>(n);
  if (count <= period) {
    return "CalcSMA(): the period " + std::to_string(n) + " needs more than " + std::to_string(n) +
           " bars; there are " + std::to_string(count) + "\r\n";
  }
  const bool good = WithPriceCode(
      code, [&](auto c) { return RunningMeans<decltype(c)::value>(bars, period, series); });
  if (good) return {};
  series.clear();
  return CheckPrices(bars, AppliedPriceFields(code), "CalcSMA");
}

std::string CalcEMA(const TPriceBarA& bars, int32_t n, std::vector<double>& series) {
  series.clear();
  if (std::string err = CheckPeriod(n, "CalcEMA"); !err.empty()) return err;
  if (bars.empty()) return {};
  const double k = 2.0 / (static_cast<double>(n) + 1);
  const size_t count = bars.size();
  series.resize(count);
  bool bad = false;
  double e = CheckedPrice<0>(bars[count - 1], bad);
  series[count - 1] = e;
  for (size_t i = count - 1; i-- > 0;) {
    e = k * CheckedPrice<0>(bars[i], bad) + (1 - k) * e;
    series[i] = e;
  }
  if (!bad) return {};
  series.clear();
  return CheckPrices(bars, pfClose, "CalcEMA");
}

// PriceSeries(fast, 1, 0) - PriceSeries(slow, 1, 0), both averages run in one pass.
std::string CalcMACD(const TPriceBarA& bars, int32_t fast, int32_t slow, double& min, double& max,
                     int32_t count, std::vector<double>& series) {
  min = kRangeMinStart;
  max = kRangeMaxStart;
  series.clear();
  if (std::string err = CheckBytePeriod(fast, "CalcMACD"); !err.empty()) return err;
  if (std::string err = CheckBytePeriod(slow, "CalcMACD"); !err.empty()) return err;
  if (bars.empty()) return {};
  const TEmaStep f(fast), s(slow);
  const size_t size = bars.size();
  series.resize(size);
  bool bad = false;
  double ef = CheckedPrice<0>(bars[size - 1], bad), es = ef;
  series[size - 1] = 0;
  for (size_t i = size - 1; i-- > 0;) {
    const double close = CheckedPrice<0>(bars[i], bad);
    ef = f.Next(close, ef);
    es = s.Next(close, es);
    series[i] = ef - es;
  }
  if (bad) {
    series.clear();
    return CheckPrices(bars, pfClose, "CalcMACD");
  }
  // Elements 0 .. count; a negative count leaves the start values.
  const size_t last = count < 0 ? 0 : std::min(size, static_cast<size_t>(count) + 1);
  for (size_t i = 0; i < last; ++i) {
    min = std::min(min, series[i]);
    max = std::max(max, series[i]);
  }
  return {};
}

}  // namespace kes
