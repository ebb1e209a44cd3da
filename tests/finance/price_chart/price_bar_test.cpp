// Price bars: bar times decode to the minute they were stamped with, and an empty bar array is
// valid input to every indicator.
#include "finance/price_chart/price_bar.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "core/astro/time/date_text.h"
#include "core/astro/time/date_time.h"
#include "finance/price_chart/adaptive_average.h"
#include "finance/price_chart/applied_price.h"
#include "finance/price_chart/digital_filter.h"
#include "finance/price_chart/moving_averages.h"
#include "finance/price_chart/window_extremes.h"

namespace kes {
namespace {

// A bar's time comes from Unix seconds; the stamp of every minute of a day decodes to that
// minute. Decoding by flooring seconds fails on about half of them: 01:00 of 1 January 2024
// is 45292.041666666664 days.
TEST(PriceBar, MinuteStampsDecodeToTheirMinute) {
  constexpr int64_t kDayStart = 1704067200;  // 2024-01-01 00:00 UTC
  EXPECT_EQ(FormatDateTimeYMD("%.4d%.2d%.2d%.2d%.2d%.2d", UnixToDateTime(kDayStart + 3600)),
            "20240101010000");
  for (int minute = 0; minute < 1440; ++minute) {
    const double time = UnixToDateTime(kDayStart + 60 * int64_t{minute});
    char expected[32];
    std::snprintf(expected, sizeof expected, "20240101%02d%02d00", minute / 60, minute % 60);
    ASSERT_EQ(FormatDateTimeYMD("%.4d%.2d%.2d%.2d%.2d%.2d", time), expected) << minute;
  }
}

TEST(PriceBar, EveryIndicatorTakesAnEmptyBarArray) {
  const TPriceBarA none;
  std::vector<double> s{1.0};
  double min = 0, max = 0;
  EXPECT_EQ(CalcEMA(none, 5, s), "");
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(PriceSeries(none, 1, 0, 0, s), "");
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(CalcMACD(none, 5, 13, min, max, 10, s), "");
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(min, kRangeMinStart);
  EXPECT_EQ(max, kRangeMaxStart);
  EXPECT_EQ(AdaptiveAverage(none, 5, 0, s), "");
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(CalcMACDX(none, 5, 13, 0, 0, min, max, 10, s), "");
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(min, kRangeMinStart);
  EXPECT_EQ(max, kRangeMaxStart);
  EXPECT_FALSE(HighestHigh(none, 10, 0).has_value());
  EXPECT_FALSE(LowestLow(none, 10, 0).has_value());
  // Too few bars for a window: an empty series and a message, nothing read.
  EXPECT_NE(CalcSMA(none, 3, 0, s), "");
  EXPECT_TRUE(s.empty());
  EXPECT_NE(ApplyDigitalFilter(none, 7, s), "");
  EXPECT_TRUE(s.empty());
}

}  // namespace
}  // namespace kes
