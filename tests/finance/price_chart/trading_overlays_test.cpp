// The trading overlays that draw on their own, on a recording canvas: the pane caption and
// trend picture names, the pane's value axis for a known oscillator range, the bid and ask
// lines with their labels, and the two time-frame gauges.
#include "finance/price_chart/trading_overlays.h"

#include <gtest/gtest.h>

#include "core/model/text/text_format.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/canvas/tcolor.h"
#include "tests/finance/price_chart/chart_fixture.h"

namespace kes {
namespace {

TEST(TradingOverlays, CaptionAndTrendPicture) {
  TTradingPlatform s;
  EXPECT_EQ(PaneCaption(s), "MACD(5,13,1)");
  s.MACDXUsed = true;
  EXPECT_EQ(PaneCaption(s), "MACD-X(5/13/0/0)");
  EXPECT_EQ(TrendPictureName(-1), "arr_down.bmp");
  EXPECT_EQ(TrendPictureName(0), "arr_updown.bmp");
  EXPECT_EQ(TrendPictureName(1), "arr_up.bmp");
}

TEST(TradingOverlays, PaneAxis) {
  TFXChart chart;
  chart.CurInst.Code = "EURUSD";
  chart.CurInst.TF = 60;
  chart.PaneRect = {10, 0, 300, 100};
  chart.ZeroY = 60;
  RecordingCanvas pane(ckScreen, 96, {400, 100});
  // Values from -0.002 to 0.004 at 0.0001 a pixel: in points the largest is 0.4, so a label
  // every 0.001 (0.1 points), up to 0.003 above zero and 0.001 below.
  DrawPaneAxis(chart, pane, -0.002, 0.004, 0.0001);
  QStringList labels;
  for (const CanvasCall* t : pane.texts()) labels << t->text;
  // Below zero only where the lowest value lies beyond the step.
  EXPECT_EQ(labels, QStringList({" 0", " 0.0010", "-0.0010", " 0.0020", " 0.0030"}))
      << labels.join('|').toStdString();
  ASSERT_FALSE(pane.textsEqual(" 0.0010").empty());
  const int half = pane.textHeight(QStringLiteral("0")) / 2;
  EXPECT_EQ(pane.textsEqual(" 0.0010")[0]->rect.top(), 60 - 10 - half);
  EXPECT_EQ(pane.textsEqual("-0.0010")[0]->rect.top(), 60 + 10 - half);

  RecordingCanvas none(ckScreen, 96, {0, 0});
  DrawPaneAxis(chart, none, -1, 1, 0.01);
  EXPECT_TRUE(none.calls().empty()) << "an empty pane draws nothing";
}

TEST(TradingOverlays, TickPaneAxis) {
  // A tick chart's pane spans its values -1 .. 1 (to the extremes within the window) over 100
  // pixels: zero in the middle, labels in whole units every 0.25 on both sides.
  TFXChart chart;
  test::SetUpChart(chart, test::DailyBars(1000, 2024, 6, 28), "EURUSD", 0);
  chart.TickValues.assign(1000, 0.5);
  chart.TickValues[3] = 1;
  chart.TickValues[7] = -1;
  RecordingCanvas canvas(ckScreen, 96, {800, 400});
  RecordingCanvas pane(ckScreen, 96, {800, 100});
  int32_t signal = 0;
  ASSERT_EQ(chart.Plot(canvas, &pane, signal, 0), "");
  EXPECT_DOUBLE_EQ(chart.TickPerPixel, 0.02);
  EXPECT_EQ(chart.ZeroY, 50);
  for (const char* label : {" 0", " 0.25", " 0.75", "-0.25", "-0.75"})
    EXPECT_EQ(pane.textsEqual(label).size(), 1u) << label;
}

TEST(TradingOverlays, BidAndAskLines) {
  TFXChart chart;
  chart.PlotRect = {0, 20, 500, 220};
  chart.PriceMin = 1.0;
  chart.PricePerPixel = 0.001;  // 1.1 lies 100 pixels above the bottom
  RecordingCanvas c(ckScreen, 96, {600, 240});
  DrawBidAskLine(chart, c, true, 0);
  EXPECT_TRUE(c.calls().empty()) << "no line for a price of 0";

  const int h = c.textHeight(QStringLiteral(" 1.1000 "));
  struct TCase {
    bool showBoth;
    bool bid;
    int labelTop;
  };
  for (const TCase& t : {TCase{false, true, 120 - h / 2}, TCase{true, true, 120 - h / 2 + h / 2},
                         TCase{true, false, 120 - h / 2 - h / 2}}) {
    SCOPED_TRACE(testing::Message() << t.showBoth << t.bid);
    chart.TradingPlatform.ShowBid = true;
    chart.TradingPlatform.ShowAsk = t.showBoth;
    c.clear();
    DrawBidAskLine(chart, c, t.bid, 1.1);
    ASSERT_EQ(c.lines().size(), 1u);
    EXPECT_EQ(c.lines()[0]->from(), QPoint(0, 120));
    EXPECT_EQ(c.lines()[0]->to(), QPoint(500, 120));
    const auto labels = c.textsEqual(" 1.1000 ");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->rect.topLeft(), QPoint(500, t.labelTop));
    EXPECT_EQ(labels[0]->brush.color, QColor(Qt::white));
    ASSERT_EQ(c.ofKind(ccRectangle).size(), 1u) << "the frame";
  }
}

TEST(TradingOverlays, Gauges) {
  TFXChart chart;
  chart.CaptionX = 300;
  chart.PlotRect = {0, 30, 500, 200};
  chart.PaneRect = {60, 0, 500, 100};
  chart.TFElapsed = 42.7;
  chart.ColorSet.Highlight2 = 0x0000FF;  // red as a TColor
  RecordingCanvas c(ckScreen, 96, {600, 240});
  DrawChartGauge(chart, c);
  EXPECT_EQ(c.fillColorAt({190 + 20, 10}), ColorFromTColor(chart.ColorSet.Highlight2));
  EXPECT_FALSE(c.fillColorAt({190 + 60, 10}).has_value()) << "filled to 42.7 percent";
  EXPECT_EQ(c.textsEqual("42%").size(), 1u);

  RecordingCanvas pane(ckScreen, 96, {600, 100});
  DrawPaneGauge(chart, pane);
  EXPECT_EQ(pane.fillColorAt({10, 95}), QColor(Qt::green));
  EXPECT_FALSE(pane.fillColorAt({10, 55}).has_value());
  EXPECT_EQ(pane.textsEqual("42%").size(), 1u);

  chart.TradingPlatform.ShowChartTFGauge = chart.TradingPlatform.ShowIndTFGauge = false;
  c.clear();
  pane.clear();
  DrawChartGauge(chart, c);
  DrawPaneGauge(chart, pane);
  EXPECT_TRUE(c.calls().empty());
  EXPECT_TRUE(pane.calls().empty());
}

TEST(TradingOverlays, PlotDrawsThemBehindTheirSwitches) {
  TFXChart chart;
  test::SetUpChart(chart, test::DailyBars(400, 2024, 6, 28));
  const double bid = chart.Bars[0][0].Close;
  chart.MarketInfo[0].Bid = bid;
  chart.MarketInfo[0].Ask = bid + 0.0002;
  chart.TradingPlatform.ShowBid = true;
  chart.TradingPlatform.ShowAsk = true;
  chart.TFElapsed = 50;
  const QString bidLabel = QString::fromStdString(" " + FloatToStrW4(bid) + " ");
  struct TCase {
    bool liveBar;
    bool overlaysOff;
  };
  for (const TCase& t : {TCase{false, true}, TCase{true, true}, TCase{false, false}}) {
    SCOPED_TRACE(testing::Message() << t.liveBar << t.overlaysOff);
    chart.LiveBar = t.liveBar;
    chart.OverlaysOff = t.overlaysOff;
    RecordingCanvas canvas(ckScreen, 96, {800, 400});
    RecordingCanvas pane(ckScreen, 96, {800, 100});
    int32_t signal = 0;
    ASSERT_EQ(chart.Plot(canvas, &pane, signal, 0), "");
    EXPECT_EQ(canvas.textsEqual(bidLabel).size(), t.liveBar ? 1u : 0u) << "the bid line";
    EXPECT_EQ(canvas.textsEqual("50%").size(), t.overlaysOff ? 0u : 1u) << "the chart's gauge";
    EXPECT_EQ(pane.textsEqual("50%").size(), t.overlaysOff ? 0u : 1u) << "the pane's gauge";
  }
}

}  // namespace
}  // namespace kes
