// The five-bar turning pattern, the classification of oscillator values into trading
// signals, and the names and code sets that the price chart shows and filters them by.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/model/base/const_table.h"
#include "finance/price_chart/price_bar.h"

namespace kes {

// Names of TPriceBar::Pattern codes 0..5 (TCandlePattern).
inline constexpr auto CandlePatternNames = MakeConstTable<std::string_view>(
    "CandlePatternNames",
    std::to_array<std::string_view>({"", "Hammer", "Star", "E.Bull", "E.Bear", "Doji"}));

// Signal codes of ClassifySignal.
enum TSignalKind : uint8_t {
  sgNone = 0,
  sgTop = 1,
  sgBottom = 2,
  sgUpValley = 3,
  sgDownValley = 4,
};
inline constexpr auto SignalKindNames = MakeConstTable<std::string_view>(
    "SignalKindNames", std::to_array<std::string_view>({"", "Top", "Bot", "UpV", "DnV"}));

// With the trend filter on, these codes are dropped against a down trend (-1) and an up
// trend (1).
inline constexpr TSmallSet SignalsAgainstDownTrend{sgTop, sgBottom, sgUpValley};
inline constexpr TSmallSet SignalsAgainstUpTrend{sgTop, sgDownValley};

// Reads bars I .. I + 4 (RangeError when they are not all there). 1 when Low[I+2] is below
// Low[I+4], Low[I+3] and Low[I+1] and the price rose; else 4 when High[I+2] is above the
// three highs and the price fell; else 0. At I = 0, the bar still
// forming, rise and fall compare the body of bar 1 widened by margin with upper and lower
// (the market's ask and bid); at I > 0 they compare it with Close[I].
uint8_t BarPattern5(const TPriceBarA& bars, int32_t i, int32_t margin, double upper, double lower);

// Mode 0 takes the turn at v2, mode 1 at v1 (with confirm); v0 belongs to the current bar,
// v3 to the bar three older. Any other mode gives 0. Result: TSignalKind.
uint8_t ClassifySignal(int32_t mode, bool confirm, double v0, double v1, double v2, double v3);

}  // namespace kes
