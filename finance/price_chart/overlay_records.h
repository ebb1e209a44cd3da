// The records the price chart's overlay layer draws: open positions with their order types,
// the chart's moving-average and filter objects, and news events.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/base/const_table.h"
#include "core/model/chart/astro_chart.h"

namespace kes {

// Names of the order types 0..7 of an open position.
inline constexpr auto OrderTypeNames = MakeConstTable<std::string_view>(
    "OrderTypeNames",
    std::to_array<std::string_view>({"Buy", "Sell", "Buy Limit", "Sell Limit", "Buy Stop",
                                     "Sell Stop", "Buy Stop Limit", "Sell Stop Limit"}));

struct TOpenPosition {
  std::string Symbol;
  double OpenTime = 0;  // 0 when not set
  double Lots = 0;
  double OpenPrice = 0;
  double TakeProfit = 0;
  int32_t Type = 0;   // 0 buy, 1 sell, 2..7 pending orders (OrderTypeNames)
  TRect LabelRect{};  // set when drawn
};
using TOpenPositionA = std::vector<TOpenPosition>;
using TOpenPositionAA = std::vector<TOpenPositionA>;  // one array per instrument

// A line of the chart: kind 1 a moving average of Period bars by Method, kinds 7..10 the
// digital filter of that type.
struct TFXObject {
  std::string Label;  // up to 8 characters, set when drawn
  int32_t Kind = 0;
  uint32_t Color = 0;  // TColor
  int32_t Period = 0;
  uint8_t PenStyle = 0;  // TPenStyle
  uint8_t PenWidth = 1;
  uint8_t Method = 0;
  TRect LabelRect{};
};
using TFXObjectA = std::vector<TFXObject>;

struct TNewsEvent {
  double Time = 0;  // date-time of the release
};
using TNewsEventA = std::vector<TNewsEvent>;

}  // namespace kes
