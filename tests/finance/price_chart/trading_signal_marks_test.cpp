// The oscillator pane of trading system 0 (the oscillator, its cache, the trend and the
// caption), the signal marks and points of the bars, the pane strokes and the signal-line
// system's points, on a recording canvas against hand-computed answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <QPainter>
#include <filesystem>

#include "finance/price_chart/moving_averages.h"
#include "finance/price_chart/trading_overlays.h"
#include "platform/canvas/image_canvas.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/canvas/tcolor.h"
#include "tests/finance/price_chart/chart_fixture.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

// Closes on a straight line, slope per bar from the oldest to the newest.
TPriceBarA RampBars(int count, double slope) {
  TPriceBarA bars = test::DailyBars(count, 2024, 6, 28);
  for (size_t i = 0; i < bars.size(); ++i) {
    const double p = 1.5 - slope * static_cast<double>(i);
    bars[i].Open = bars[i].Close = p;
    bars[i].High = p + 0.001;
    bars[i].Low = p - 0.001;
  }
  return bars;
}

void SetUpTradingChart(TFXChart& chart, const TPriceBarA& bars) {
  test::SetUpChart(chart, bars);
  chart.OverlaysOff = false;
  chart.TradingPlatform.TradingSystem = 0;
  chart.TradingPlatform.ShowChartTFGauge = chart.TradingPlatform.ShowIndTFGauge = false;
  chart.ColorSet.SGBBarUp = 0x008000;
  chart.ColorSet.SGBBarDown = 0x0000FF;
}

std::string PlotOnce(TFXChart& chart, RecordingCanvas& pane) {
  RecordingCanvas canvas(ckScreen, 96, {800, 400});
  int32_t signal = 0;
  return chart.Plot(canvas, &pane, signal, 0);
}

TEST(TradingSignalMarks, OscillatorOfARampAndItsTrend) {
  // Exponential averages of a ramp lag it by slope x (n - 1) / 2: MACD(5, 13) of a rise of
  // 0.001 a bar settles at 0.001 x (6 - 2) = 0.004, of a fall at -0.004.
  struct TCase {
    double slope;
    double macd;
    int32_t trend;
    QColor arrow;
  };
  for (const TCase& t : {TCase{0.001, 0.004, 1, QColor(Qt::darkGreen)},
                         TCase{-0.001, -0.004, -1, QColor(Qt::red)}}) {
    SCOPED_TRACE(t.slope);
    TFXChart chart;
    SetUpTradingChart(chart, RampBars(400, t.slope));
    RecordingCanvas pane(ckScreen, 96, {800, 100});
    ASSERT_EQ(PlotOnce(chart, pane), "");
    ASSERT_GT(chart.Oscillator.size(), 100u);
    EXPECT_NEAR(chart.Oscillator[0], t.macd, 1e-9);
    EXPECT_NEAR(chart.Oscillator[50], t.macd, 1e-9);
    EXPECT_EQ(chart.Trend, t.trend);
    EXPECT_EQ(pane.textsEqual("MACD(5,13,1)").size(), 1u);
    const auto arrows = pane.ofKind(ccPolygon);
    ASSERT_EQ(arrows.size(), 1u) << "one arrow for a trend";
    EXPECT_EQ(arrows[0]->brush.color, t.arrow);
  }
}

TEST(TradingSignalMarks, OscillatorIsRecomputedWhenWhatItShowsChanges) {
  TFXChart chart;
  SetUpTradingChart(chart, RampBars(400, 0.001));
  RecordingCanvas pane(ckScreen, 96, {800, 100});
  ASSERT_EQ(PlotOnce(chart, pane), "");
  const double marker = 12345;
  chart.Oscillator[3] = marker;
  ASSERT_EQ(PlotOnce(chart, pane), "");
  EXPECT_EQ(chart.Oscillator[3], marker) << "the same window reuses the stored values";

  // Another instrument's bars, the MACD settings and the MACD-X switch each recompute.
  const std::vector<std::function<void(TFXChart&)>> changes = {
      [](TFXChart& c) { c.Bars[0] = RampBars(400, -0.001); },
      [](TFXChart& c) { c.TradingPlatform.MACDFast = 4; },
      [](TFXChart& c) { c.TradingPlatform.MACDXUsed = true; },
  };
  for (size_t n = 0; n < changes.size(); ++n) {
    SCOPED_TRACE(n);
    chart.Oscillator[3] = marker;
    changes[n](chart);
    ASSERT_EQ(PlotOnce(chart, pane), "");
    ASSERT_GT(chart.Oscillator.size(), 3u);
    EXPECT_NE(chart.Oscillator[3], marker);
  }
  // After the change of bars and fast period, the values are MACD(4, 13)-X of the falling
  // ramp: negative.
  EXPECT_LT(chart.Oscillator[3], 0);
}

TEST(TradingSignalMarks, MarksArrowsAndPoints) {
  TFXChart chart;
  chart.ColorSet.CandleWidth = 3;
  chart.UpColor = 0x008000;
  chart.DownColor = 0x0000FF;
  const TRect bar{99, 100, 102, 150};
  const int X = 100;
  RecordingCanvas c(ckScreen, 96, {400, 300});
  const QString up(QChar(0x2191)), down(QChar(0x2193));
  // Difference percent of code signals: |e - c| x 100 / |e| = |2 - 0.5| x 100 / 2 = 75.
  struct TCase {
    TBarSignal s;
    QString arrow;
    bool below;
    QString row;     // text of the text row, centred on X
    QString points;  // points label
  };
  const TCase cases[] = {
      {{2, 0, 0, 0, 0.5, 0, 2.0}, up, true, "75", ""},
      {{1, 0, 0, 0, 0.5, 0, 2.0}, down, false, "75", ""},
      {{0, 1, 25, 0, 0, 0, 0}, up, true, "", "25"},
      {{0, 4, -7, 0, 0, 0, 0}, down, false, "", "-7"},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.row.toStdString() + t.points.toStdString());
    c.clear();
    DrawSignalMark(chart, c, X, bar, t.s);
    const auto arrows = c.textsEqual(t.arrow);
    ASSERT_EQ(arrows.size(), 1u);
    const int h = arrows[0]->rect.height();
    EXPECT_EQ(arrows[0]->rect.topLeft(), QPoint(X - 1, t.below ? 150 : 100 - h));
    EXPECT_EQ(arrows[0]->textColor, ColorFromTColor(t.below ? chart.UpColor : chart.DownColor));
    if (!t.row.isEmpty()) {
      const auto row = c.textsEqual(t.row);
      ASSERT_EQ(row.size(), 1u);
      EXPECT_EQ(row[0]->rect.left(), X - row[0]->rect.width() / 2);
    }
    if (!t.points.isEmpty()) {
      const auto points = c.textsEqual(t.points);
      ASSERT_EQ(points.size(), 1u);
      const int ph = points[0]->rect.height();
      EXPECT_EQ(points[0]->rect.top(), t.below ? 150 + ph : 100 - h - ph);
      EXPECT_EQ(points[0]->textColor,
                ColorFromTColor(t.s.Points > 0 ? chart.UpColor : chart.DownColor));
    }
  }
  c.clear();
  DrawSignalMark(chart, c, X, bar, TBarSignal{});
  EXPECT_TRUE(c.calls().empty()) << "no code, no kind: no mark";
  chart.TradingPlatform.MACDShowBarDiff = false;
  DrawSignalMark(chart, c, X, bar, {2, 0, 0, 0, 0.5, 0, 2.0});
  EXPECT_TRUE(c.textsEqual("75").empty()) << "the difference only when switched on";
}

TEST(TradingSignalMarks, PaneStrokes) {
  TFXChart chart;
  chart.ZeroY = 50;
  chart.UpColor = 0x008000;
  chart.DownColor = 0x0000FF;
  chart.ColorSet.Grid = 0xC0C0C0;
  chart.TradingPlatform.SignalBarMark = 1;
  RecordingCanvas pane(ckScreen, 96, {400, 100});
  // A value of 0.2 at 0.01 a pixel ends 20 pixels above the zero line.
  struct TCase {
    int32_t system;
    double c, d;
    int32_t code;
    bool down;
  };
  for (const TCase& t :
       {TCase{0, 0.2, 0.3, 0, true}, TCase{0, 0.2, 0.1, 0, false}, TCase{0, -0.2, 0.1, 0, true},
        TCase{0, -0.2, -0.1, 2, true}, TCase{3, 0.2, 0.3, 0, true}, TCase{3, 0.2, 0.1, 0, false},
        TCase{3, -0.2, -0.3, 0, false}}) {
    SCOPED_TRACE(testing::Message() << t.system << " " << t.c << " " << t.d);
    chart.TradingPlatform.TradingSystem = t.system;
    chart.PrevOscX = chart.PrevOscY = 0;
    pane.clear();
    DrawPaneStroke(chart, pane, 120, {t.code, 0, 0, 0.01, t.c, t.d, 0});
    const int y = 50 - static_cast<int>(std::lround(t.c / 0.01));
    ASSERT_EQ(pane.lines().size(), 1u);
    EXPECT_EQ(pane.lines()[0]->from(), QPoint(120, 50));
    EXPECT_EQ(pane.lines()[0]->to(), QPoint(120, y));
    EXPECT_EQ(pane.lines()[0]->pen.color,
              ColorFromTColor(t.down ? chart.DownColor : chart.UpColor));
    EXPECT_EQ(pane.lines()[0]->pen.width, t.code >= 1 ? 2 : 1) << "a signal bar's pen doubles";
    EXPECT_EQ(chart.PrevOscX, 120);
    EXPECT_EQ(chart.PrevOscY, y);
  }
  // The envelope joins the previous stroke's end to this one's.
  pane.clear();
  DrawPaneStroke(chart, pane, 124, {0, 0, 0, 0.01, 0.1, 0.0, 0});
  ASSERT_EQ(pane.lines().size(), 2u);
  EXPECT_EQ(pane.lines()[1]->from(), QPoint(120, 70));
  EXPECT_EQ(pane.lines()[1]->to(), QPoint(124, 40));
  EXPECT_EQ(pane.lines()[1]->pen.color, ColorFromTColor(chart.ColorSet.Grid));
  // A highlighted signal bar and no scale.
  chart.TradingPlatform.SignalBarMark = 2;
  pane.clear();
  DrawPaneStroke(chart, pane, 130, {1, 0, 0, 0.01, 0.2, 0.1, 0});
  ASSERT_EQ(pane.ofKind(ccRectangle).size(), 1u);
  EXPECT_EQ(pane.ofKind(ccRectangle)[0]->rect, QRect(QPoint(128, 30), QPoint(132, 48)));
  pane.clear();
  DrawPaneStroke(chart, pane, 130, {1, 0, 0, 0, 0.2, 0.1, 0});
  EXPECT_TRUE(pane.calls().empty()) << "a scale of 0 skips the stroke";
}

TEST(TradingSignalMarks, SignalLineSystemEarnsPoints) {
  // The line falls through 0 at bar 20 (sell at its open 1.2) and rises at bar 10 (buy at
  // 1.1, closing the sell for 0.1); the buy is still open at the newest close 1.15: 0.05 more.
  // Points are price units times 10 to the power of the instrument's decimals.
  struct TCase {
    int32_t digits;
    const char *closed, *open;
    int32_t total;
  };
  for (const TCase& t : {TCase{4, "1000", "500", 1500}, TCase{5, "10000", "5000", 15000}}) {
    SCOPED_TRACE(t.digits);
    TFXChart chart;
    SetUpTradingChart(chart, test::DailyBars(400, 2024, 6, 28));
    chart.TradingPlatform.TradingSystem = 3;
    chart.MarketInfo[0].Digits = t.digits;
    TPriceBarA& bars = chart.Bars[0];
    bars[20].Open = 1.2;
    bars[10].Open = 1.1;
    bars[0].Close = 1.15;
    chart.SignalLine.assign(bars.size(), 1.0);
    for (int i = 11; i <= 20; ++i) chart.SignalLine[i] = -1.0;
    RecordingCanvas canvas(ckScreen, 96, {800, 400});
    RecordingCanvas pane(ckScreen, 96, {800, 100});
    int32_t signal = 0;
    ASSERT_EQ(chart.Plot(canvas, &pane, signal, 0), "");
    EXPECT_EQ(chart.ProfitTotal, t.total);
    EXPECT_EQ(signal, 0) << "the last crossing bought";
    EXPECT_EQ(canvas.textsEqual(t.closed).size(), 1u) << "the closed sell's points";
    EXPECT_EQ(canvas.textsEqual(t.open).size(), 1u) << "the open buy's points";
    // The arrows take the colour set's indicator-bar colours.
    const auto down = canvas.textsEqual(QString(QChar(0x2193)));
    const auto up = canvas.textsEqual(QString(QChar(0x2191)));
    ASSERT_EQ(down.size(), 1u);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(down[0]->textColor, ColorFromTColor(chart.ColorSet.SGBBarDown));
    EXPECT_EQ(up[0]->textColor, ColorFromTColor(chart.ColorSet.SGBBarUp));

    // The pane spans the line's -1 .. 1 over its 100 pixels, the zero line in the middle:
    // bar 15 (-1) strokes down to the bottom, bar 5 (1) up to the top.
    EXPECT_DOUBLE_EQ(chart.PainterScale, 0.02);
    EXPECT_EQ(chart.ZeroY, 50);
    for (const auto& [bar, y] : {std::pair{15, 100}, std::pair{5, 0}}) {
      const int32_t X = bars[bar].X;
      const auto strokes = pane.lines();
      const auto at = std::find_if(strokes.begin(), strokes.end(), [&](const auto* l) {
        return l->from() == QPoint(X, 50) && l->to() == QPoint(X, y);
      });
      EXPECT_NE(at, strokes.end()) << "the stroke of bar " << bar;
    }
  }
}

TEST(TradingSignalMarks, DemarkLine) {
  // Falling prices with two raised highs, at bars 30 and 10 (0.02 above the ramp): the supply
  // line of the down trend runs from bar 30's high through bar 10's to the newest bar, where
  // it reaches 0.01 below bar 10's high.
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    TFXChart chart;
    SetUpTradingChart(chart, RampBars(400, -0.001));
    chart.TradingPlatform.ShowDemark = shown;
    TPriceBarA& bars = chart.Bars[0];
    bars[30].High += 0.02;
    bars[10].High += 0.02;
    RecordingCanvas canvas(ckScreen, 96, {800, 400});
    RecordingCanvas pane(ckScreen, 96, {800, 100});
    int32_t signal = 0;
    ASSERT_EQ(chart.Plot(canvas, &pane, signal, 0), "");
    ASSERT_EQ(chart.Trend, -1);
    const QPoint from(bars[30].X, chart.PriceToY(bars[30].High));
    std::vector<const CanvasCall*> found;
    for (const CanvasCall* l : canvas.lines())
      if (l->from() == from && l->to().x() != from.x()) found.push_back(l);  // not the wick
    if (!shown) {
      EXPECT_TRUE(found.empty());
      EXPECT_EQ(chart.DemarkBar1, 0);
      continue;
    }
    EXPECT_EQ(chart.DemarkBar1, 30);
    EXPECT_EQ(chart.DemarkBar2, 10);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->pen.color, ColorFromTColor(chart.ColorSet.SGBBarDown));
    EXPECT_EQ(found[0]->to().x(), bars[0].X);
    EXPECT_NEAR(found[0]->to().y(), chart.PriceToY(bars[10].High - 0.01), 1);
  }
}

TEST(TradingSignalMarks, FiveBarSystemDrawsNoBars) {
  // The pattern needs four older bars; the oldest bars of the window have fewer.
  TFXChart chart;
  SetUpTradingChart(chart, test::DailyBars(400, 2024, 6, 28));
  RecordingCanvas pane(ckScreen, 96, {800, 100});
  ASSERT_EQ(PlotOnce(chart, pane), "");
  chart.Bars[0].resize(static_cast<size_t>(chart.BarsInView) + 2);
  for (TPriceBar& b : chart.Bars[0]) b.ScreenRect = {};
  chart.TradingPlatform.TradingSystem = 1;
  RecordingCanvas canvas(ckScreen, 96, {800, 400});
  int32_t signal = 0;
  ASSERT_EQ(chart.Plot(canvas, &pane, signal, 0), "");
  EXPECT_EQ(signal, -1);
  for (const TPriceBar& b : chart.Bars[0]) EXPECT_EQ(b.ScreenRect, TRect{});
}

// A sample of trading system 0 drawn on bitmaps: the chart with its signal marks, the DeMark
// line, a moving average and a buy position over the MACD pane with its strokes, caption and
// trend arrow.
TEST(TradingSignalMarks, SamplePicture) {
  TFXChart chart;
  SetUpTradingChart(chart, test::DailyBars(400, 2024, 6, 28));
  chart.TradingPlatform.Signals = {false, true, true, true, true};
  chart.TradingPlatform.ShowDemark = true;
  chart.ColorSet.EntryPrice = 0x008000;
  TFXObject ma;
  ma.Kind = 1;
  ma.Period = 10;
  ma.Color = 0xFF0000;
  chart.FXObjects = {ma};
  const TPriceBar& newest = chart.Bars[0][0];
  chart.MarketInfo[0].Bid = newest.Close;
  chart.MarketInfo[0].Ask = newest.Close + 0.0002;
  chart.MarketInfo[0].PointValue = 10;
  chart.OpenPositions = {
      {{"EURUSD", chart.Bars[0][30].Time, 1, chart.Bars[0][30].Close, 0, 0, {}}}};
  ImageCanvas canvas(900, 400), pane(900, 120);
  int32_t signal = 0;
  ASSERT_EQ(chart.Plot(canvas, &pane, signal, 0), "");

  // The stroke of bar 5 runs from the zero line in the up or down colour.
  const int32_t X = chart.Bars[0][5].X;
  const int32_t y =
      chart.ZeroY - static_cast<int32_t>(std::lround(chart.Oscillator[5] / chart.OscPerPixel));
  const QColor stroke = pane.image().pixelColor(X, (chart.ZeroY + y) / 2);
  EXPECT_TRUE(stroke == ColorFromTColor(chart.UpColor) ||
              stroke == ColorFromTColor(chart.DownColor))
      << stroke.name().toStdString();

  QImage both(900, 520, QImage::Format_RGB32);
  both.fill(Qt::white);
  {
    QPainter p(&both);
    p.drawImage(0, 0, canvas.image());
    p.drawImage(0, 400, pane.image());
  }
  const std::filesystem::path dir = test::SamplesDir();
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(both.save(QString::fromStdString((dir / "price_chart_trading.png").string()), "PNG"));
}

}  // namespace
}  // namespace kes
