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

// Points in one unit of the current instrument's price: 10 to the power of its price
// decimals (MarketInfo's Digits, 0..9); 1 without market information.
int32_t PointsPerPriceUnit(const TFXChart& chart);

// Computes Oscillator for the current bars (count values ranged in OscMin and OscMax), MACD-X
// with MACDXUsed, else MACD, unless it was computed from the same instrument, bars, window and
// settings (OscillatorKey). Returns the error text, empty on success; on an error the
// oscillator is left empty.
std::string UpdateOscillator(TFXChart& chart, const TPriceBarA& bars, int32_t count);

// The scale of the pane of trading systems 3 and 4, as the oscillator's: PainterScale = the
// span of 0 and the signal line's values in the window (NewestVisible .. OldestVisible + 1)
// over the pane's height, ZeroY the zero line. PainterScale is 0 (no strokes) without a pane
// or without values other than 0.
void ScaleSignalLinePane(TFXChart& chart, int32_t paneHeight);

// The DeMark trend line over bars newest .. OldestVisible (DemarkPoints), its points kept in
// DemarkBar1 (older) and DemarkBar2 (newer) and both 0 without a line: from the older point
// through the newer one to the newest bar, cut at the edges of PlotRect; a falling line
// through highs in the down colour, a rising one through lows in the up colour.
void DrawDemarkLine(TFXChart& chart, ICanvas& c, const TPriceBarA& bars, int32_t newest);

// The caption of the pane at its lower left in the label colour, and the trend arrow at its
// upper left: up in green for 1, down in red for -1, both for 0. Nothing on an empty pane.
void DrawPaneCaption(const TFXChart& chart, ICanvas& pane);

// The signal mark of a bar at X: an up arrow below the bar for codes 2 and 3 and kind 1, a
// down arrow above it for codes 1 and 4 and kind 4, with the points of a kind, and in the
// text row beyond the arrow the difference percent of the oscillator (MACDShowBarDiff) or
// the mark's name. Nothing without a code or kind.
void DrawSignalMark(const TFXChart& chart, ICanvas& c, int32_t X, const TRect& bar,
                    const TBarSignal& s);

// The points of a signal one text height below (kind 1) or above (kind 4) (x, y), in the up
// colour when positive, else the down colour; nothing for 0 points.
void DrawSignalPoints(const TFXChart& chart, ICanvas& c, int32_t x, int32_t y, int32_t kind,
                      int32_t points);

// The bar's stroke in the pane of trading systems 0 and 3 from ZeroY to the value c, with the
// signal bar's highlight or doubled pen and the envelope joining the previous stroke's end
// (PrevOscX, PrevOscY, updated). Nothing on a small pane, without a scale or with the pane off.
void DrawPaneStroke(TFXChart& chart, ICanvas& pane, int32_t X, const TBarSignal& s);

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
