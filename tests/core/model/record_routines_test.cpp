#include "core/model/chart/record_routines.h"

#include <limits>

#include <gtest/gtest.h>

#include "core/model/text/number_text.h"

namespace kes {
namespace {

TEST(RecordRoutines, InterpolateSegments) {
  TSegmentPair p;
  p.A = {10, 20, 1.0, 3.0, 10, 0};
  p.B = {0, 4, 0.0, -8.0, 3, 0};
  ASSERT_TRUE(InterpolateSegments(p));
  EXPECT_DOUBLE_EQ(p.A.ResultY, 1.0);  // at the first x: the first y
  EXPECT_DOUBLE_EQ(p.B.ResultY, -6.0);

  p.A = {5, 5, 2.5, 9.0, 5, 0};  // a single point: no division by zero
  ASSERT_TRUE(InterpolateSegments(p));
  EXPECT_DOUBLE_EQ(p.A.ResultY, 2.5);

  p.B.QueryX = 5;  // outside 0..4: nothing is set
  p.A.ResultY = -1;
  EXPECT_FALSE(InterpolateSegments(p));
  EXPECT_DOUBLE_EQ(p.A.ResultY, -1);
}

TEST(RecordRoutines, FindAspectComparesObjectsKindAndMark) {
  const TAspectA list = {{1, 2, 0, 9, 0}, {1, 2, 3, 0, 1}, {1, 2, 3, 0, 2}};
  EXPECT_EQ(FindAspect({1, 2, 3, 7, 2}, list), 2);  // the byte between is not compared
  EXPECT_EQ(FindAspect({1, 2, 0, 0, 0}, list), 0);
  EXPECT_EQ(FindAspect({2, 1, 3, 0, 1}, list), -1);
  EXPECT_EQ(FindAspect({1, 2, 3, 0, 1}, {}), -1);
}

TEST(RecordRoutines, ChartAyanamsaAndFlags) {
  TAstroChart c;
  c.JD = 2451545.25;
  SetChartAyanamsa(c, 3);
  EXPECT_EQ(c.Ayanamsa.Mode, 3);
  EXPECT_EQ(double(c.Ayanamsa.JD), 2451545.25);
  const uint8_t bytes[] = {0, 1, 7};
  EXPECT_EQ(BytesToBoolArray(bytes), (std::vector<bool>{false, true, true}));
}

TEST(RoundToStr, FifteenDigitsAfterDecimalRounding) {
  EXPECT_EQ(RoundToStr(4, 1.20904), "1.209");
  EXPECT_EQ(RoundToStr(4, -0.00001), "0");
  EXPECT_EQ(RoundToStr(2, 0.125), "0.12");  // halves to even
  EXPECT_EQ(RoundToStr(0, 2.5), "2");
  EXPECT_EQ(RoundToStr(3, 0.1 + 0.2), "0.3");
}

TEST(RoundToStr, HugeValuesAreWrittenAsNumbersTheReaderTakes) {
  struct Case {
    int decimals;
    double value;
  } const cases[] = {{2, 1e307}, {4, -1e306}, {2, std::numeric_limits<double>::max()}, {9, 1e300}};
  for (const auto& c : cases) {
    const std::string text = RoundToStr(c.decimals, c.value);
    SCOPED_TRACE(text);
    EXPECT_EQ(StrToFloatDot(text), StrToFloatDot(FloatToStrDot(c.value)));
  }
}

}  // namespace
}  // namespace kes
