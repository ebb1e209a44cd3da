// The chart summary of one cast chart, end to end: dignities, texts, widths measured in the
// report font, the RTF table; and the same document read into the report view's document.
// The report writers into the report view: the wheel view report of one chart (title block,
// chart summary, the two balance pictures) against the summary document without pictures and
// view; a year's void-of-course Moon report against the twelve months' bare period searches.
#include <QApplication>
#include <QTextDocument>
#include <memory>

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "bench/bench_main.h"
#include "core/astro/chart/chart_calc.h"
#include "core/astro/search/void_of_course.h"
#include "core/model/state/ephemeris_state.h"
#include "platform/canvas/font_substitutions.h"
#include "present/reports/chart_summary.h"
#include "present/reports/report_view.h"
#include "present/reports/rtf_document.h"
#include "present/reports/rtf_reader.h"
#include "present/reports/void_moon_report.h"
#include "present/reports/wheel_report.h"

namespace {

// Text measurement and the view need the application object; made once, before the first run.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "reports_bench";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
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
    const std::string rtf = kes::RTFChartHeader(*chart) + kes::ChartSummaryTable(*chart) + "}}";
    QTextDocument document;
    benchmark::DoNotOptimize(kes::ReadRTF(rtf, document));
  }
}
BENCHMARK(BM_ChartSummaryDocument)->Unit(benchmark::kMicrosecond);

void BM_WheelViewReport(benchmark::State& state) {
  EnsureApplication();
  const auto chart = CastChart();
  kes::TReportView view;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kes::ElementsAndModesReport(*chart, view, kes::ckScreen));
  }
}
BENCHMARK(BM_WheelViewReport)->Unit(benchmark::kMicrosecond);

constexpr int kVoidMoonYear = 2024;

void BM_VoidMoonYearReport(benchmark::State& state) {
  EnsureApplication();
  kes::TReportView view;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kes::VoidMoonReport(view, {kVoidMoonYear, 1, 12, 0, 0}));
  }
}
BENCHMARK(BM_VoidMoonYearReport)->Unit(benchmark::kMillisecond);

void BM_VoidMoonYearSearch(benchmark::State& state) {
  for (auto _ : state) {
    for (int month = 1; month <= 12; ++month) {
      kes::TVOC voc;
      voc.Year = kVoidMoonYear;
      voc.Month = month;
      benchmark::DoNotOptimize(kes::CalcVOCMoon(voc));
    }
  }
}
BENCHMARK(BM_VoidMoonYearSearch)->Unit(benchmark::kMillisecond);

const bool registered =
    (kes::bench::CompareAfterRun({"BM_WheelViewReport", "the wheel view report of one chart"},
                                 {"BM_ChartSummaryDocument", "the summary document alone"}),
     kes::bench::CompareAfterRun({"BM_VoidMoonYearReport", "a year's void-of-course report"},
                                 {"BM_VoidMoonYearSearch", "twelve bare CalcVOCMoon months"}),
     true);

}  // namespace
