// Bars and a chart set up as the financial view sets it before drawing.
#pragma once

#include <cmath>

#include "finance/price_chart/bar_time.h"
#include "finance/price_chart/fx_chart.h"

namespace kes::test {

// count weekday bars at 12:00, newest first, the newest on the given day; prices waver
// around base.
inline TPriceBarA DailyBars(int count, int year, int month, int day, double base = 1.1) {
  double t = 0;
  EncodeBarTime(year, month, day, 12, 0, 0, t);
  TPriceBarA bars;
  for (int i = 0; bars.size() < static_cast<size_t>(count); ++i, t -= 1) {
    const int dow = DecodeBarTime(t).DayOfWeek;
    if (dow > 5) continue;
    const double k = static_cast<double>(bars.size());
    const double mid = base * (1 + 0.03 * std::sin(k / 9.0) + 0.01 * std::sin(k / 2.3));
    TPriceBar b;
    b.Time = t;
    b.Open = mid * (1 + 0.002 * std::sin(k * 1.7));
    b.Close = mid * (1 - 0.002 * std::sin(k * 1.7));
    b.High = std::max(b.Open, b.Close) * 1.003;
    b.Low = std::min(b.Open, b.Close) * 0.997;
    b.Volume = 100;
    bars.push_back(b);
  }
  return bars;
}

inline void SetUpChart(TFXChart& chart, const TPriceBarA& bars, const char* code = "EURUSD",
                       int tf = 1440) {
  TInstrument inst;
  inst.Name = code;
  inst.Code = code;
  inst.TF = tf;
  inst.Point = 0.0001;
  inst.Digits = 4;
  chart.inst = {inst};
  chart.CurInst = inst;
  chart.CurInstIndex = 0;
  chart.Bars = {bars};
  chart.MarketInfo.assign(1, TMarketInfo{});
  chart.MarketInfo[0].Digits = inst.Digits;
  chart.OverlaysOff = true;
  chart.TradingPlatform.TradingSystem = 2;
  chart.TradingPlatform.ShowGeo = false;
  chart.TradingPlatform.ChartStyle = 2;
  TColorSet& c = chart.ColorSet;
  c.Background = 0xFFFFFF;
  c.Text = 0x000000;
  c.Grid = 0xC0C0C0;
  c.Label = 0x800000;
  c.BodyUp = 0x00C000;
  c.BodyDn = 0x0000C0;
  c.OutlineUp = 0x006000;
  c.OutlineDn = 0x000060;
  c.BarUp = 0x008000;
  c.BarDn = 0x000080;
  c.CandleWidth = 3;
  chart.TitleText = std::string(code) + " Daily UT";
  chart.CaptionText = "caption";
}

}  // namespace kes::test
