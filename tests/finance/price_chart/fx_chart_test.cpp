// The price chart drawn on a recording canvas (every character 7 x 12 pixels): its window,
// scale, axes and bars.
#include "finance/price_chart/fx_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "finance/price_chart/bar_time.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/canvas/tcolor.h"
#include "tests/finance/price_chart/chart_fixture.h"

namespace kes {
namespace {

// 800 x 400: PlotRect (35, 18, 751, 370), 716 x 352 pixels, 177 bars in view.
constexpr int kW = 800, kH = 400, kInView = 177;

TEST(FxChart, PriceRangesSnapAsTheScaleNeeds) {
  struct Case {
    double low, high, wantLow, wantHigh;
  };
  const Case cases[] = {
      {1.23449, 1.23551, 1.2340, 1.2360},  // half-thousandths
      {1.23461, 1.23541, 1.2345, 1.2355},
      {150.3, 160.7, 150, 161},  // from an average of 100: whole numbers, one on top
      {99.5, 100.5, 99, 101},
  };
  for (const Case& c : cases) {
    double low = c.low, high = c.high;
    AdjustPriceRange(low, high);
    EXPECT_NEAR(low, c.wantLow, 1e-12) << c.low;
    EXPECT_NEAR(high, c.wantHigh, 1e-12) << c.high;
  }
  const std::pair<double, double> steps[] = {{0.0001, 0.0005}, {0.0007, 0.001}, {0.003, 0.005},
                                             {0.012, 0.01},    {0.2, 0.25},     {0.7, 1},
                                             {7, 10},          {12.5, 12.5}};
  for (const auto& [d, g] : steps) EXPECT_EQ(PriceGridStep(d), g) << d;
}

TEST(FxChart, ATooSmallPictureSaysWhy) {
  TFXChart chart;
  int32_t signal = 0;
  test::SetUpChart(chart, test::DailyBars(200, 2024, 6, 28));
  RecordingCanvas canvas(ckScreen, 96, {kW, kH});
  RecordingCanvas tiny(ckScreen, 96, {90, 40});
  EXPECT_EQ(chart.Plot(tiny, nullptr, signal, 0),
            "TFXChart.Plot() error. The picture is too small for a price chart");
  // Trading system 0 needs an indicator pane.
  chart.TradingPlatform.TradingSystem = 0;
  chart.OverlaysOff = false;
  RecordingCanvas pane(ckScreen, 96, {700, 8});
  EXPECT_EQ(chart.Plot(canvas, &pane, signal, 0), "TFXChart.Plot error: iBmp.Height= 8");
}

// A history shorter than the window (a terminal's first days, a new instrument) is drawn
// whole from the left edge, oldest first, whatever start date and margin the view asks for.
TEST(FxChart, AHistoryShorterThanTheWindowIsDrawnWhole) {
  for (const int count : {1, 2, 10, 60, 160}) {  // fewer than the 168 of a window with margin
    for (const bool shift : {false, true}) {
      SCOPED_TRACE(testing::Message() << count << " bars, shift " << shift);
      TFXChart chart;
      int32_t signal = 0;
      const TPriceBarA bars = test::DailyBars(count, 2024, 6, 28);
      for (const double start : {0.0, bars.back().Time - 30, bars.front().Time}) {
        test::SetUpChart(chart, bars);
        chart.TradingPlatform.ChartShift = shift;
        RecordingCanvas canvas(ckScreen, 96, {kW, kH});
        ASSERT_EQ(chart.Plot(canvas, nullptr, signal, start), "");
        EXPECT_EQ(signal, -1);
        EXPECT_EQ(chart.OldestVisible, count - 1);
        EXPECT_EQ(chart.NewestVisible, 0);
        EXPECT_EQ(chart.FirstVisibleTime, bars.back().Time);
        EXPECT_EQ(chart.LastVisibleTime, bars.front().Time);
        const TPriceBarA& B = chart.Bars[0];
        // Every bar in its slot from the left edge, inside the plot.
        for (int i = 0; i < count; ++i) {
          EXPECT_EQ(B[i].X, 37 + 4 * (count - 1 - i)) << i;
          EXPECT_GE(B[i].ScreenRect.Top, chart.PlotRect.Top) << i;
          EXPECT_LE(B[i].ScreenRect.Bottom, chart.PlotRect.Bottom) << i;
        }
        EXPECT_EQ(chart.StepX, count > 1 ? 4 : 0);
        int candles = 0;  // bodies and flat lines in the candles' colours
        for (const CanvasCall* r : canvas.ofKind(ccRectangle))
          candles += r->brush.color == ColorFromTColor(chart.ColorSet.BodyUp) ||
                     r->brush.color == ColorFromTColor(chart.ColorSet.BodyDn);
        int bodies = 0;
        for (const TPriceBar& b : B) bodies += std::abs(b.Open - b.Close) >= 0.0001;
        EXPECT_EQ(candles, bodies);
        // The price axis has its labels.
        int priceLabels = 0;
        for (const CanvasCall* t : canvas.texts())
          priceLabels += t->rect.left() == chart.PlotRect.Right + 1;
        EXPECT_GT(priceLabels, 2);
      }
    }
  }
}

TEST(FxChart, TheWindowFollowsTheStartDateAndStaysInsideTheBars) {
  TFXChart chart;
  int32_t signal = 0;
  RecordingCanvas canvas(ckScreen, 96, {kW, kH});
  // Exactly as many bars as fit: the oldest bar is the last of the array.
  test::SetUpChart(chart, test::DailyBars(kInView, 2024, 6, 28));
  ASSERT_EQ(chart.Plot(canvas, nullptr, signal, 0), "");
  EXPECT_EQ(chart.BarsInView, kInView);
  EXPECT_EQ(chart.OldestVisible, kInView - 1);
  EXPECT_EQ(chart.NewestVisible, 0);

  const TPriceBarA bars = test::DailyBars(400, 2024, 6, 28);
  struct Case {
    const char* name;
    double start;
    bool shift;
    int oldest;
  };
  const Case cases[] = {
      {"newest window", 0, false, kInView},
      {"older than every bar", bars.back().Time - 10, false, 399},
      {"newer than every bar", bars.front().Time + 10, false, kInView},
      {"a bar's date", bars[300].Time, false, 300},
      {"between two bars", bars[300].Time + 0.5, false, 300},
      {"a shifted chart ignores it", bars[300].Time, true, 168},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::SetUpChart(chart, bars);
    chart.TradingPlatform.ChartShift = c.shift;
    canvas.clear();
    ASSERT_EQ(chart.Plot(canvas, nullptr, signal, c.start), "");
    EXPECT_EQ(chart.OldestVisible, c.oldest);
    EXPECT_EQ(chart.NewestVisible, c.oldest - chart.BarsInView);
    EXPECT_EQ(chart.FirstVisibleTime, bars[c.oldest].Time);
    EXPECT_EQ(chart.RightMargin, c.shift ? 36 : 0);  // 5 % of 716
  }
}

TEST(FxChart, CandlesAndBarsSitInTheirSlots) {
  TFXChart chart;
  int32_t signal = 0;
  TPriceBarA bars = test::DailyBars(200, 2024, 6, 28);
  bars[kInView].Open = bars[kInView].Close;  // the oldest visible: a flat candle
  test::SetUpChart(chart, bars);
  RecordingCanvas canvas(ckScreen, 96, {kW, kH});
  ASSERT_EQ(chart.Plot(canvas, nullptr, signal, 0), "");
  EXPECT_EQ(chart.PlotRect, (TRect{35, 18, 751, 370}));
  const TPriceBarA& B = chart.Bars[0];
  // The oldest visible bar's slot ends at PlotRect.Left + CandleWidth + 1; centres 4 apart.
  EXPECT_EQ(B[kInView].X, 37);
  EXPECT_EQ(B[kInView - 1].X, 41);
  EXPECT_EQ(B[0].X, 37 + 4 * kInView);
  EXPECT_EQ(chart.StepX, 4);
  EXPECT_EQ(chart.LastVisibleTime, B[0].Time);
  EXPECT_EQ(B[10].ScreenRect, (TRect{B[10].X - 1, chart.PriceToY(B[10].High), B[10].X + 2,
                                     chart.PriceToY(B[10].Low)}));
  // Every price of the window lies inside the plot.
  for (int i = 0; i <= kInView; ++i) {
    EXPECT_GE(chart.PriceToY(B[i].High), chart.PlotRect.Top);
    EXPECT_LE(chart.PriceToY(B[i].Low), chart.PlotRect.Bottom);
  }
  const QColor up = ColorFromTColor(chart.ColorSet.BodyUp);
  const QColor down = ColorFromTColor(chart.ColorSet.BodyDn);
  int ups = 0, downs = 0;
  for (const CanvasCall* r : canvas.ofKind(ccRectangle)) {
    if (r->brush.color == up) ++ups;
    if (r->brush.color == down) ++downs;
  }
  int bodies = 0;  // candles whose open and close differ by less than a point are lines
  for (int i = 0; i <= kInView; ++i) bodies += std::abs(B[i].Open - B[i].Close) >= 0.0001;
  EXPECT_EQ(ups + downs, bodies);
  EXPECT_GT(bodies, kInView - 10);
  bool flatLine = false;
  const TPriceBar& flat = B[kInView];
  const int yO = chart.PriceToY(flat.Open);
  for (const CanvasCall* l : canvas.lines())
    if (l->from() == QPoint(flat.X - 1, yO) && l->to() == QPoint(flat.X + 2, yO) &&
        l->pen.color == QColor(Qt::black))
      flatLine = true;
  EXPECT_TRUE(flatLine);

  // Bars: a line from high to low with the open tick left and the close tick right.
  chart.TradingPlatform.ChartStyle = 1;
  canvas.clear();
  ASSERT_EQ(chart.Plot(canvas, nullptr, signal, 0), "");
  EXPECT_TRUE(canvas.ofKind(ccRectangle).size() == 1) << "only the plot frame";
  const TPriceBar& b = B[20];
  int ticks = 0;
  for (const CanvasCall* l : canvas.lines()) {
    if (l->from() == QPoint(b.X - 1, chart.PriceToY(b.Open)) && l->to().x() == b.X) ++ticks;
    if (l->from() == QPoint(b.X, chart.PriceToY(b.Close)) && l->to().x() == b.X + 2) ++ticks;
  }
  EXPECT_EQ(ticks, 2);

  // No bars at all: axes and rectangles only.
  chart.TradingPlatform.ChartStyle = 0;
  canvas.clear();
  chart.Bars[0][5].ScreenRect = {};
  ASSERT_EQ(chart.Plot(canvas, nullptr, signal, 0), "");
  EXPECT_EQ(canvas.ofKind(ccRectangle).size(), 1u);
  EXPECT_NE(chart.Bars[0][5].ScreenRect, TRect{});
}

TEST(FxChart, DailyAxisLabelsMondaysAndEachNewMonthOnce) {
  TFXChart chart;
  int32_t signal = 0;
  // Daily bars stamped at 12:00, as the daily quote files stamp them, at a bar width that
  // leaves every Monday room for its label (the narrowest leaves every other one).
  test::SetUpChart(chart, test::DailyBars(200, 2024, 6, 28));
  chart.ColorSet.CandleWidth = 5;
  RecordingCanvas canvas(ckScreen, 96, {kW * 3 / 2, kH});
  ASSERT_EQ(chart.Plot(canvas, nullptr, signal, 0), "");
  const TPriceBarA& B = chart.Bars[0];
  int mondays = 0;
  for (int i = 0; i <= chart.OldestVisible; ++i)
    if (DecodeBarTime(B[i].Time).DayOfWeek == 1 && B[i].X < chart.PlotRect.Right) ++mondays;
  EXPECT_EQ(chart.GridX.size(), static_cast<size_t>(mondays));
  EXPECT_GT(mondays, 30);
  // Monday 3 June 2024: "J3" at the label row; "Jun 2024" once, below it.
  EXPECT_EQ(canvas.textsEqual("J3").size(), 1u);
  EXPECT_EQ(canvas.textsEqual("Jun 2024").size(), 1u);
  EXPECT_EQ(canvas.textsEqual("Mar 2024").size(), 1u);
  const CanvasCall* j3 = canvas.textsEqual("J3").front();
  const CanvasCall* june = canvas.textsEqual("Jun 2024").front();
  EXPECT_EQ(j3->rect.top(), chart.PlotRect.Bottom + 1);
  EXPECT_EQ(june->rect.top(), chart.PlotRect.Bottom + 1 + 12);
}

// count bars of tf minutes, newest first, the newest ending at 2024-03-16 00:00.
TPriceBarA BarsOfFrame(int count, int tf) {
  TPriceBarA bars = test::DailyBars(count, 2024, 3, 15);
  double newest = 0;
  EncodeBarTime(2024, 3, 16, 0, 0, 0, newest);
  for (int i = 0; i < count; ++i) bars[i].Time = newest - (i + 1) * tf / 1440.0;
  return bars;
}

// At every bar width the labels of the time axis stand apart in their rows: the month of the
// first bar in the corner as well, and each row keeps labels.
TEST(FxChart, TimeAxisLabelsNeverOverprint) {
  for (const int tf : {1, 5, 15, 30, 60, 240, 1440, 10080}) {
    for (const int width : {3, 5, 9}) {
      SCOPED_TRACE(testing::Message() << "M" << tf << " width " << width);
      TFXChart chart;
      int32_t signal = 0;
      test::SetUpChart(chart, BarsOfFrame(400, tf), "EURUSD", tf);
      chart.ColorSet.CandleWidth = static_cast<uint8_t>(width);
      RecordingCanvas canvas(ckScreen, 96, {kW, kH});
      ASSERT_EQ(chart.Plot(canvas, nullptr, signal, 0), "");
      // The texts below the plot by their row: the labels' own, and the dates' a text height
      // below it (the corner's month a pixel higher).
      std::map<int, std::vector<QRect>> rows;
      for (const CanvasCall* t : canvas.texts()) {
        if (t->rect.top() < chart.PlotRect.Bottom) continue;
        rows[(t->rect.top() - chart.PlotRect.Bottom + 2) / chart.AxisTextHeight].push_back(t->rect);
      }
      ASSERT_EQ(rows.size(), 2u) << "the label row and the date row";
      for (auto& [top, cells] : rows) {
        SCOPED_TRACE(top);
        std::sort(cells.begin(), cells.end(),
                  [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
        int overprinted = 0;
        std::string first;
        for (size_t k = 1; k < cells.size(); ++k) {
          if (cells[k].left() > cells[k - 1].right() + 1) continue;
          if (overprinted++ == 0)
            first = std::to_string(cells[k - 1].left()) + " and " + std::to_string(cells[k].left());
        }
        EXPECT_EQ(overprinted, 0) << "first at " << first;
      }
      // The first row keeps labels at every width (the corner label stands in the second).
      EXPECT_GE(rows.begin()->second.size(), 3u);
    }
  }
}

// At the narrowest bars two labels of a row stand at least a digit's width apart, never run
// together as "A30S6" or "N8N15" (the Mondays of a daily axis, 20 pixels apart), and each row
// keeps labels.
TEST(FxChart, TimeAxisLabelsStandADigitApart) {
  constexpr int kDigit = 7;  // the recording canvas' character width
  for (const int tf : {60, 240, 1440, 10080}) {
    SCOPED_TRACE(testing::Message() << "M" << tf);
    TFXChart chart;
    int32_t signal = 0;
    // Daily bars of the weekdays only, as markets have them: a Monday every fifth bar.
    test::SetUpChart(chart, tf == 1440 ? test::DailyBars(400, 2024, 3, 15) : BarsOfFrame(400, tf),
                     "EURUSD", tf);
    RecordingCanvas canvas(ckScreen, 96, {kW, kH});
    ASSERT_EQ(chart.Plot(canvas, nullptr, signal, 0), "");
    std::map<int, std::vector<QRect>> rows;
    for (const CanvasCall* t : canvas.texts()) {
      if (t->rect.top() < chart.PlotRect.Bottom) continue;
      rows[(t->rect.top() - chart.PlotRect.Bottom + 2) / chart.AxisTextHeight].push_back(t->rect);
    }
    ASSERT_EQ(rows.size(), 2u) << "the label row and the date row";
    for (auto& [row, cells] : rows) {
      SCOPED_TRACE(row);
      std::sort(cells.begin(), cells.end(),
                [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
      EXPECT_GE(cells.size(), 2u);
      for (size_t k = 1; k < cells.size(); ++k) {
        EXPECT_GE(cells[k].left() - cells[k - 1].right() - 1, kDigit)
            << "labels at " << cells[k - 1].left() << " and " << cells[k].left();
      }
    }
  }
}

TEST(FxChart, YenPricesGetTwiceTheGridStep) {
  int32_t signal = 0;
  auto labels = [&](const char* code) {
    TFXChart chart;
    test::SetUpChart(chart, test::DailyBars(200, 2024, 6, 28, 1.5), code);
    RecordingCanvas canvas(ckScreen, 96, {kW, kH});
    EXPECT_EQ(chart.Plot(canvas, nullptr, signal, 0), "");
    int n = 0;
    for (const CanvasCall* t : canvas.texts())
      if (t->rect.left() == chart.PlotRect.Right + 1) ++n;
    return n;
  };
  const int plain = labels("EURUSD");
  const int yen = labels("EURJPY");
  EXPECT_GT(plain, 4);
  EXPECT_EQ(yen, (plain + 1) / 2);
}

TEST(FxChart, DottedLinesSetEveryThirdPixel) {
  RecordingCanvas canvas(ckScreen, 96, {100, 100});
  TFXChart::DottedLine(canvas, 10, 3, 20, 10, 30);
  std::vector<int> ys;
  for (const CanvasCall* p : canvas.ofKind(ccPixel)) ys.push_back(p->from().y());
  EXPECT_EQ(ys, (std::vector<int>{30, 29, 26, 23}));  // a multiple of 3 steps by one
  canvas.clear();
  TFXChart::DottedLine(canvas, 4, 3, 50, 14, 40);
  std::vector<int> xs;
  for (const CanvasCall* p : canvas.ofKind(ccPixel)) {
    xs.push_back(p->from().x());
    EXPECT_EQ(p->from().y(), 50);
  }
  EXPECT_EQ(xs, (std::vector<int>{4, 7, 10, 13}));
}

}  // namespace
}  // namespace kes
