// The price chart's overlay layer on a recording canvas: moving-average lines and their
// stacked labels, open positions with their results and labels, news lines and chart-object
// lines, against positions worked out by hand from a fixed price scale (1.0 at the plot's
// bottom, 0.001 a pixel).
#include "finance/price_chart/overlay_layer.h"

#include <gtest/gtest.h>

#include "platform/canvas/recording_canvas.h"
#include "platform/canvas/tcolor.h"
#include "tests/finance/price_chart/chart_fixture.h"

namespace kes {
namespace {

// Ten bars 10 pixels apart, bar 0 at x 200; closes 1.0 + 0.02 i.
void SetUpScale(TFXChart& chart, int tf = 1440) {
  TPriceBarA bars = test::DailyBars(10, 2024, 6, 28);
  for (size_t i = 0; i < bars.size(); ++i) {
    bars[i].X = 200 - 10 * static_cast<int32_t>(i);
    bars[i].Close = 1.0 + 0.02 * static_cast<double>(i);
  }
  test::SetUpChart(chart, bars, "EURUSD", tf);
  chart.OverlaysOff = false;
  chart.PlotRect = {50, 0, 300, 200};
  chart.PriceMin = 1.0;
  chart.PriceMax = 1.2;
  chart.PricePerPixel = 0.001;
  chart.ViewLength = 5;
  chart.NewestVisible = 0;
  chart.AxisHalfText = 5;
}

QColor Tc(uint32_t c) {
  return ColorFromTColor(static_cast<TColor>(c));
}

TEST(OverlayLayer, MovingAveragesAndTheirLabels) {
  TFXChart chart;
  SetUpScale(chart);
  chart.TradingPlatform.ShowObjects = true;
  // Period 1 is the close itself (y = 200 - 20 i); period 2 the mean of two closes, 10
  // pixels higher. Kind 5 is no line.
  TFXObject close, mean, none;
  close.Kind = mean.Kind = 1;
  close.Period = 1;
  mean.Period = 2;
  close.Color = 0x0000FF;
  mean.Color = 0xFF0000;
  none.Kind = 5;
  chart.FXObjects = {close, mean, none};
  RecordingCanvas c(ckScreen, 96, {400, 240});
  DrawMovingAverages(chart, c);

  const auto pixels = c.ofKind(ccPixel);
  ASSERT_EQ(pixels.size(), 2u) << "each line starts with a pixel at bar 0";
  EXPECT_EQ(pixels[0]->points[0], QPoint(200, 200));
  EXPECT_EQ(pixels[1]->points[0], QPoint(200, 190));
  const auto lines = c.lines();
  ASSERT_EQ(lines.size(), 8u) << "four segments each over five bars";
  EXPECT_EQ(lines[3]->from(), QPoint(170, 140));
  EXPECT_EQ(lines[3]->to(), QPoint(160, 120));
  EXPECT_EQ(lines[3]->pen.color, Tc(close.Color));
  EXPECT_EQ(lines[7]->to(), QPoint(160, 110));

  // Labels at the last points raised by half a text: "ma2" (110) stays, "ma1" (120) moves
  // below it when they would overlap.
  const auto ma1 = c.textsEqual("ma1"), ma2 = c.textsEqual("ma2");
  ASSERT_EQ(ma1.size(), 1u);
  ASSERT_EQ(ma2.size(), 1u);
  const int h = ma2[0]->rect.height();
  EXPECT_EQ(ma2[0]->rect.topLeft(), QPoint(50 - ma2[0]->rect.width(), 105));
  EXPECT_EQ(ma1[0]->rect.top(), std::max(115, 105 + h + 1));
  EXPECT_EQ(ma1[0]->textColor, Tc(close.Color));
  EXPECT_EQ(ma1[0]->brush.color, QColor(Qt::white));
  EXPECT_EQ(chart.FXObjects[0].Label, "ma1");

  chart.TradingPlatform.ShowObjects = false;
  c.clear();
  DrawMovingAverages(chart, c);
  EXPECT_TRUE(c.calls().empty());
}

TEST(OverlayLayer, OpenPositions) {
  TFXChart chart;
  SetUpScale(chart);
  chart.ColorSet.EntryPrice = 0x00FF00;
  chart.ColorSet.SLTP = 0xFF00FF;
  chart.MarketInfo[0].Bid = 1.1;
  chart.MarketInfo[0].Ask = 1.1002;
  chart.MarketInfo[0].PointValue = 10;
  const double openTime = chart.Bars[0][2].Time;
  // A buy of half a lot 200 points up at 10 a point: 1000; a sell of a lot 102 points down.
  chart.OpenPositions = {{
      {"EURUSD", openTime, 0.5, 1.08, 1.12, 0, {}},
      {"EURUSD", 0, 1.0, 1.09, 0, 1, {}},
      {"GBPUSD", 0, 1.0, 1.10, 0, 0, {}},
      {"EURUSD", 0, 1.0, 1.05, 0, 2, {}},
  }};
  RecordingCanvas c(ckScreen, 96, {400, 240});
  DrawOpenPositions(chart, c);

  struct TCase {
    QString text;
    int y;
    QColor brush;
  };
  // In order of y: the take-profit at 80, the sell at 110, the buy at 120, the limit at 150.
  const TCase cases[] = {
      {" 1.1200 Buy TP ", 80, QColor(208, 208, 255)},
      {" 1.0900 Sell  -1020.00 ", 110, QColor(255, 208, 208)},
      {" 1.0800 Buy  1000.00 ", 120, QColor(208, 208, 255)},
      {" 1.0500 Buy Limit", 150, QColor(Qt::white)},
  };
  int previousBottom = -1000;
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.text.toStdString());
    const auto label = c.textsEqual(t.text);
    ASSERT_EQ(label.size(), 1u);
    const int top = std::max(t.y - label[0]->rect.height() / 2, previousBottom + 1);
    EXPECT_EQ(label[0]->rect.topLeft(), QPoint(0, top));
    EXPECT_EQ(label[0]->brush.color, t.brush);
    EXPECT_EQ(label[0]->font.points, 8);
    previousBottom = top + label[0]->rect.height();
  }
  EXPECT_EQ(chart.OpenPositions[0][0].LabelRect.Top,
            c.textsEqual(" 1.0800 Buy  1000.00 ")[0]->rect.top());
  // The dotted entry line and the open time's dot at bar 2.
  int entryPixels = 0;
  for (const CanvasCall* p : c.ofKind(ccPixel))
    if (p->points[0].y() == 120 && p->color == Tc(chart.ColorSet.EntryPrice)) ++entryPixels;
  EXPECT_GT(entryPixels, 50);
  ASSERT_EQ(c.ofKind(ccEllipse).size(), 1u);
  EXPECT_EQ(c.ofKind(ccEllipse)[0]->rect, QRect(177, 117, 7, 7));
  EXPECT_EQ(c.ofKind(ccEllipse)[0]->brush.color, QColor(Qt::yellow));
}

TEST(OverlayLayer, NewsAndObjectLines) {
  TFXChart chart;
  SetUpScale(chart, 5);
  const TPriceBarA& bars = chart.Bars[0];
  chart.TradingPlatform.ShowNewsRelease = true;
  // Bar 3's time is shown; bar 8 lies beyond the five bars in view.
  chart.NewsEvents = {{bars[3].Time}, {bars[8].Time}};
  RecordingCanvas c(ckScreen, 96, {400, 240});
  DrawNewsLines(chart, c);
  ASSERT_EQ(c.lines().size(), 1u);
  EXPECT_EQ(c.lines()[0]->from(), QPoint(170, 0));
  EXPECT_EQ(c.lines()[0]->to(), QPoint(170, 200));
  EXPECT_EQ(c.lines()[0]->pen.mode, pmNotXor);
  EXPECT_EQ(c.lines()[0]->pen.style, psDot);
  EXPECT_EQ(c.lines()[0]->pen.color, QColor(Qt::red));

  // Levels stored against 0..100 map onto the chart's 1.0..1.2: 50 is 1.1 (y 100), 25 is
  // 1.05 (y 150). The object outside the visible times is left out.
  chart.TradingPlatform.ShowGeo = true;
  chart.FirstVisibleTime = bars[4].Time;
  chart.LastVisibleTime = bars[0].Time;
  chart.ObjectLineColor = 0x123456;
  chart.ChartObjects.LowA = 0;
  chart.ChartObjects.HighA = 100;
  chart.ChartObjects.Objects = {{bars[1].Time, 0, 0, 0, 50, kUnsetLevel},
                                {bars[3].Time, 0, 0, 0, 25, kUnsetLevel},
                                {bars[7].Time, 0, 0, 0, 75, kUnsetLevel}};
  c.clear();
  DrawObjectLines(chart, c);
  ASSERT_EQ(c.lines().size(), 1u);
  EXPECT_EQ(c.lines()[0]->from(), QPoint(190, 100));
  EXPECT_EQ(c.lines()[0]->to(), QPoint(170, 150));
  EXPECT_EQ(c.lines()[0]->pen.color, Tc(chart.ObjectLineColor));

  // Longer time frames draw neither.
  chart.CurInst.TF = 60;
  c.clear();
  DrawNewsLines(chart, c);
  DrawObjectLines(chart, c);
  EXPECT_TRUE(c.calls().empty());
}

}  // namespace
}  // namespace kes
