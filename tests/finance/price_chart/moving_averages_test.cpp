// Simple and exponential averages and the MACD, against hand-worked series and, for long
// series, against the averages written out as explicit weighted sums.
#include "finance/price_chart/moving_averages.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "finance/price_chart/applied_price.h"
#include "tests/finance/price_chart/bar_fixtures.h"

namespace kes {
namespace {

using test::BarsNewestFirst;
using test::BarsOldestFirst;

constexpr double kHand = 1e-12;      // hand-worked values
constexpr double kRelative = 1e-10;  // long series, relative to the price

// The exponential average as the weighted sum of all older closes: close i + j weighs
// k (1 - k)^j and the oldest close, which seeds the average, (1 - k)^(L - 1 - i).
std::vector<double> EmaByWeights(const std::vector<double>& closes, int n) {
  const size_t count = closes.size();
  const double k = 2.0 / (n + 1);
  std::vector<double> out(count);
  for (size_t i = 0; i < count; ++i) {
    double sum = 0, weight = 1;  // weight = (1 - k)^j
    for (size_t j = 0; i + j < count - 1; ++j) {
      sum += k * weight * closes[i + j];
      weight *= 1 - k;
    }
    out[i] = sum + weight * closes[count - 1];
  }
  return out;
}

// The mean of each full window of n prices, summed afresh.
std::vector<double> SmaByWindows(const TPriceBarA& bars, int n, uint8_t code) {
  std::vector<double> out;
  for (size_t i = 0; i + n <= bars.size(); ++i) {
    double sum = 0;
    for (int j = 0; j < n; ++j) sum += AppliedPrice(bars[i + j], code);
    out.push_back(sum / n);
  }
  return out;
}

void ExpectNearSeries(const std::vector<double>& actual, const std::vector<double>& expected,
                      double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    ASSERT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
  }
}

TEST(CalcEMA, HandWorked) {
  struct Case {
    const char* name;
    TPriceBarA bars;
    int32_t n;
    std::vector<double> expected;  // newest first
  };
  const Case cases[] = {
      {"rising 1 2 3, n 3", BarsOldestFirst({1, 2, 3}), 3, {2.25, 1.5, 1}},
      {"a single bar gives its close", BarsOldestFirst({7}), 3, {7}},
      {"period 1 gives the closes", BarsOldestFirst({4, 1, 9}), 1, {9, 1, 4}},
      {"flat", BarsOldestFirst({5, 5, 5, 5}), 10, {5, 5, 5, 5}},
      // k = 0.5: a gap up from 10 to 30 is met halfway, then three quarters.
      {"gap up", BarsOldestFirst({10, 10, 30, 30}), 3, {25, 20, 10, 10}},
      {"period beyond the bars", BarsOldestFirst({2, 4}), 9, {2.4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> s;
    EXPECT_EQ(CalcEMA(c.bars, c.n, s), "");
    ExpectNearSeries(s, c.expected, kHand);
  }
}

TEST(CalcEMA, LongSeriesAgainstTheWeightedSums) {
  const TPriceBarA bars = test::RandomWalk(1500, 7);
  for (int n : {2, 12, 26, 200}) {
    SCOPED_TRACE(n);
    std::vector<double> s;
    EXPECT_EQ(CalcEMA(bars, n, s), "");
    ExpectNearSeries(s, EmaByWeights(test::Closes(bars), n), kRelative * 100);
    // The oldest bars, where the seed still weighs most.
    EXPECT_EQ(s.back(), bars.back().Close);
  }
}

TEST(CalcEMA, PeriodBelowOne) {
  for (int32_t n : {0, -3}) {
    std::vector<double> s{1.0};
    EXPECT_EQ(CalcEMA(test::RandomWalk(10), n, s),
              "CalcEMA(): the period " + std::to_string(n) + " is below 1\r\n");
    EXPECT_TRUE(s.empty());
  }
}

TEST(CalcSMA, HandWorked) {
  struct Case {
    const char* name;
    TPriceBarA bars;
    int32_t n;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"3 2 1 newest first, n 2", BarsNewestFirst({3, 2, 1}), 2, {2.5, 1.5}},
      {"period 1 gives the closes", BarsNewestFirst({3, 2, 1}), 1, {3, 2, 1}},
      {"one window over all but one bar", BarsNewestFirst({6, 3, 0, 9}), 3, {3, 4}},
      {"flat", BarsNewestFirst({2, 2, 2, 2, 2}), 4, {2, 2}},
      {"gap down", BarsNewestFirst({10, 10, 40, 40, 40}), 2, {10, 25, 40, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> s;
    EXPECT_EQ(CalcSMA(c.bars, c.n, 0, s), "");
    ExpectNearSeries(s, c.expected, kHand);
  }
}

TEST(CalcSMA, LongSeriesAgainstFreshWindowSums) {
  const TPriceBarA bars = test::RandomWalk(3000, 11);
  for (uint8_t code : {0, 2, 5, 6}) {
    for (int n : {2, 14, 200}) {
      SCOPED_TRACE(std::to_string(code) + " / " + std::to_string(n));
      std::vector<double> s;
      EXPECT_EQ(CalcSMA(bars, n, code, s), "");
      ExpectNearSeries(s, SmaByWindows(bars, n, code), kRelative * 100);
    }
  }
}

TEST(CalcSMA, TooFewBarsOrNoPeriod) {
  struct Case {
    const char* name;
    size_t bars;
    int32_t n;
    std::string expected;
  };
  const Case cases[] = {
      {"as many bars as the period", 5, 5,
       "CalcSMA(): the period 5 needs more than 5 bars; there are 5\r\n"},
      {"fewer bars", 1, 20, "CalcSMA(): the period 20 needs more than 20 bars; there are 1\r\n"},
      {"period 0", 5, 0, "CalcSMA(): the period 0 is below 1\r\n"},
      {"negative period", 5, -2, "CalcSMA(): the period -2 is below 1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> s{1.0};
    EXPECT_EQ(CalcSMA(test::RandomWalk(c.bars), c.n, 0, s), c.expected);
    EXPECT_TRUE(s.empty());
  }
  std::vector<double> s;
  EXPECT_EQ(CalcSMA(test::RandomWalk(6), 5, 0, s), "");
  EXPECT_EQ(s.size(), 2u);
}

// Closes 1, 2, 3, 4 from the oldest: the fast average (n 2, k 2/3) is 1, 5/3, 23/9, 95/27;
// the slow one (n 3, k 1/2) is 1, 1.5, 2.25, 3.125.
TEST(CalcMACD, HandWorkedWithItsRange) {
  const TPriceBarA bars = BarsOldestFirst({1, 2, 3, 4});
  const std::vector<double> expected = {95.0 / 27 - 3.125, 23.0 / 9 - 2.25, 5.0 / 3 - 1.5, 0};
  struct Case {
    const char* name;
    int32_t count;
    double min, max;
  };
  const Case cases[] = {
      {"count 0: element 0 alone", 0, expected[0], expected[0]},
      {"count 1: elements 0 and 1", 1, expected[1], expected[0]},
      {"count 3: all four", 3, 0, expected[0]},
      {"count beyond the series", 100, 0, expected[0]},
      {"count -1 keeps the start values", -1, kRangeMinStart, kRangeMaxStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> s;
    double min = 0, max = 0;
    EXPECT_EQ(CalcMACD(bars, 2, 3, min, max, c.count, s), "");
    ExpectNearSeries(s, expected, kHand);
    EXPECT_NEAR(min, c.min, kHand);
    EXPECT_NEAR(max, c.max, kHand);
  }
}

TEST(CalcMACD, LongSeriesAndShortPeriods) {
  const TPriceBarA bars = test::RandomWalk(1000, 3);
  const std::vector<double> closes = test::Closes(bars);
  struct Case {
    const char* name;
    int32_t fast, slow;
  };
  // Periods 0 and 1 take the closes themselves.
  const Case cases[] = {
      {"12 26", 12, 26}, {"5 13", 5, 13}, {"1 9", 1, 9}, {"0 4", 0, 4}, {"255 2", 255, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> f = c.fast > 1 ? EmaByWeights(closes, c.fast) : closes;
    const std::vector<double> sl = c.slow > 1 ? EmaByWeights(closes, c.slow) : closes;
    std::vector<double> expected(closes.size());
    double lo = 1e300, hi = -1e300;
    for (size_t i = 0; i < closes.size(); ++i) {
      expected[i] = f[i] - sl[i];
      if (i <= 99) lo = std::min(lo, expected[i]), hi = std::max(hi, expected[i]);
    }
    std::vector<double> s;
    double min = 0, max = 0;
    EXPECT_EQ(CalcMACD(bars, c.fast, c.slow, min, max, 99, s), "");
    ExpectNearSeries(s, expected, kRelative * 100);
    EXPECT_NEAR(min, lo, kRelative * 100);
    EXPECT_NEAR(max, hi, kRelative * 100);
  }
}

TEST(CalcMACD, PeriodOutsideAByte) {
  const TPriceBarA bars = test::RandomWalk(300);
  for (auto [fast, slow] : {std::pair{256, 26}, std::pair{12, 256}, std::pair{-1, 26}}) {
    std::vector<double> s{1.0};
    double min = 0, max = 0;
    const std::string err = CalcMACD(bars, fast, slow, min, max, 10, s);
    EXPECT_EQ(err, "CalcMACD(): the period " + std::to_string(fast == 12 ? slow : fast) +
                       " is outside 0..255\r\n");
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(min, kRangeMinStart);
    EXPECT_EQ(max, kRangeMaxStart);
  }
}

}  // namespace
}  // namespace kes
