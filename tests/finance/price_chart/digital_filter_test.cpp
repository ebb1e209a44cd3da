// The digital filters: the transcribed tables by count, sum and symmetry, the orientation of
// the window from an impulse, and long series against a direct correlation loop.
#include "finance/price_chart/digital_filter.h"

#include <string>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"
#include "tests/finance/price_chart/bar_fixtures.h"

namespace kes {
namespace {

// The sums are those of the printed decimals, added exactly; the sum of 65 doubles drifts
// from it by a few units of 1e-16.
TEST(DigitalFilter, TablesByCountSumAndSymmetry) {
  struct Case {
    int32_t type;
    size_t count;
    double sum;
    size_t symmetricUpTo;  // c_k = c_(m - k) for k = 0 .. m; 0 when none
  };
  const Case cases[] = {
      {7, 65, 1.0000000001, 0},
      {8, 45, 1.00000003, 10},
      {9, 99, 0.99999999, 51},
      {10, 44, 1.0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const auto coefficients = FilterCoefficients(c.type);
    ASSERT_EQ(coefficients.size(), c.count);
    EXPECT_EQ(FilterLastTap[c.type - kFirstFilterType] + 1, static_cast<int32_t>(c.count));
    double sum = 0;
    for (double x : coefficients) sum += x;
    EXPECT_NEAR(sum, c.sum, 1e-14);
    for (size_t k = 0; k <= c.symmetricUpTo; ++k) {
      EXPECT_EQ(coefficients[k], coefficients[c.symmetricUpTo - k]) << k;
    }
  }
  EXPECT_THROW(FilterCoefficients(6), RangeError);
  EXPECT_THROW(FilterCoefficients(11), RangeError);
}

// One close of 1 at bar j among zeros: output i is c_(j - i), so c0 weighs bar i itself and
// the window reaches back to older bars, a correlation and not a convolution.
TEST(DigitalFilter, ImpulseShowsTheWindowsOrientation) {
  for (int32_t type = 7; type <= 10; ++type) {
    SCOPED_TRACE(type);
    const auto c = FilterCoefficients(type);
    const size_t count = 2 * c.size() + 10, j = c.size() + 3;
    TPriceBarA bars(count);
    bars[j].Close = 1;
    std::vector<double> s;
    EXPECT_EQ(ApplyDigitalFilter(bars, type, s), "");
    ASSERT_EQ(s.size(), count - (c.size() - 1));
    for (size_t i = 0; i < s.size(); ++i) {
      const double expected = i <= j && j - i < c.size() ? c[j - i] : 0.0;
      ASSERT_EQ(s[i], expected) << i;
    }
  }
}

TEST(DigitalFilter, LongSeriesAgainstDirectSums) {
  const TPriceBarA bars = test::RandomWalk(2000, 23);
  for (int32_t type = 7; type <= 10; ++type) {
    SCOPED_TRACE(type);
    const auto c = FilterCoefficients(type);
    std::vector<double> s;
    EXPECT_EQ(ApplyDigitalFilter(bars, type, s), "");
    ASSERT_EQ(s.size(), bars.size() - c.size() + 1);
    for (size_t i = 0; i < s.size(); ++i) {
      double sum = 0;
      for (size_t k = 0; k < c.size(); ++k) sum += c[k] * bars[i + k].Close;
      ASSERT_DOUBLE_EQ(s[i], sum) << i;
    }
  }
}

TEST(DigitalFilter, FlatSeriesGivesItsLevelTimesTheSum) {
  TPriceBarA bars(100);
  for (TPriceBar& b : bars) b.Close = 80;
  std::vector<double> s;
  EXPECT_EQ(ApplyDigitalFilter(bars, 10, s), "");  // the coefficients sum to 1
  ASSERT_EQ(s.size(), 57u);
  for (double v : s) EXPECT_NEAR(v, 80, 1e-12);
}

TEST(DigitalFilter, BarCountAndType) {
  struct Case {
    const char* name;
    size_t bars;
    int32_t type;
    size_t length;
    std::string error;
  };
  const Case cases[] = {
      {"TLFD over 44 bars: one value", 44, 10, 1, ""},
      {"TLFD over 43 bars", 43, 10, 0,
       "ApplyDigitalFilter(): the filter TLFD needs more than 43 bars; there are 43\r\n"},
      {"TLSD over 99 bars: one value", 99, 9, 1, ""},
      {"TLS over one bar", 1, 7, 0,
       "ApplyDigitalFilter(): the filter TLS needs more than 64 bars; there are 1\r\n"},
      {"type 6", 200, 6, 0, "ApplyDigitalFilter(): the filter type 6 is outside 7..10\r\n"},
      {"type 11", 200, 11, 0, "ApplyDigitalFilter(): the filter type 11 is outside 7..10\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> s{1.0};
    EXPECT_EQ(ApplyDigitalFilter(test::RandomWalk(c.bars), c.type, s), c.error);
    EXPECT_EQ(s.size(), c.length);
  }
}

}  // namespace
}  // namespace kes
