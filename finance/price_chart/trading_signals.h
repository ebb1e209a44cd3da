// The rules of the price chart's trading overlays that need no picture: the trend from the
// oscillator's signs, the label steps of the indicator pane's value axis, the filtering of
// signal codes, the signal-line crossings of trading system 3 and the points they earn, the
// colour rules of the oscillator stroke, and the stacking of labels that would overlap.
//
// Oscillator and signal-line series are indexed like the bars: index 0 is the newest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "finance/price_chart/price_bar.h"

namespace kes {

// -1, 0 or 1 over the values 0 .. trendBarsCount of the oscillator (those that exist): up =
// the share of values above 0 in percent, down = the share of the others; 1 when up >=
// upPercent, else -1 when down >= downPercent, else 0. An empty oscillator gives 0.
int32_t OscillatorTrend(const std::vector<double>& oscillator, int32_t trendBarsCount,
                        int32_t upPercent, int32_t downPercent);

// The value axis of the indicator pane for a largest magnitude maxAbs: the label format and
// the step between labels (in the oscillator's units). Prices in points (pointScale: the code
// holds no "JPY" and the chart is no tick chart) take "%6.4f" and steps chosen on maxAbs x
// 100; others "%4.2f" on maxAbs itself.
struct TPaneAxisSteps {
  const char* Format;
  double Step;
};
TPaneAxisSteps PaneAxisSteps(double maxAbs, bool pointScale);

// A signal code after the chart's switches: 0 when its flag in enabled is off (or missing),
// or, with the trend filter, when it goes against the trend.
int32_t FilterSignal(int32_t code, const std::vector<bool>& enabled, bool trendFilter,
                     int32_t trend);

// Trading system 3 at bar i: a crossing of the signal line between bars i + 1 and i. Kind 4
// (sell, out-value 1) when the line falls through 0, kind 1 (buy, out-value 0) when it rises
// through it, else kind 0 (out-value -1). A crossing closes the open entry (signed: above 0
// a buy, below 0 a sell; 0 none) at the bar's open, its result in points added to profit and
// returned, and opens the other way at that open.
struct TCrossSignal {
  int32_t Kind = 0;
  int32_t Out = -1;
  int32_t Points = 0;
};
TCrossSignal SignalLineCross(const std::vector<double>& signalLine, size_t i, double open,
                             int32_t pointsPerUnit, double& entry, int32_t& profit);

// The result in points of closing the signed entry at price (0 for no entry).
int32_t EntryResult(double entry, double price, int32_t pointsPerUnit);

// Whether the oscillator stroke of a bar takes the down colour: c the bar's value, d the
// older one; trading system 0 and 3 have their own rules.
bool OscillatorStrokeDown(int32_t tradingSystem, double c, double d);

// The two points of a DeMark trend line among bars newest .. oldest (indexes, newest first).
// A swing high is a bar whose High is above the Highs of both neighbours, a swing low one
// whose Low is below both Lows. The supply line joins the most recent swing high to the
// nearest older swing high above it; the demand line the most recent swing low to the
// nearest older swing low below it. A falling trend (-1) takes the supply line, a rising one
// (1) the demand line, no trend (0) the one whose newer point is more recent (supply on a
// tie); where that line has no two points, none. Older = Newer = 0 without a line.
struct TDemarkLine {
  int32_t Older = 0, Newer = 0;
  bool Highs = false;  // the supply line, through the Highs
};
TDemarkLine DemarkPoints(const TPriceBarA& bars, int32_t newest, int32_t oldest, int32_t trend);

// Tops of labels of one height placed in order of their tops: a label whose top lies above
// the bottom of the one before it moves to one pixel below that bottom.
void StackLabels(std::vector<int32_t>& tops, int32_t height);

}  // namespace kes
