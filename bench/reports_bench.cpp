// The chart summary of one cast chart, end to end: dignities, texts, widths measured in the
// report font, the RTF table; and the same document read into the report view's document.
#include <QGuiApplication>
#include <QTextDocument>
#include <memory>

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "bench/bench_main.h"
#include "core/astro/chart_calc.h"
#include "core/model/ephemeris_state.h"
#include "platform/canvas/font_substitutions.h"
#include "present/reports/chart_summary.h"
#include "present/reports/rtf_document.h"
#include "present/reports/rtf_reader.h"

namespace {

// Text measurement needs the application object; made once, before the first run.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "reports_bench";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance() == nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    kes::InstallFontSubstitutions();
  }
}

std::unique_ptr<kes::TAstroChart> CastChart() {
  kes::EphemerisMode = kes::emExternal;
  auto chart = std::make_unique<kes::TAstroChart>();
  chart->JD = swe_julday(1990, 6, 15, 3, SE_GREG_CAL);
  chart->GeoLat = 40.7128;
  chart->GeoLon = -74.006;
  chart->ChartName = "New York";
  chart->PlaceName = "New York, NY";
  chart->ObjOn.assign(kes::kObjectCount, 0);
  for (int i = kes::obSun; i <= kes::obAsc; ++i) chart->ObjOn[i] = 1;
  chart->ObjShown = chart->ObjOn;
  kes::CalcChart(*chart);
  return chart;
}

void BM_ChartSummaryTable(benchmark::State& state) {
  EnsureApplication();
  const auto chart = CastChart();
  for (auto _ : state) benchmark::DoNotOptimize(kes::ChartSummaryTable(*chart));
}
BENCHMARK(BM_ChartSummaryTable)->Unit(benchmark::kMicrosecond);

// The title block and the summary as one document, read into a text document.
void BM_ChartSummaryDocument(benchmark::State& state) {
  EnsureApplication();
  const auto chart = CastChart();
  for (auto _ : state) {
    const std::string rtf =
        kes::RTFChartHeader(*chart) + kes::ChartSummaryTable(*chart) + "}}";
    QTextDocument document;
    benchmark::DoNotOptimize(kes::ReadRTF(rtf, document));
  }
}
BENCHMARK(BM_ChartSummaryDocument)->Unit(benchmark::kMicrosecond);

}  // namespace
