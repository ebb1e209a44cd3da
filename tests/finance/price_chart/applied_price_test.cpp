// Applied prices, price series and the price check, against hand-worked values.
#include "finance/price_chart/applied_price.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "finance/price_chart/moving_averages.h"
#include "tests/finance/price_chart/bar_fixtures.h"

namespace kes {
namespace {

TPriceBar Bar(double open, double high, double low, double close) {
  TPriceBar b;
  b.Open = open;
  b.High = high;
  b.Low = low;
  b.Close = close;
  return b;
}

TEST(AppliedPrice, EveryCode) {
  const TPriceBar bar = Bar(3, 6, 2, 4);
  struct Case {
    const char* name;
    uint8_t code;
    double expected;
  };
  const Case cases[] = {
      {"0 close", 0, 4},  {"1 open", 1, 3},      {"2 high", 2, 6},           {"3 low", 3, 2},
      {"4 median", 4, 4}, {"5 typical", 5, 4},   {"6 weighted close", 6, 4}, {"7 close", 7, 4},
      {"9 close", 9, 4},  {"255 close", 255, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AppliedPrice(bar, c.code), c.expected);
    EXPECT_EQ(BarPrice(bar, c.code), c.expected);
  }
  // A bar where the averages differ from each other and from the close.
  const TPriceBar skew = Bar(1, 10, 1, 7);
  EXPECT_DOUBLE_EQ(AppliedPrice(skew, 4), 5.5);
  EXPECT_DOUBLE_EQ(AppliedPrice(skew, 5), 6);
  EXPECT_DOUBLE_EQ(AppliedPrice(skew, 6), 6.25);
}

TEST(PriceSeries, PeriodZeroOrOneGivesThePricesByItsOwnCodes) {
  const TPriceBarA bars = {Bar(3, 6, 2, 4), Bar(5, 9, 1, 8)};
  struct Case {
    const char* name;
    int32_t period;
    uint8_t code;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"close", 1, 0, {4, 8}}, {"open", 1, 1, {3, 5}},         {"high", 1, 2, {6, 9}},
      {"low", 0, 3, {2, 1}},   {"code 4 zeros", 1, 4, {0, 0}}, {"code 5 zeros", 0, 5, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> s;
    EXPECT_EQ(PriceSeries(bars, c.period, 0, c.code, s), "");
    EXPECT_EQ(s, c.expected);
  }
}

TEST(PriceSeries, LongerPeriodsAverageTheClosesByMethod) {
  const TPriceBarA bars = test::RandomWalk(40);
  std::vector<double> s, expected;
  EXPECT_EQ(PriceSeries(bars, 5, 1, 2, s), "");  // exponential; the code is not used
  EXPECT_EQ(CalcEMA(bars, 5, expected), "");
  EXPECT_EQ(s, expected);
  EXPECT_EQ(PriceSeries(bars, 5, 0, 2, s), "");  // any other method: simple, of the closes
  EXPECT_EQ(CalcSMA(bars, 5, 0, expected), "");
  EXPECT_EQ(s, expected);
  EXPECT_EQ(PriceSeries(bars, 5, 7, 2, s), "");
  EXPECT_EQ(s, expected);
}

TEST(PriceSeries, PeriodOutsideAByte) {
  const TPriceBarA bars = test::RandomWalk(300);
  for (int32_t period : {256, -1, 100000}) {
    SCOPED_TRACE(period);
    std::vector<double> s{1.0};
    const std::string err = PriceSeries(bars, period, 1, 0, s);
    EXPECT_EQ(err,
              "PriceSeries(): the period " + std::to_string(period) + " is outside 0..255\r\n");
    EXPECT_TRUE(s.empty());
  }
  std::vector<double> s;
  EXPECT_EQ(PriceSeries(bars, 255, 1, 0, s), "");
  EXPECT_EQ(s.size(), bars.size());
}

TEST(CheckPrices, NamesTheFirstBadBarAndField) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    TPriceBarA bars;
    unsigned fields;
    std::string expected;
  };
  const Case cases[] = {
      {"all good, zero allowed",
       {Bar(0, 2, 0, 1), Bar(1, 1, 1, 1)},
       pfOpen | pfHigh | pfLow | pfClose,
       ""},
      {"NaN close",
       {Bar(1, 1, 1, 1), Bar(1, 1, 1, kNaN)},
       pfClose,
       "R(): bar 1 has the close nan; prices are numbers of 0 or more\r\n"},
      {"negative low",
       {Bar(1, 1, -0.5, 1)},
       pfLow | pfClose,
       "R(): bar 0 has the low -0.5; prices are numbers of 0 or more\r\n"},
      {"infinite high",
       {Bar(1, kInf, 1, 1)},
       pfHigh,
       "R(): bar 0 has the high inf; prices are numbers of 0 or more\r\n"},
      {"a field not read is not checked", {Bar(kNaN, -1, -1, 1)}, pfClose, ""},
      {"the first bad bar",
       {Bar(1, 1, 1, 1), Bar(-1, 1, 1, 1), Bar(1, 1, 1, -2)},
       pfOpen | pfClose,
       "R(): bar 1 has the open -1; prices are numbers of 0 or more\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckPrices(c.bars, c.fields, "R"), c.expected);
  }
}

TEST(CheckPrices, IndicatorsRefuseBadPricesTheyRead) {
  TPriceBarA bars = test::RandomWalk(50);
  bars[7].Close = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> s;
  EXPECT_EQ(CalcEMA(bars, 5, s),
            "CalcEMA(): bar 7 has the close nan; prices are numbers of 0 or more\r\n");
  EXPECT_TRUE(s.empty());
  EXPECT_NE(PriceSeries(bars, 1, 0, 0, s), "");
  EXPECT_TRUE(s.empty());
  // The highs are good: a series of highs is computed.
  EXPECT_EQ(PriceSeries(bars, 1, 0, 2, s), "");
  EXPECT_EQ(s.size(), bars.size());
}

}  // namespace
}  // namespace kes
