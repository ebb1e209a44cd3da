// DrawWheel on an 800 x 800 screen bitmap: a single natal chart and a four-ring wheel, cast
// from real moments, with the colour file and the symbol fonts of the base folder. Then the
// single wheel saved as BMP, PNG and GIF against drawing it.
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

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
#include "platform/picture/picture_file.h"
#include "present/wheel/wheel_painter.h"

namespace {

constexpr int kSide = 800;

// The program's start, as far as the wheel needs it: a GUI application for the fonts, the
// preferences' defaults, the colour sets and the symbol fonts.
std::unique_ptr<QGuiApplication>& App() {
  static std::unique_ptr<QGuiApplication> app;
  return app;
}

// Ends the application while Qt's own static objects still exist.
void EndProgram() {
  App().reset();
}

void StartProgram() {
  std::unique_ptr<QGuiApplication>& app = App();
  if (app) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "wheel_bench";
  static char* argv[] = {name, nullptr};
  app = std::make_unique<QGuiApplication>(argc, argv);
  kes::bench::AtEndOfRun(EndProgram);
  kes::InstallFontSubstitutions();
  kes::ApplyPreferenceDefaults(kes::Preferences);
  kes::AspOn.assign(kes::kAspectCount, false);
  for (int k = 0; k <= 8; ++k) kes::AspOn[k] = true;
  kes::EphemerisMode = kes::emExternal;
  const std::string sys = std::string(KES_BASE_DIR) + "/SYS/";
  kes::TChartTypeRings chartTypes{};
  kes::TOtherGraphStyles otherGraphs{};
  kes::LoadColorSets(sys + "COLOR.INI", kes::ColorSets, 0, 2, chartTypes, otherGraphs);
  kes::LoadAstroFonts(kes::Preferences.Fonts, kes::TIniFile(), sys);
}

kes::TAstroChart Cast(int year, int month, int day, double utHours, double lat, double lon) {
  kes::TAstroChart c;
  c.JD = kes::JulDayGregorian(day, month, year, utHours);
  c.GeoLat = lat;
  c.GeoLon = lon;
  c.ChartName = "Chart";
  c.PlaceName = "Place";
  c.Palette = 2;
  c.ObjOn.assign(kes::kObjectCount, 0);
  c.ObjShown.assign(kes::kObjectCount, 0);
  for (int i = kes::obSun; i <= kes::obCusp12; ++i) c.ObjOn[i] = 1;
  for (int i = kes::obSun; i <= kes::obFortune; ++i) c.ObjShown[i] = 1;
  c.ObjShown[kes::obAsc] = c.ObjShown[kes::obMC] = 1;
  kes::CalcChart(c);
  return c;
}

// The charts of one wheel and their aspects.
struct TWheel {
  kes::TAstroChartA Charts;
  std::unique_ptr<kes::TAspectBlock> Block = std::make_unique<kes::TAspectBlock>();

  explicit TWheel(kes::TAstroChartA charts) : Charts(std::move(charts)) {
    StartProgram();
    kes::TOrbTable orbs;
    orbs.Fill(kes::kDefaultOrb);
    kes::CalcAspects(Charts, *Block, orbs, 1.0);
  }

  void Draw(kes::ImageCanvas& canvas) {
    const kes::TPrinterPreferences printer;
    kes::TRect wheel{};
    kes::DrawWheel(Charts, Block->Grids[0], 0, {0, 0, kSide, kSide}, canvas, printer, false, 0,
                   wheel);
    benchmark::DoNotOptimize(wheel);
  }
};

TWheel SingleWheel() {
  return TWheel({Cast(1990, 6, 15, 12.5, 52.52, 13.405)});
}

void DrawCharts(benchmark::State& state, kes::TAstroChartA charts) {
  TWheel w(std::move(charts));
  kes::ImageCanvas canvas(kSide, kSide);
  for (auto _ : state) w.Draw(canvas);
}

void BM_DrawWheelSingle(benchmark::State& state) {
  TWheel w = SingleWheel();
  kes::ImageCanvas canvas(kSide, kSide);
  for (auto _ : state) w.Draw(canvas);
}
// CPU time, like the saves it is compared with: their wait for the disk depends on the
// machine's other work, not on the encoders.
BENCHMARK(BM_DrawWheelSingle)->Unit(benchmark::kMillisecond);

// The drawn single wheel saved again and again over one file of a fresh folder.
void SaveWheel(benchmark::State& state, kes::TPictureFormat format, const char* name) {
  TWheel w = SingleWheel();
  kes::ImageCanvas canvas(kSide, kSide);
  w.Draw(canvas);
  const QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath(QString::fromLatin1(name));
  for (auto _ : state) {
    const QString error = kes::SavePictureFile(canvas.image(), file, format);
    if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
  }
}
void BM_SaveWheelBmp(benchmark::State& state) {
  SaveWheel(state, kes::pfBmp, "wheel.bmp");
}
BENCHMARK(BM_SaveWheelBmp)->Unit(benchmark::kMillisecond);
void BM_SaveWheelPng(benchmark::State& state) {
  SaveWheel(state, kes::pfPng, "wheel.png");
}
BENCHMARK(BM_SaveWheelPng)->Unit(benchmark::kMillisecond);
void BM_SaveWheelGif(benchmark::State& state) {
  SaveWheel(state, kes::pfGif, "wheel.gif");
}
BENCHMARK(BM_SaveWheelGif)->Unit(benchmark::kMillisecond);

void BM_DrawWheelFourRings(benchmark::State& state) {
  DrawCharts(state, {Cast(1990, 6, 15, 12.5, 52.52, 13.405), Cast(2024, 4, 8, 17.3, 51.5, -0.13),
                     Cast(1969, 7, 20, 20.3, 40.7, -74.0), Cast(1999, 12, 31, 13, -33.9, 151.2)});
}
BENCHMARK(BM_DrawWheelFourRings)->Unit(benchmark::kMillisecond);

const kes::bench::TBenchSide kDrawing{"BM_DrawWheelSingle",
                                      "DrawWheel, one natal chart, 800 x 800"};
const bool registered = (kes::bench::CompareAfterRun(
                             {"BM_SaveWheelBmp", "SavePictureFile of that wheel as BMP"}, kDrawing),
                         kes::bench::CompareAfterRun(
                             {"BM_SaveWheelPng", "SavePictureFile of that wheel as PNG"}, kDrawing),
                         kes::bench::CompareAfterRun(
                             {"BM_SaveWheelGif", "SavePictureFile of that wheel as GIF"}, kDrawing),
                         true);

}  // namespace
