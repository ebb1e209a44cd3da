// The price chart's trading overlays that draw on their own: the indicator pane's caption,
// value axis and time-frame gauge, the trend picture, the bid and ask lines and the chart's
// time-frame gauge. They read the chart's fields from its last Plot (PlotRect, PaneRect,
// ZeroY, the price scale, TFElapsed, CaptionX) and its TradingPlatform and ColorSet.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/settings/trading_platform.h"
#include "finance/price_chart/fx_chart.h"
#include "platform/canvas/canvas.h"

namespace kes {

// "MACD-X(5/13/0/0)" with MACDXUsed, else "MACD(5,13,1)".
std::string PaneCaption(const TTradingPlatform& settings);

// The picture of the system folder shown for a trend: "arr_down.bmp" for -1,
// "arr_updown.bmp" for 0, "arr_up.bmp" for 1.
std::string TrendPictureName(int32_t trend);

// The value axis of the pane for values between min and max, perPixel values a pixel:
// dotted lines across PaneRect and their labels right of it, in the grid colour. Nothing on
// an empty pane or without a scale.
void DrawPaneAxis(const TFXChart& chart, ICanvas& pane, double min, double max, double perPixel);

// A labelled horizontal line at price across PlotRect in the bid-ask colour; nothing for a
// price of 0. With both lines shown, the bid's label moves half a text height down and the
// ask's half a text height up.
void DrawBidAskLine(const TFXChart& chart, ICanvas& c, bool bid, double price);

// The share of the time frame elapsed: a box 100 pixels wide left of the caption, filled in
// the second highlight colour to TFElapsed percent, with the percent in it.
void DrawChartGauge(const TFXChart& chart, ICanvas& c);

// The same share left of the pane: a box over the pane's lower half, filled in green from
// below, the percent above it. Nothing on an empty pane.
void DrawPaneGauge(const TFXChart& chart, ICanvas& pane);

}  // namespace kes
