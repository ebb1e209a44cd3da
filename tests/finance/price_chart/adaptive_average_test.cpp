// The adaptive average and MACD-X: the warm-up and the flat cases worked by hand, a length
// that leaves the closes through, and long series against a plain reference that takes the
// middle band of the averaged moves from a freshly sorted copy at every step instead of the
// running sum kept over the sorted list.
#include "finance/price_chart/adaptive_average.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <numeric>
#include <string>

#include <gtest/gtest.h>

#include "finance/price_chart/moving_averages.h"
#include "tests/finance/price_chart/bar_fixtures.h"

namespace kes {
namespace {

constexpr double kFlat = 1e-9;       // flat series and a pass-through length
constexpr double kReference = 1e-9;  // against the reference, on prices around 100

// The reference, over closes listed oldest first.
std::vector<double> AdaptiveByFreshSort(const std::vector<double>& closes, int length, int phase) {
  double len = length <= 1 ? 1e-10 : (length - 1) / 2.0;
  const double ph = std::clamp(phase / 100.0 + 1.5, 0.5, 2.5);
  const double logLen = std::max(std::log2(std::sqrt(len)) + 2, 0.0);
  const double rootLen = std::sqrt(len) * logLen;
  len *= 0.9;
  const double damp = len / (len + 2);
  const double rootDamp = rootLen / (rootLen + 1);

  std::vector<double> out(closes.size(), 0.0), buf;
  std::deque<double> vols, moves;  // the last 10 moves; the last 127 averages of them
  double upBand = 0, loBand = 0, vol = 0, stage1 = 0, stage2 = 0, stage3 = 0;
  int steps = 0;
  size_t seenMoves = 0;
  bool first = true;
  // The mean of the middle of the sorted averages: while fewer than 127 have come, the
  // sorted values sit in slots 64 - c/2 .. 63 + ceil(c/2) of 128, and the middle band is
  // slots 32..96 of those; later it is slots 32..96 of one low sentinel and the 127 values.
  const auto middleMean = [&] {
    std::vector<double> v(moves.begin(), moves.end());
    std::sort(v.begin(), v.end());
    const long c = static_cast<long>(v.size());
    const long lower = seenMoves >= 128 ? 1 : 64 - c / 2;
    const long upper = seenMoves >= 128 ? 127 : 63 + (c + 1) / 2;
    const long lo = std::max(lower, 32L), hi = std::min(upper, 96L);
    double sum = 0;
    for (long slot = lo; slot <= hi; ++slot) sum += v[static_cast<size_t>(slot - lower)];
    return sum / static_cast<double>(hi - lo + 1);
  };

  for (size_t n = 0; n < closes.size(); ++n) {
    const double p = closes[n];
    if (buf.size() < 61) buf.push_back(p);
    if (buf.size() <= 30) continue;
    int backlog = 0;
    if (first) {
      first = false;
      const bool changed = std::adjacent_find(buf.begin(), buf.begin() + 30,
                                              std::not_equal_to<>()) != buf.begin() + 30;
      backlog = changed ? 29 : 0;
      upBand = loBand = changed ? buf[0] : p;
    }
    double result = p;
    for (int j = backlog; j >= 0; --j) {
      const double sv = j == 0 ? p : buf[static_cast<size_t>(30 - j)];
      const double dev = std::max(std::fabs(sv - upBand), std::fabs(sv - loBand));
      vols.push_back(dev + 1e-10);
      if (vols.size() > 10) vols.pop_front();
      moves.push_back(std::accumulate(vols.begin(), vols.end(), 0.0) / vols.size());
      if (moves.size() > 127) moves.pop_front();
      ++seenMoves;
      steps = std::min(steps + 1, 31);
      if (steps <= 30) {
        upBand = sv > upBand ? sv : sv - (sv - upBand) * rootDamp;
        loBand = sv < loBand ? sv : sv - (sv - loBand) * rootDamp;
        result = p;
        if (steps == 30) {
          stage1 = p;
          const int up = std::max(static_cast<int>(std::ceil(rootLen)), 1);
          const int dn = std::max(static_cast<int>(std::floor(rootLen)), 1);
          const double f = up == dn ? 1 : (rootLen - dn) / (up - dn);
          const double back1 = buf[buf.size() - 1 - std::min(dn, 29)];
          const double back2 = buf[buf.size() - 1 - std::min(up, 29)];
          stage3 = (p - back1) * (1 - f) / dn + (p - back2) * f / up;
        }
      } else {
        const double e = std::max(logLen - 2, 0.5);
        vol = std::max(std::min(std::pow(dev / middleMean(), e), logLen), 1.0);
        const double w = std::pow(rootDamp, std::sqrt(vol));
        upBand = sv > upBand ? sv : sv - (sv - upBand) * w;
        loBand = sv < loBand ? sv : sv - (sv - loBand) * w;
      }
    }
    if (steps > 30) {
      const double t = out[n - 1];
      const double w = std::pow(damp, vol);
      stage1 = (1 - w) * p + w * stage1;
      stage2 = (p - stage1) * (1 - damp) + damp * stage2;
      stage3 = (ph * stage2 + stage1 - t) * (1 - 2 * w + w * w) + w * w * stage3;
      result = t + stage3;
    }
    out[n] = result;
  }
  std::reverse(out.begin(), out.end());  // newest first, like the bars
  return out;
}

std::vector<double> Adaptive(const TPriceBarA& bars, int length, int phase) {
  std::vector<double> s;
  EXPECT_EQ(AdaptiveAverage(bars, length, phase, s), "");
  EXPECT_EQ(s.size(), bars.size());
  return s;
}

TPriceBarA Flat(size_t count, double close) {
  TPriceBarA bars(count);
  for (TPriceBar& b : bars) b.Open = b.High = b.Low = b.Close = close;
  return bars;
}

TEST(AdaptiveAverage, ThirtyBarsOrFewerGiveZeros) {
  for (size_t count : {1, 2, 29, 30}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(Adaptive(test::RandomWalk(count), 14, 0), std::vector<double>(count, 0.0));
  }
}

TEST(AdaptiveAverage, ThirtyOneEqualClosesGiveTheCloseOnTheNewest) {
  std::vector<double> expected(31, 0.0);
  expected[0] = 42.5;
  EXPECT_EQ(Adaptive(Flat(31, 42.5), 14, 0), expected);
}

TEST(AdaptiveAverage, FlatSeriesStaysOnItsLevel) {
  for (int length : {1, 7, 50}) {
    for (int phase : {-150, 0, 100}) {
      SCOPED_TRACE(std::to_string(length) + " / " + std::to_string(phase));
      const std::vector<double> s = Adaptive(Flat(400, 1.2345), length, phase);
      for (size_t i = 0; i < 400; ++i) {
        ASSERT_NEAR(s[i], i >= 370 ? 0 : 1.2345, kFlat) << i;
      }
    }
  }
}

// When the 30 buffered closes are equal the band warms up one bar at a time: bars 31 to 60
// from the oldest give their closes.
TEST(AdaptiveAverage, EqualStartPassesTheClosesThroughTheWarmUp) {
  TPriceBarA bars = test::RandomWalk(100, 5);
  for (size_t i = 70; i < 100; ++i) bars[i].Close = 50;
  const std::vector<double> s = Adaptive(bars, 14, 0);
  for (size_t i = 40; i < 70; ++i) EXPECT_EQ(s[i], bars[i].Close) << i;
  EXPECT_NE(s[39], bars[39].Close);
}

// With differing closes the first pass walks the 30 buffered values at once: the 31st bar
// gives its close and the next one is already smoothed.
TEST(AdaptiveAverage, DifferingStartWarmsUpOnTheThirtyFirstBar) {
  const TPriceBarA bars = test::RandomWalk(40, 9);
  const std::vector<double> s = Adaptive(bars, 14, 0);
  EXPECT_EQ(s[9], bars[9].Close);
  EXPECT_NE(s[8], bars[8].Close);
}

// A length of 1 or less leaves no smoothing to speak of (the damping factor is about 5e-11):
// after the warm-up the average is the close.
TEST(AdaptiveAverage, LengthOneFollowsTheCloses) {
  const TPriceBarA bars = test::RandomWalk(600, 13);
  for (int length : {1, 0, -20}) {
    SCOPED_TRACE(length);
    const std::vector<double> s = Adaptive(bars, length, 0);
    for (size_t i = 0; i < 570; ++i) ASSERT_NEAR(s[i], bars[i].Close, 1e-6) << i;
  }
}

TEST(AdaptiveAverage, LongSeriesAgainstTheReference) {
  const TPriceBarA bars = test::RandomWalk(1200, 21);
  std::vector<double> oldestFirst = test::Closes(bars);
  std::reverse(oldestFirst.begin(), oldestFirst.end());
  struct Case {
    const char* name;
    int length, phase;
  };
  const Case cases[] = {{"5 / 0", 5, 0},       {"14 / 0", 14, 0},     {"14 / 100", 14, 100},
                        {"21 / -60", 21, -60}, {"50 / 250", 50, 250}, {"2 / -250", 2, -250},
                        {"300 / 30", 300, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> s = Adaptive(bars, c.length, c.phase);
    const std::vector<double> expected = AdaptiveByFreshSort(oldestFirst, c.length, c.phase);
    ASSERT_EQ(s.size(), expected.size());
    for (size_t i = 0; i < s.size(); ++i) ASSERT_NEAR(s[i], expected[i], kReference) << i;
  }
}

TEST(AdaptiveAverage, RefusesBadCloses) {
  TPriceBarA bars = test::RandomWalk(60);
  bars[59].Close = -3;
  std::vector<double> s{1.0};
  EXPECT_EQ(AdaptiveAverage(bars, 14, 0, s),
            "AdaptiveAverage(): bar 59 has the close -3; prices are numbers of 0 or more\r\n");
  EXPECT_TRUE(s.empty());
}

TEST(CalcMACDX, DifferenceOfTwoAveragesWithItsLengthAndRange) {
  const TPriceBarA bars = test::RandomWalk(200, 17);
  const std::vector<double> fast = Adaptive(bars, 5, 20), slow = Adaptive(bars, 13, -40);
  struct Case {
    const char* name;
    int32_t count;
    size_t length;  // of the result
    size_t ranged;  // elements 0 .. ranged - 1 make the range
  };
  const Case cases[] = {
      {"count within the bars", 50, 50, 50},
      {"count beyond the bars", 500, 200, 200},
      {"count 0: every element, range of element 0", 0, 200, 1},
      {"count -1: every element, no range", -1, 200, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> s;
    double min = 0, max = 0;
    EXPECT_EQ(CalcMACDX(bars, 5, 13, 20, -40, min, max, c.count, s), "");
    ASSERT_EQ(s.size(), c.length);
    double lo = kRangeMinStart, hi = kRangeMaxStart;
    for (size_t i = 0; i < c.length; ++i) {
      EXPECT_EQ(s[i], fast[i] - slow[i]);
      if (i < c.ranged) {
        lo = std::min(lo, s[i]);
        hi = std::max(hi, s[i]);
      }
    }
    EXPECT_EQ(min, lo);
    EXPECT_EQ(max, hi);
  }
}

}  // namespace
}  // namespace kes
