#include "finance/price_chart/series_helpers.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"

namespace kes {
namespace {

TEST(FillDoubles, SetsCountPlusOneElements) {
  std::vector<double> v(5, 7.0);
  FillDoubles(v, 2, -1);
  EXPECT_EQ(v, (std::vector<double>{-1, -1, -1, 7, 7}));
  FillDoubles(v, 4, 0);
  EXPECT_EQ(v, std::vector<double>(5, 0.0));
  FillDoubles(v, -1, 9);  // no element
  EXPECT_EQ(v, std::vector<double>(5, 0.0));
  // Element count itself must exist: an array of count elements is one short.
  EXPECT_THROW(FillDoubles(v, 5, 1), RangeError);
  EXPECT_EQ(v, std::vector<double>(5, 0.0));
  std::vector<double> none;
  EXPECT_THROW(FillDoubles(none, 0, 1), RangeError);
}

TEST(IntPortion, TruncatesTowardZero) {
  EXPECT_EQ(IntPortion(2.99), 2);
  EXPECT_EQ(IntPortion(-2.99), -2);
  EXPECT_EQ(IntPortion(0.0), 0);
  EXPECT_EQ(IntPortion(-0.5), 0);
  EXPECT_EQ(IntPortion(2147483647.9), 2147483647);
  EXPECT_THROW(IntPortion(std::numeric_limits<double>::quiet_NaN()), RangeError);
  EXPECT_THROW(IntPortion(3e9), RangeError);
}

}  // namespace
}  // namespace kes
