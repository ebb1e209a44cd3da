// The date conversion of the entry controls against the Swiss Ephemeris' own, and one step of
// the floating event wheel (cast at a centre, aspects, wheel, date field) against casting,
// the aspect grid and drawing of the same chart by the bare calls, on a picture of the
// window's size.
#include <QApplication>

#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "bench/bench_main.h"
#include "core/astro/chart/aspects.h"
#include "core/astro/chart/chart_calc.h"
#include "core/astro/time/calendar.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/ephemeris_state.h"
#include "core/store/color_file.h"
#include "core/store/ini_file.h"
#include "core/store/preference_keys.h"
#include "core/ui/astro_fonts.h"
#include "platform/canvas/font_substitutions.h"
#include "platform/canvas/image_canvas.h"
#include "present/controls/calendar_date.h"
#include "present/controls/float_wheel.h"
#include "present/wheel/wheel_painter.h"

namespace {

constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 280;
constexpr double kStartJD = 2460371.125;  // 1 March 2024, 15:00 UT
constexpr double kStepDays = 1.0 / 24;

// The program's start, as far as the window and the wheel need it.
void StartProgram() {
  // Never destroyed: at exit Qt's own statics may already be gone.
  static QApplication* app = nullptr;
  if (app) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "controls_bench";
  static char* argv[] = {name, nullptr};
  app = new QApplication(argc, argv);
  kes::InstallFontSubstitutions();
  kes::ApplyPreferenceDefaults(kes::Preferences);
  kes::AspOn.assign(kes::kAspectCount, true);
  kes::AspOrbs.assign(1, kes::TFloatA(kes::DefaultOrbs[0].begin(), kes::DefaultOrbs[0].end()));
  kes::EphemerisMode = kes::emExternal;
  const std::string sys = std::string(KES_BASE_DIR) + "/SYS/";
  kes::TChartTypeRings chartTypes{};
  kes::TOtherGraphStyles otherGraphs{};
  kes::LoadColorSets(sys + "COLOR.INI", kes::ColorSets, 0, 2, chartTypes, otherGraphs);
  kes::LoadAstroFonts(kes::Preferences.Fonts, kes::TIniFile(), sys);
}

kes::TAstroChart NewChart() {
  kes::TAstroChart c;
  c.JD = kStartJD;
  c.ChartName = "Event";
  c.Palette = 1;
  c.ObjOn.assign(kes::kObjectCount, 0);
  c.ObjShown.assign(kes::kObjectCount, 0);
  for (int i = kes::obSun; i <= kes::obCusp12; ++i) c.ObjOn[i] = 1;
  for (int i = kes::obSun; i <= kes::obPluto; ++i) c.ObjShown[i] = 1;
  return c;
}

void BM_CalendarDateToJD(benchmark::State& state) {
  int day = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kes::CalendarDateToJD(1582, 10, day, kes::caJulian, 12.5));
    day = day % 28 + 1;
  }
}
BENCHMARK(BM_CalendarDateToJD);

void BM_SweJuldayJulian(benchmark::State& state) {
  int day = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(swe_julday(1582, 10, day, 12.5, SE_JUL_CAL));
    day = day % 28 + 1;
  }
}
BENCHMARK(BM_SweJuldayJulian);

void BM_DrawFloatWheel(benchmark::State& state) {
  StartProgram();
  kes::TWForm window;
  window.Img().resize(kPictureWidth, kPictureHeight);
  window.SetChart(NewChart());
  double jd = kStartJD;
  for (auto _ : state) {
    kes::DrawFloatWheel(window, jd);
    jd += kStepDays;
  }
}
BENCHMARK(BM_DrawFloatWheel)->Unit(benchmark::kMillisecond);

void BM_CastAndDrawWheel(benchmark::State& state) {
  StartProgram();
  kes::TAstroChartA charts{NewChart()};
  auto grid = std::make_unique<kes::TAspectGrid>();
  kes::ClearAspectGrid(*grid);
  const kes::TPrinterPreferences printer;
  std::vector<bool> majors(kes::kAspectCount, false);
  for (int k = 0; k <= 4; ++k) majors[k] = true;
  double jd = kStartJD;
  for (auto _ : state) {
    charts[0].JD = jd;
    kes::CalcChart(charts[0]);
    kes::ClearAspectGrid(*grid);
    kes::CalcAspectsOneChart(charts[0], *grid, kes::AspOrbs[0]);
    kes::ImageCanvas canvas(kPictureWidth, kPictureHeight);
    kes::TRect wheel{};
    kes::DrawWheel(charts, *grid, 0, {0, 0, kPictureWidth - 5, kPictureHeight - 5}, canvas, printer,
                   false, 0, wheel, &majors);
    benchmark::DoNotOptimize(wheel);
    jd += kStepDays;
  }
}
BENCHMARK(BM_CastAndDrawWheel)->Unit(benchmark::kMillisecond);

const bool registered =
    (kes::bench::CompareAfterRun(
         {"BM_CalendarDateToJD", "CalendarDateToJD, a Julian-calendar date"},
         {"BM_SweJuldayJulian", "swe_julday, the same date"}),
     kes::bench::CompareAfterRun(
         {"BM_DrawFloatWheel", "one step of the event wheel"},
         {"BM_CastAndDrawWheel", "cast, aspects and DrawWheel by the bare calls"}),
     true);

}  // namespace
