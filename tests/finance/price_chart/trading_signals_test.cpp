// The trading overlays' rules without a picture: trend, pane axis steps, signal filtering,
// the signal-line crossings with their points, the stroke colours and label stacking.
#include <gtest/gtest.h>

#include <vector>

#include "finance/price_chart/trading_signals.h"

namespace kes {
namespace {

TEST(TradingSignals, Trend) {
  struct TCase {
    const char* name;
    std::vector<double> osc;
    int32_t count, up, down, trend;
  };
  const TCase cases[] = {
      {"all above 0", {1, 2, 3, 4}, 100, 70, 70, 1},
      {"all above 0, 100 percent asked", {1, 2, 3, 4}, 100, 100, 70, 1},
      {"half, thresholds 70", {1, -1, 2, -2}, 100, 70, 70, 0},
      {"half, up threshold 50", {1, -1, 2, -2}, 100, 50, 70, 1},
      {"zeros count as down", {0, 0, 0, 1}, 100, 70, 70, -1},
      {"window of the first values only", {1, 1, -1, -1, -1, -1}, 1, 70, 70, 1},
      // A window beyond the oscillator counts the values that exist.
      {"window past the end", {-1, -2}, 500, 70, 70, -1},
      {"empty oscillator", {}, 100, 70, 70, 0},
      // The window's last value counts: 1 of 3 above 0 is a fall; without it, 1 of 2 a rise.
      {"the window's last value decides", {1, -1, -1, 5, 5}, 2, 50, 60, -1},
      {"the oscillator's last value decides", {1, -1, -1}, 500, 50, 60, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OscillatorTrend(c.osc, c.count, c.up, c.down), c.trend);
  }
}

TEST(TradingSignals, PaneAxisSteps) {
  struct TCase {
    double maxAbs;
    bool points;
    const char* format;
    double step;
  };
  const TCase cases[] = {
      {0.6, true, "%6.4f", 0.1},        // 60 points: step 10 points
      {0.02, true, "%6.4f", 0.005},     // 2: 0.5 points
      {0.0005, true, "%6.4f", 0.0001},  // 0.05: 0.01 points
      {0.00001, true, "%6.4f", 0.001},  // 0.001: below every row, 0.1 points
      {60, false, "%4.2f", 10},        {2, false, "%4.2f", 0.5},     {0.8, false, "%4.2f", 0.25},
      {0.01, false, "%4.2f", 0.0025},  {0.005, false, "%4.2f", 0.1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.maxAbs);
    const TPaneAxisSteps s = PaneAxisSteps(c.maxAbs, c.points);
    EXPECT_STREQ(s.Format, c.format);
    EXPECT_NEAR(s.Step, c.step, 1e-12);
  }
}

TEST(TradingSignals, Filter) {
  const std::vector<bool> defaults = {false, true, true, false, false, false, false};  // "0110000"
  const std::vector<bool> all(7, true);
  struct TCase {
    const char* name;
    int32_t code;
    const std::vector<bool>* flags;
    bool filter;
    int32_t trend, kept;
  };
  const TCase cases[] = {
      {"default flags keep 1", 1, &defaults, false, 0, 1},
      {"default flags keep 2", 2, &defaults, false, 0, 2},
      {"default flags drop 3", 3, &defaults, false, 0, 0},
      {"default flags drop 4", 4, &defaults, false, 0, 0},
      {"code 1 in a down trend", 1, &all, true, -1, 0},
      {"code 1 in an up trend", 1, &all, true, 1, 0},
      {"code 1 without trend", 1, &all, true, 0, 1},
      {"code 4 in a down trend", 4, &all, true, -1, 4},
      {"code 4 in an up trend", 4, &all, true, 1, 0},
      {"code 2 in an up trend", 2, &all, true, 1, 2},
      {"code 3 in a down trend", 3, &all, true, -1, 0},
      {"filter off", 1, &all, false, -1, 1},
      {"no signal", 0, &all, true, 1, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FilterSignal(c.code, *c.flags, c.filter, c.trend), c.kept);
  }
  EXPECT_EQ(FilterSignal(9, all, false, 0), 0) << "a code past the flags is off";
}

TEST(TradingSignals, SignalLineReversesAnImaginaryPosition) {
  // Newest first: the line rises through 0 at bar 4 (buy at 1.1000), falls through it at bar
  // 2 (sell at 1.1050: +50 points), rises again at bar 0 (buy at 1.1020: +30 points).
  const std::vector<double> line = {0.2, -0.1, -0.3, 0.4, 0.5, -0.2};
  const std::vector<double> opens = {1.1020, 1.1040, 1.1050, 1.1030, 1.1000, 1.0990};
  double entry = 0;
  int32_t profit = 0;
  std::vector<TCrossSignal> seen(line.size());
  for (size_t i = line.size(); i-- > 0;)
    seen[i] = SignalLineCross(line, i, opens[i], 10000, entry, profit);
  EXPECT_EQ(seen[5].Kind, 0) << "the oldest value has nothing older";
  EXPECT_EQ(seen[4].Kind, 1);
  EXPECT_EQ(seen[4].Out, 0);
  EXPECT_EQ(seen[4].Points, 0) << "nothing was open";
  EXPECT_EQ(seen[3].Kind, 0);
  EXPECT_EQ(seen[2].Kind, 4);
  EXPECT_EQ(seen[2].Out, 1);
  EXPECT_EQ(seen[2].Points, 50);
  EXPECT_EQ(seen[0].Kind, 1);
  EXPECT_EQ(seen[0].Points, 30);
  EXPECT_EQ(profit, 80);
  EXPECT_DOUBLE_EQ(entry, 1.1020);
  // The buy still open, valued at a newest close of 1.1000: -20 points.
  EXPECT_EQ(EntryResult(entry, 1.1000, 10000), -20);
  EXPECT_EQ(EntryResult(-1.1050, 1.1000, 10000), 50) << "a sell gains as the price falls";
  EXPECT_EQ(EntryResult(0, 1.1000, 10000), 0);
}

TEST(TradingSignals, StrokeColours) {
  struct TCase {
    int32_t system;
    double c, d;
    bool down;
  };
  const TCase cases[] = {
      {0, 1, 2, true},    {0, 2, 1, false}, {0, -2, -1, true}, {0, -1, -2, false},
      {0, -1, 1, true},   {3, 1, 2, true},  {3, 2, 1, false},  {3, -2, -1, true},
      {3, -1, -2, false}, {3, -1, 1, true}, {3, 1, -1, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.system) + " " + std::to_string(c.c) + " " + std::to_string(c.d));
    EXPECT_EQ(OscillatorStrokeDown(c.system, c.c, c.d), c.down);
  }
}

TEST(TradingSignals, StackLabels) {
  std::vector<int32_t> tops = {10, 15, 40, 41};
  StackLabels(tops, 12);
  EXPECT_EQ(tops, (std::vector<int32_t>{10, 23, 40, 53}));
}

TEST(TradingSignals, DemarkPoints) {
  // Bars from their highs and lows, newest first.
  const auto bars = [](const std::vector<double>& highs, const std::vector<double>& lows) {
    TPriceBarA b(highs.size());
    for (size_t i = 0; i < b.size(); ++i) {
      b[i].High = highs[i];
      b[i].Low = lows[i];
    }
    return b;
  };
  const std::vector<double> flat(7, 1.0);
  struct TCase {
    const char* name;
    TPriceBarA bars;
    int32_t newest, oldest, trend;
    TDemarkLine line;
  };
  const TCase cases[] = {
      // Swing highs at 2 (9) and 5 (10): the supply line falls from 5 to 2.
      {"supply", bars({5, 6, 9, 7, 8, 10, 8}, flat), 0, 6, -1, {5, 2, true}},
      {"no older swing high above", bars({5, 9, 6, 8, 7, 7, 7}, flat), 0, 6, -1, {}},
      {"no swing low for a rise", bars({5, 6, 9, 7, 8, 10, 8}, flat), 0, 6, 1, {}},
      // Swing lows at 2 (2) and 4 (1): the demand line rises from 4 to 2.
      {"demand", bars({9, 9, 9, 9, 9, 9, 9}, {5, 4, 2, 3, 1, 2, 3}), 0, 6, 1, {4, 2, false}},
      {"window leaves out the newer swing",
       bars({9, 9, 9, 9, 9, 9, 9}, {5, 4, 2, 3, 1, 2, 0}),
       3,
       6,
       1,
       {}},
      {"bar 0 and the oldest bar are no swing", bars({9, 8, 7, 6, 5, 4, 10}, flat), 0, 6, -1, {}},
      // No trend: the line whose newer point is more recent (the demand line's 1 here).
      {"no trend", bars({5, 6, 9, 7, 8, 10, 8}, {5, 1, 2, 3, 0, 3, 4}), 0, 6, 0, {4, 1, false}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TDemarkLine line = DemarkPoints(c.bars, c.newest, c.oldest, c.trend);
    EXPECT_EQ(line.Older, c.line.Older);
    EXPECT_EQ(line.Newer, c.line.Newer);
    if (c.line.Newer != 0) {
      EXPECT_EQ(line.Highs, c.line.Highs);
    }
  }
}

}  // namespace
}  // namespace kes
