// Highest and lowest values over windows of a series and of bars.
#include "finance/price_chart/window_extremes.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"
#include "tests/finance/price_chart/bar_fixtures.h"

namespace kes {
namespace {

struct Expect {
  bool found;
  double value;
  int32_t index;
};

void ExpectExtreme(const std::optional<TExtreme>& got, const Expect& e) {
  ASSERT_EQ(got.has_value(), e.found);
  if (!e.found) return;
  EXPECT_EQ(got->Value, e.value);
  EXPECT_EQ(got->Index, e.index);
}

TEST(ValuesMaxMin, Windows) {
  const std::vector<double> series = {3, 9, 1, 9, 1, -2, 5};
  struct Case {
    const char* name;
    int32_t n, start;
    Expect max, min;
  };
  const Case cases[] = {
      {"whole series, earliest of ties wins", 6, 0, {true, 9, 1}, {true, -2, 5}},
      {"N + 1 positions", 2, 0, {true, 9, 1}, {true, 1, 2}},
      {"N 0: one position", 0, 4, {true, 1, 4}, {true, 1, 4}},
      {"ending on the last element", 1, 5, {true, 5, 6}, {true, -2, 5}},
      {"N below 0: no position", -1, 3, {false, 0, 0}, {false, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectExtreme(ValuesMax(series, c.n, c.start), c.max);
    ExpectExtreme(ValuesMin(series, c.n, c.start), c.min);
  }
}

TEST(ValuesMaxMin, NothingBeatsTheStartValues) {
  const std::vector<double> low = {-9999999.0, -1e9};
  EXPECT_FALSE(ValuesMax(low, 1, 0).has_value());
  const std::vector<double> high = {9999999.0, 1e9};
  EXPECT_FALSE(ValuesMin(high, 1, 0).has_value());
}

TEST(ValuesMaxMin, WindowOutsideTheSeriesIsRefused) {
  const std::vector<double> series = {1, 2, 3};
  struct Case {
    const char* name;
    int32_t n, start;
  };
  const Case cases[] = {
      {"past the end", 3, 0},    {"before the start", 1, -1}, {"start beyond", 0, 3},
      {"huge N", 2147483647, 1}, {"empty series", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::span<const double> s =
        std::string(c.name) == "empty series" ? std::span<const double>() : series;
    EXPECT_THROW(ValuesMax(s, c.n, c.start), RangeError);
    EXPECT_THROW(ValuesMin(s, c.n, c.start), RangeError);
  }
}

TEST(HighestHighLowestLow, PositionsOutsideTheBarsAreSkipped) {
  TPriceBarA bars(5);
  const double highs[] = {4, 8, 8, 2, 6}, lows[] = {3, 1, 5, 1, 0.5};
  for (size_t i = 0; i < 5; ++i) {
    bars[i].High = highs[i];
    bars[i].Low = lows[i];
  }
  struct Case {
    const char* name;
    int32_t n, start;
    Expect high, low;
  };
  const Case cases[] = {
      {"all bars, earliest of ties wins", 4, 0, {true, 8, 1}, {true, 0.5, 4}},
      {"window before the first bar", 3, -2, {true, 8, 1}, {true, 1, 1}},
      {"window past the last bar", 10, 3, {true, 6, 4}, {true, 0.5, 4}},
      {"window wholly outside", 2, 5, {false, 0, 0}, {false, 0, 0}},
      {"window wholly before", 1, -5, {false, 0, 0}, {false, 0, 0}},
      {"single position", 0, 3, {true, 2, 3}, {true, 1, 3}},
      {"huge window", 2147483647, -1000, {true, 8, 1}, {true, 0.5, 4}},
      {"the largest N from the lowest start ends at -1",
       2147483647,
       -2147483647 - 1,
       {false, 0, 0},
       {false, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectExtreme(HighestHigh(bars, c.n, c.start), c.high);
    ExpectExtreme(LowestLow(bars, c.n, c.start), c.low);
  }
}

TEST(HighestHighLowestLow, SingleBarAndLongSeries) {
  TPriceBarA one(1);
  one[0].High = 7;
  one[0].Low = 7;
  ExpectExtreme(HighestHigh(one, 100, 0), {true, 7, 0});
  ExpectExtreme(LowestLow(one, 0, 0), {true, 7, 0});

  const TPriceBarA bars = test::RandomWalk(5000, 29);
  for (auto [n, start] : {std::pair{99, 0}, std::pair{999, 2500}, std::pair{4999, 0}}) {
    SCOPED_TRACE(start);
    double hi = -1e300, lo = 1e300;
    int32_t hiAt = -1, loAt = -1;
    for (int32_t j = start; j <= start + n; ++j) {
      if (bars[j].High > hi) hi = bars[j].High, hiAt = j;
      if (bars[j].Low < lo) lo = bars[j].Low, loAt = j;
    }
    ExpectExtreme(HighestHigh(bars, n, start), {true, hi, hiAt});
    ExpectExtreme(LowestLow(bars, n, start), {true, lo, loAt});
  }
}

}  // namespace
}  // namespace kes
