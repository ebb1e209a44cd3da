// The price chart's readers and painter against the bare work they need: 1,000,000 bars of
// a terminal history file against reading the file's bytes, and a chart of 5,000 candles
// against drawing the same candles with QPainter alone; the transit table's range, which the
// financial view shows after every drawing, against counting its rows beside it.
#include <unistd.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "bench/bench_main.h"
#include "core/store/sqlite_db.h"
#include "finance/price_chart/bar_time.h"
#include "finance/price_chart/fx_chart.h"
#include "finance/price_chart/hst_file.h"
#include "finance/price_chart/text_file_lines.h"
#include "platform/canvas/font_substitutions.h"
#include "platform/canvas/image_canvas.h"

namespace {

constexpr int kHstBars = 1000000;
constexpr int kChartBars = 5000;

template <typename T>
void Put(std::string& s, T v) {
  s.append(reinterpret_cast<const char*>(&v), sizeof v);  // the build machine is little-endian
}

const std::string& HstFile() {
  static const std::string file = [] {
    const std::string name = (std::filesystem::temp_directory_path() /
                              ("kes_bench_" + std::to_string(::getpid()) + ".hst"))
                                 .string();
    std::string bytes;
    bytes.reserve(148 + 44ull * kHstBars);
    Put<int32_t>(bytes, 400);
    bytes.append(64, 'c');
    bytes.append("EURUSD\0\0\0\0\0\0", 12);
    Put<int32_t>(bytes, 60);
    Put<int32_t>(bytes, 5);
    bytes.append(60, '\0');
    for (int k = 0; k < kHstBars; ++k) {
      const double p = 1.1 + 0.01 * std::sin(k / 50.0);
      Put<int32_t>(bytes, 946684800 + k * 60);  // minute bars from 2000
      for (double v : {p, p - 0.001, p + 0.001, p + 0.0002, 100.0}) Put<double>(bytes, v);
    }
    std::ofstream(name, std::ios::binary) << bytes;
    kes::bench::AtEndOfRun([] { std::filesystem::remove(HstFile()); });
    return name;
  }();
  return file;
}

void BM_LoadBarsHst1M(benchmark::State& state) {
  const std::string& file = HstFile();
  for (auto _ : state) {
    kes::TPriceBarA bars;
    std::string message;
    benchmark::DoNotOptimize(kes::LoadBarsHstMT4(file, bars, 0, nullptr, message));
    benchmark::DoNotOptimize(bars.data());
  }
}
BENCHMARK(BM_LoadBarsHst1M)->Unit(benchmark::kMillisecond);

void BM_ReadHstBytes(benchmark::State& state) {
  const std::string& file = HstFile();
  for (auto _ : state) {
    std::string bytes;
    benchmark::DoNotOptimize(kes::ReadFileBytes(file, bytes));
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ReadHstBytes)->Unit(benchmark::kMillisecond);

void StartGui() {
  static QGuiApplication* app = nullptr;
  if (app) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "price_chart_bench";
  static char* argv[] = {name, nullptr};
  app = new QGuiApplication(argc, argv);
  kes::InstallFontSubstitutions();
}

// 5,000 daily candles, all in view: slots of two pixels.
kes::TFXChart* NewChart() {
  auto* c = new kes::TFXChart;
  kes::TInstrument inst;
  inst.Code = "EURUSD";
  inst.TF = 1440;
  inst.Point = 0.0001;
  c->inst = {inst};
  kes::TPriceBarA bars;
  double t = 0;
  kes::EncodeBarTime(2024, 6, 28, 12, 0, 0, t);
  // Two screens and a little: the older screen is where a scroll goes.
  for (int k = 0; k < 2 * kChartBars + 10; ++k) {
    kes::TPriceBar b;
    b.Time = t - k;
    const double p = 1.1 + 0.05 * std::sin(k / 40.0);
    b.Open = p * (1 + 0.003 * std::sin(k * 1.3));
    b.Close = p * (1 - 0.003 * std::sin(k * 1.3));
    b.High = std::max(b.Open, b.Close) * 1.002;
    b.Low = std::min(b.Open, b.Close) * 0.998;
    bars.push_back(b);
  }
  c->Bars = {bars};
  c->OverlaysOff = true;
  c->TradingPlatform.TradingSystem = 2;
  c->TradingPlatform.ChartStyle = 2;
  c->ColorSet.Background = 0xFFFFFF;
  c->ColorSet.BodyUp = 0x00C000;
  c->ColorSet.BodyDn = 0x0000C0;
  c->ColorSet.CandleWidth = 1;
  return c;
}

kes::TFXChart& Chart() {
  static kes::TFXChart* chart = NewChart();
  return *chart;
}

// The same chart with the trading overlays of trading system 0: the MACD pane with its
// strokes, the signal marks and a moving average.
kes::TFXChart& TradingChart() {
  static kes::TFXChart* chart = [] {
    kes::TFXChart* c = NewChart();
    c->OverlaysOff = false;
    c->TradingPlatform.TradingSystem = 0;
    c->MarketInfo.assign(1, kes::TMarketInfo{});
    c->MarketInfo[0].Digits = 4;
    kes::TFXObject ma;
    ma.Kind = 1;
    ma.Period = 10;
    c->FXObjects = {ma};
    return c;
  }();
  return *chart;
}

constexpr int kChartWidth = 2 * kChartBars + 90, kChartHeight = 600;

void BM_PlotChart5000(benchmark::State& state) {
  StartGui();
  kes::TFXChart& chart = Chart();
  kes::ImageCanvas canvas(kChartWidth, kChartHeight);
  for (auto _ : state) {
    int32_t signal = 0;
    const std::string err = chart.Plot(canvas, nullptr, signal, 0);
    if (!err.empty() || chart.BarsInView < kChartBars) state.SkipWithError(err.c_str());
  }
}
BENCHMARK(BM_PlotChart5000)->Unit(benchmark::kMillisecond);

// Plotted again with the same bars, the oscillator is taken from its cache.
void BM_PlotTradingChart5000(benchmark::State& state) {
  StartGui();
  kes::TFXChart& chart = TradingChart();
  kes::ImageCanvas canvas(kChartWidth, kChartHeight), pane(kChartWidth, 150);
  for (auto _ : state) {
    int32_t signal = 0;
    const std::string err = chart.Plot(canvas, &pane, signal, 0);
    if (!err.empty() || chart.BarsInView < kChartBars) state.SkipWithError(err.c_str());
  }
}
BENCHMARK(BM_PlotTradingChart5000)->Unit(benchmark::kMillisecond);

// The financial view scrolled back by one screen: the oldest bar shown is the one a screen
// older than the newest window's, and the chart is drawn from there.
void BM_ScrollChartOneScreen5000(benchmark::State& state) {
  StartGui();
  kes::TFXChart& chart = Chart();
  kes::ImageCanvas canvas(kChartWidth, kChartHeight);
  const double start = chart.Bars[0][2 * kChartBars - 1].Time;
  for (auto _ : state) {
    int32_t signal = 0;
    const std::string err = chart.Plot(canvas, nullptr, signal, start);
    if (!err.empty() || chart.BarsInView < kChartBars || chart.FirstVisibleTime > start) {
      state.SkipWithError(err.empty() ? "not scrolled" : err.c_str());
    }
  }
}
BENCHMARK(BM_ScrollChartOneScreen5000)->Unit(benchmark::kMillisecond);

// The same picture with QPainter alone: the background, and per candle its wick and body.
void BM_PaintCandles5000(benchmark::State& state) {
  StartGui();
  const kes::TPriceBarA& bars = Chart().Bars[0];
  QImage image(kChartWidth, kChartHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::white);
    const double low = 1.04, perPixel = 0.12 / 550;
    for (int i = 0; i < kChartBars; ++i) {
      const kes::TPriceBar& b = bars[i];
      const int x = 40 + 2 * (kChartBars - i);
      auto y = [&](double v) { return 570 - static_cast<int>(std::lround((v - low) / perPixel)); };
      p.setPen(Qt::black);
      p.drawLine(x, y(b.High), x, y(b.Low));
      p.setBrush(b.Open < b.Close ? QColor(Qt::green) : QColor(Qt::red));
      p.drawRect(QRect(QPoint(x, std::min(y(b.Open), y(b.Close))),
                       QPoint(x + 1, std::max(y(b.Open), y(b.Close)))));
    }
  }
}
BENCHMARK(BM_PaintCandles5000)->Unit(benchmark::kMillisecond);

// The shipped transit table (SYS/ksmt4.db, some 94,000 events).
const std::string& TransitTable() {
  static const std::string file = std::string(KES_BASE_DIR) + "/SYS/ksmt4.db";
  return file;
}

void BM_TransitListRange(benchmark::State& state) {
  for (auto _ : state) {
    const std::string range = kes::GetTransitListRange(TransitTable());
    if (range.find("File not found") != std::string::npos) state.SkipWithError(range.c_str());
    benchmark::DoNotOptimize(range.data());
  }
}
BENCHMARK(BM_TransitListRange)->Unit(benchmark::kMicrosecond);

// The first and the last moment read beside the row count, in one query on a connection of
// its own: the count makes SQLite read the whole index.
void BM_TransitCountedRange(benchmark::State& state) {
  for (auto _ : state) {
    kes::TSqliteDb db;
    if (const std::string e =
            db.Open(TransitTable(), "transit", "bench", kes::TSqliteDb::TAccess::readOnly);
        !e.empty()) {
      state.SkipWithError(e.c_str());
      break;
    }
    kes::TSqliteStatement q(db, "SELECT COUNT(*), MIN(jd), MAX(jd) FROM transit", "bench");
    if (q.Step() != kes::TSqliteStatement::TStep::row) state.SkipWithError("no row");
    benchmark::DoNotOptimize(q.ColumnDouble(2));
  }
}
BENCHMARK(BM_TransitCountedRange)->Unit(benchmark::kMicrosecond);

// Only the connection that each range opens.
void BM_OpenTransitTable(benchmark::State& state) {
  for (auto _ : state) {
    kes::TSqliteDb db;
    if (const std::string e =
            db.Open(TransitTable(), "transit", "bench", kes::TSqliteDb::TAccess::readOnly);
        !e.empty()) {
      state.SkipWithError(e.c_str());
      break;
    }
  }
}
BENCHMARK(BM_OpenTransitTable)->Unit(benchmark::kMicrosecond);

const bool registered =
    (kes::bench::CompareAfterRun({"BM_LoadBarsHst1M", "1,000,000 bars of a history file"},
                                 {"BM_ReadHstBytes", "reading the file's bytes"}),
     kes::bench::CompareAfterRun({"BM_PlotChart5000", "a chart of 5,000 candles with its axes"},
                                 {"BM_PaintCandles5000", "the candles painted with QPainter"}),
     kes::bench::CompareAfterRun(
         {"BM_PlotTradingChart5000", "the chart with the trading overlays of trading system 0"},
         {"BM_PlotChart5000", "the chart alone"}),
     kes::bench::CompareAfterRun(
         {"BM_ScrollChartOneScreen5000", "the chart scrolled back one screen of 5,000 candles"},
         {"BM_PlotChart5000", "the newest screen drawn"}),
     kes::bench::CompareAfterRun(
         {"BM_TransitListRange", "the transit table's first and last moment from its index"},
         {"BM_TransitCountedRange", "the same beside the count of its rows"}),
     kes::bench::CompareAfterRun(
         {"BM_TransitListRange", "the transit table's range on a connection of its own"},
         {"BM_OpenTransitTable", "opening that connection alone"}),
     true);

}  // namespace
