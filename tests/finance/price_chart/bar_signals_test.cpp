// The five-bar pattern and the signal classification, case by case.
#include "finance/price_chart/bar_signals.h"

#include <gtest/gtest.h>

#include "core/model/base/errors.h"

namespace kes {
namespace {

// Eight bars whose lows and highs do not form a turn, bodies between 10 and 11.
TPriceBarA QuietBars() {
  TPriceBarA bars(8);
  for (TPriceBar& b : bars) {
    b.Open = 10;
    b.Close = 11;
    b.Low = 9;
    b.High = 12;
  }
  return bars;
}

TEST(BarPattern5, Cases) {
  struct Case {
    const char* name;
    void (*shape)(TPriceBarA&);
    int32_t i;
    double upper, lower;
    uint8_t expected;
  };
  const Case cases[] = {
      {"low turn with a close above the body before",
       [](TPriceBarA& b) {
         b[5].Low = 10, b[6].Low = 12, b[7].Low = 11, b[4].Low = 11;
         b[3].Close = 11.5;
       },
       3, 0, 0, 1},
      {"low turn, close inside the body", [](TPriceBarA& b) { b[5].Low = 5, b[3].Close = 10.5; }, 3,
       0, 0, 0},
      {"low turn not below bar I+1",
       [](TPriceBarA& b) { b[5].Low = 5, b[4].Low = 5, b[3].Close = 11.5; }, 3, 0, 0, 0},
      {"high turn with a close below the body",
       [](TPriceBarA& b) { b[3].High = 20, b[1].Close = 9; }, 1, 0, 0, 4},
      {"newest bar, both turns with room both ways: the low turn wins",
       [](TPriceBarA& b) { b[2].High = 20, b[2].Low = 1; }, 0, 100, 0, 1},
      {"newest bar: the ask above the body", [](TPriceBarA& b) { b[2].Low = 1; }, 0, 11.01, 0, 1},
      {"newest bar: the ask at the body's top", [](TPriceBarA& b) { b[2].Low = 1; }, 0, 11, 0, 0},
      {"newest bar: the bid below the body", [](TPriceBarA& b) { b[2].High = 20; }, 0, 0, 9.99, 4},
      {"no turn", [](TPriceBarA&) {}, 2, 100, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPriceBarA bars = QuietBars();
    c.shape(bars);
    EXPECT_EQ(BarPattern5(bars, c.i, 0, c.upper, c.lower), c.expected);
  }
}

TEST(BarPattern5, MarginWidensTheBodyOfTheNewestBar) {
  TPriceBarA bars = QuietBars();
  bars[2].Low = 1;
  EXPECT_EQ(BarPattern5(bars, 0, 0, 12, 0), 1);
  EXPECT_EQ(BarPattern5(bars, 0, 1, 12, 0), 0);  // 11 + 1 is not below 12
  EXPECT_EQ(BarPattern5(bars, 0, -1, 11, 0), 1);
}

TEST(BarPattern5, NeedsBarsIToIPlusFour) {
  const TPriceBarA bars = QuietBars();
  EXPECT_NO_THROW(BarPattern5(bars, 3, 0, 0, 0));
  EXPECT_THROW(BarPattern5(bars, 4, 0, 0, 0), RangeError);
  EXPECT_THROW(BarPattern5(bars, -1, 0, 0, 0), RangeError);
  EXPECT_THROW(BarPattern5(bars, 2147483647, 0, 0, 0), RangeError);
  EXPECT_THROW(BarPattern5(TPriceBarA(4), 0, 0, 0, 0), RangeError);
}

TEST(ClassifySignal, Cases) {
  struct Case {
    const char* name;
    int32_t mode;
    bool confirm;
    double v0, v1, v2, v3;
    uint8_t expected;
  };
  const Case cases[] = {
      // Mode 0: the turn is v2.
      {"0: bottom below zero", 0, false, -1, -2, -3, -1, sgBottom},
      {"0: top above zero", 0, false, 1, 2, 3, 1, sgTop},
      {"0: bottom crossing up at v0", 0, false, 0.5, -2, -3, -1, sgBottom},
      {"0: top crossing down at v0", 0, false, -0.5, 2, 3, 1, sgTop},
      {"0: up-valley above zero", 0, false, 3, 2, 1, 2, sgUpValley},
      {"0: down-valley below zero", 0, false, -3, -2, -1, -2, sgDownValley},
      {"0: v3 1, v2 -1, v1 1 whatever v0", 0, false, -7, 1, -1, 1, sgUpValley},
      {"0: the same with v0 above", 0, false, 7, 1, -1, 1, sgUpValley},
      {"0: v3 -1, v2 1, v1 -1", 0, false, 4, -1, 1, -1, sgDownValley},
      {"0: no turn", 0, false, 4, 3, 2, 1, sgNone},
      {"0: a value of 0 is neither side", 0, false, 0, -2, -3, -1, sgNone},
      // Mode 1: the turn is v1, most rules want confirm.
      {"1: bottom", 1, true, -1, -3, -2, -1, sgBottom},
      {"1: bottom unconfirmed", 1, false, -1, -3, -2, -1, sgNone},
      {"1: top", 1, true, 1, 3, 2, 1, sgTop},
      {"1: up-valley", 1, true, 3, 1, 2, 5, sgUpValley},
      {"1: down-valley", 1, true, -3, -1, -2, -5, sgDownValley},
      {"1: v2 -1, v1 2, v0 -3", 1, false, -3, 2, -1, 9, sgDownValley},
      {"1: v2 1, v1 -2, v0 3", 1, false, 3, -2, 1, 9, sgUpValley},
      {"mode 2 always 0", 2, true, -7, 1, -1, 1, sgNone},
      {"mode -1 always 0", -1, true, -1, -2, -3, -1, sgNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClassifySignal(c.mode, c.confirm, c.v0, c.v1, c.v2, c.v3), c.expected);
  }
}

TEST(SignalTables, NamesAndTrendSets) {
  EXPECT_EQ(CandlePatternNames[cpNone], "");
  EXPECT_EQ(CandlePatternNames[cpDoji], "Doji");
  EXPECT_EQ(SignalKindNames[sgBottom], "Bot");
  EXPECT_EQ(SignalKindNames[sgDownValley], "DnV");
  EXPECT_THROW(SignalKindNames[5], RangeError);
  for (int code = 0; code <= 4; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(SignalsAgainstDownTrend.Contains(code), code >= 1 && code <= 3);
    EXPECT_EQ(SignalsAgainstUpTrend.Contains(code), code == 1 || code == 4);
  }
}

}  // namespace
}  // namespace kes
