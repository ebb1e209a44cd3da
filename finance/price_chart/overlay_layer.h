// The overlay layer of the price chart, drawn over the bars after Plot's axes: moving-average
// and filter lines with their labels left of the plot, open positions and take-profit levels
// with their labels, news release lines and chart-object lines. Each reads the chart's fields
// of the last Plot and draws nothing when its switch is off or it has nothing to draw.
#pragma once

#include "finance/price_chart/fx_chart.h"
#include "platform/canvas/canvas.h"

namespace kes {

// ShowObjects: each FXObject of kind 1 (the moving average "ma" + period) or 7..10 (the
// digital filter, named by its type) over the bars 0 .. ViewLength - 1 where it lies inside
// PlotRect; the labels left of PlotRect at the last point, stacked so none overlaps.
void DrawMovingAverages(TFXChart& chart, ICanvas& c);

// The current instrument's positions: dotted lines at the open price (EntryPrice) and the
// take-profit (SLTP) with labels at the picture's left edge, stacked; the open result of
// buys and sells in money (points x PointValue x lots) on a light blue or light red label;
// a yellow dot at the open time of orders of types 0..3.
void DrawOpenPositions(TFXChart& chart, ICanvas& c);

// Time frames below 60 with ShowNewsRelease: a red dotted not-xor line across PlotRect at
// each news event within the bars shown.
void DrawNewsLines(const TFXChart& chart, ICanvas& c);

// Time frames below 6 with ShowGeo: the chart objects within the visible times, their levels
// (index 4, after rescaling to the price range) joined point to point.
void DrawObjectLines(TFXChart& chart, ICanvas& c);

}  // namespace kes
