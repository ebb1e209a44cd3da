#include "finance/price_chart/trading_signals.h"

#include <algorithm>
#include <cmath>

#include "core/model/base/checked.h"
#include "finance/price_chart/bar_signals.h"

namespace kes {

int32_t OscillatorTrend(const std::vector<double>& oscillator, int32_t trendBarsCount,
                        int32_t upPercent, int32_t downPercent) {
  if (oscillator.empty() || trendBarsCount < 0) return 0;
  // Past the oscillator's end there is nothing to count.
  const size_t last = std::min(static_cast<size_t>(trendBarsCount), oscillator.size() - 1);
  int64_t above = 0, others = 0;
  for (size_t i = 0; i <= last; ++i) (oscillator[i] > 0 ? above : others) += 1;
  const double all = static_cast<double>(above + others);
  const double up = static_cast<double>(above) * 100 / all;
  const double down = static_cast<double>(others) * 100 / all;
  if (up >= upPercent) return 1;
  if (down >= downPercent) return -1;
  return 0;
}

TPaneAxisSteps PaneAxisSteps(double maxAbs, bool pointScale) {
  const double scale = pointScale ? 100 : 1;
  const double m = maxAbs * scale;
  static constexpr std::pair<double, double> kSteps[] = {
      {50, 10},     {3, 1},         {1.5, 0.5},   {0.75, 0.25},   {0.3, 0.1},
      {0.15, 0.05}, {0.075, 0.025}, {0.03, 0.01}, {0.015, 0.005}, {0.0075, 0.0025}};
  double step = 0.1;
  for (const auto& [above, s] : kSteps) {
    if (m > above) {
      step = s;
      break;
    }
  }
  return {pointScale ? "%6.4f" : "%4.2f", step / scale};
}

int32_t FilterSignal(int32_t code, const std::vector<bool>& enabled, bool trendFilter,
                     int32_t trend) {
  if (code <= 0) return code;
  if (static_cast<size_t>(code) >= enabled.size() || !enabled[static_cast<size_t>(code)]) return 0;
  if (trendFilter) {
    if (trend == -1 && SignalsAgainstDownTrend.Contains(code)) return 0;
    if (trend == 1 && SignalsAgainstUpTrend.Contains(code)) return 0;
  }
  return code;
}

int32_t EntryResult(double entry, double price, int32_t pointsPerUnit) {
  if (entry == 0) return 0;
  const double diff = entry > 0 ? price - entry : std::abs(entry) - price;
  return RoundChecked<int32_t>(diff * pointsPerUnit, "Signal result");
}

TCrossSignal SignalLineCross(const std::vector<double>& signalLine, size_t i, double open,
                             int32_t pointsPerUnit, double& entry, int32_t& profit) {
  TCrossSignal s;
  if (i + 1 >= signalLine.size()) return s;
  const double now = signalLine[i], before = signalLine[i + 1];
  if (before > 0 && now < 0) {
    s.Kind = sgDownValley;
    s.Out = 1;
  } else if (before < 0 && now > 0) {
    s.Kind = sgTop;
    s.Out = 0;
  } else {
    return s;
  }
  s.Points = EntryResult(entry, open, pointsPerUnit);
  profit += s.Points;
  entry = s.Out == 1 ? -open : open;
  return s;
}

bool OscillatorStrokeDown(int32_t tradingSystem, double c, double d) {
  if (tradingSystem == 3) {
    return (c > 0 && d > 0 && c < d) || (c < 0 && d < 0 && d > c) || (d > 0 && c < 0);
  }
  return (c > 0 && std::abs(c) < std::abs(d)) || (c < 0 && std::abs(c) > std::abs(d)) ||
         (d > 0 && c < 0);
}

namespace {

// The most recent swing point of bars newest .. oldest and the nearest older one beyond it
// (higher for highs, lower for lows); {0, 0} without both.
TDemarkLine SwingPair(const TPriceBarA& bars, int32_t newest, int32_t oldest, bool highs) {
  const auto price = [&](int32_t j) {
    return highs ? bars[static_cast<size_t>(j)].High : -bars[static_cast<size_t>(j)].Low;
  };
  const int32_t last = static_cast<int32_t>(bars.size()) - 2;
  const auto swing = [&](int32_t j) { return price(j) > price(j - 1) && price(j) > price(j + 1); };
  int32_t newer = -1;
  for (int32_t j = std::max(newest, 1); j <= std::min(oldest, last); ++j) {
    if (!swing(j)) continue;
    if (newer < 0) {
      newer = j;
    } else if (price(j) > price(newer)) {
      return {j, newer, highs};
    }
  }
  return {};
}

}  // namespace

TDemarkLine DemarkPoints(const TPriceBarA& bars, int32_t newest, int32_t oldest, int32_t trend) {
  const TDemarkLine supply = SwingPair(bars, newest, oldest, true);
  const TDemarkLine demand = SwingPair(bars, newest, oldest, false);
  if (trend < 0) return supply;
  if (trend > 0) return demand;
  if (supply.Newer == 0) return demand;
  if (demand.Newer == 0) return supply;
  return demand.Newer < supply.Newer ? demand : supply;
}

void StackLabels(std::vector<int32_t>& tops, int32_t height) {
  for (size_t k = 1; k < tops.size(); ++k) {
    const int32_t below = tops[k - 1] + height;  // the bottom of the label before
    if (tops[k] < below) tops[k] = below + 1;
  }
}

}  // namespace kes
