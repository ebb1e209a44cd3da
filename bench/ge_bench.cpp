// The graphic ephemeris against the bare Swiss Ephemeris calls it needs: 50, 100 and 200 years
// of the ten planets with their conjunctions and oppositions drawn on a 1000 x 640 bitmap (the
// same number of pixel columns, so the cost should follow the span no more than the events
// do), and the Bradley siderograph of a year.
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <swephexp.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_main.h"
#include "core/astro/search/time_search.h"
#include "core/astro/time/calendar.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/star.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/state/view_state.h"
#include "core/store/bradley_profile.h"
#include "core/store/color_file.h"
#include "core/store/ge_template.h"
#include "core/store/ini_file.h"
#include "core/store/preference_keys.h"
#include "core/ui/astro_fonts.h"
#include "finance/graphic_ephemeris/bradley.h"
#include "finance/graphic_ephemeris/ge_aspects.h"
#include "finance/graphic_ephemeris/ge_driver.h"
#include "numeron.h"
#include "platform/canvas/font_substitutions.h"
#include "platform/canvas/image_canvas.h"

namespace {

constexpr int kWidth = 1000, kHeight = 640;
constexpr int kPlanets = 10;  // Sun .. Pluto

kes::TOtherGraphStyles& OtherGraphs() {
  static kes::TOtherGraphStyles styles{};
  return styles;
}

// The program's start, as far as the graphic ephemeris needs it.
// The application lives until the process ends: destroyed among the exit handlers, after Qt's
// own thread data, it would crash and lose the ratios still in the output buffer.
void StartProgram() {
  static QGuiApplication* app = nullptr;
  if (app) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "ge_bench";
  static char* argv[] = {name, nullptr};
  app = new QGuiApplication(argc, argv);
  kes::InstallFontSubstitutions();
  kes::ApplyPreferenceDefaults(kes::Preferences);
  kes::ApplyDefaults(kes::BradleyKeys(kes::Preferences.Bradley));
  kes::EphemerisMode = kes::emExternal;
  const std::string sys = std::string(KES_BASE_DIR) + "/SYS/";
  kes::LoadColorSets(sys + "COLOR.INI", kes::ColorSets, 0, 2, kes::ChartTypeAttributes,
                     OtherGraphs());
  kes::LoadAstroFonts(kes::Preferences.Fonts, kes::TIniFile(), sys);
}

// Years from 1950 of the transits of Sun .. Pluto, longitudes modulo 180 with their
// conjunctions and oppositions marked.
kes::TGraphicEphemeris SpanSettings(int years) {
  kes::TGraphicEphemeris ge;
  kes::TStars stars;
  kes::LoadGEPrefs(kes::TIniFile(), {ge, kes::ChartTypeAttributes[1], stars});
  ge.OtherGraphStyles = OtherGraphs();
  ge.TimeRange = {};
  ge.TimeRange.Years = static_cast<uint8_t>(years);
  ge.TimeRange.StartJD = kes::JulDayGregorian(1, 1, 1950, 0);
  ge.ChartTypeOn.assign(kes::kChartKindCount, false);
  ge.ChartTypeOn[kes::ckTransit] = true;
  ge.DataType = 1;
  ge.HarmInd = 1;
  ge.ShowAspAs = 1;
  ge.NatPlace.Name = "Greenwich";
  ge.NatPlace.Lat = 51.4769;
  auto& vis = kes::ChartTypeAttributes[1][kes::ckTransit].PlanetVis;
  vis.fill(false);
  for (int obj = kes::obSun; obj <= kes::obPluto; ++obj) vis[obj] = true;
  return ge;
}

void BM_GraphicEphemerisYears(benchmark::State& state) {
  StartProgram();
  const kes::TGraphicEphemeris settings = SpanSettings(static_cast<int>(state.range(0)));
  kes::ImageCanvas canvas(kWidth, kHeight);
  kes::TGraphicEphemeris ge;
  for (auto _ : state) {
    ge = settings;
    const kes::TGEResult r = kes::PlotGE(ge, canvas, {0, 0, kWidth, kHeight}, {});
    benchmark::DoNotOptimize(r);
  }
  state.counters["events"] =
      static_cast<double>(kes::FindGraphAspects(kes::GEChartRows, ge).size());
  // The pictures, to compare those of two builds: KES_GE_BENCH_PICTURES names a folder.
  if (const QString folder = qEnvironmentVariable("KES_GE_BENCH_PICTURES"); !folder.isEmpty()) {
    canvas.image().save(folder + QStringLiteral("/ge_%1_years.png").arg(state.range(0)));
  }
}
BENCHMARK(BM_GraphicEphemerisYears)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The same spans with the library alone: the ten positions at every pixel column, then every
// conjunction and opposition found between two columns timed with the same solver from the
// two bodies' positions and speeds, a solve given up once its bracket, a day or shorter, is
// too far from the target at both ends to hold it at the bodies' rates (a body that went
// more than half a turn round the other between two columns: the bracket closes on a wrap).
void BM_SweGraphicEphemerisYears(benchmark::State& state) {
  StartProgram();
  const kes::TGraphicEphemeris settings = SpanSettings(static_cast<int>(state.range(0)));
  // The pixel columns the drawing has.
  kes::ImageCanvas canvas(kWidth, kHeight);
  kes::TGraphicEphemeris probe = settings;
  kes::PlotGE(probe, canvas, {0, 0, kWidth, kHeight}, {});
  const int steps = probe.Axes.PlotRight - probe.Axes.PlotLeft;
  const double start = probe.Axes.XV0, step = probe.StepDays;

  char serr[AS_MAXCH];
  double x[6];
  std::vector<std::array<double, kPlanets>> lon(steps);
  const auto longitude = [&](double jd, int body) {
    swe_calc_ut(jd, body, numFlagsFiles, x, serr);
    return x[0];
  };
  using kes::Wrap180;
  for (auto _ : state) {
    for (int r = 0; r < steps; ++r) {
      for (int b = 0; b < kPlanets; ++b) lon[r][b] = longitude(start + r * step, SE_SUN + b);
    }
    int events = 0;
    for (int r = 0; r + 1 < steps; ++r) {
      for (int i = 0; i < kPlanets; ++i) {
        for (int j = i + 1; j < kPlanets; ++j) {
          for (const double target : {0.0, 180.0}) {
            const double g1 = Wrap180(lon[r][i] - lon[r][j] - target);
            const double g2 = Wrap180(lon[r + 1][i] - lon[r + 1][j] - target);
            if ((g1 < 0) == (g2 < 0) || std::fabs(g1 - g2) > 180) continue;
            struct {
              double T, Diff, Rate;
            } ends[2] = {{0, 0, NAN}, {0, 0, NAN}};  // below and above the target
            const kes::TAngleAt separation = [&](double t, double& sep, double& rate) {
              sep = longitude(t, SE_SUN + i);
              rate = x[3];
              sep -= longitude(t, SE_SUN + j);
              rate -= x[3];
              const double diff = Wrap180(sep - target);
              if (diff == 0) return true;
              ends[diff < 0 ? 0 : 1] = {t, diff, rate};
              const double width = std::fabs(ends[1].T - ends[0].T);
              if (std::isnan(ends[0].Rate) || std::isnan(ends[1].Rate) || width > 1) return true;
              const double reach =
                  (std::max(std::fabs(ends[0].Rate), std::fabs(ends[1].Rate)) + 1) * width + 0.02;
              return std::fabs(ends[0].Diff) <= reach || std::fabs(ends[1].Diff) <= reach;
            };
            benchmark::DoNotOptimize(
                kes::SolveBracketed(separation, target, start + r * step, start + (r + 1) * step));
            ++events;
          }
        }
      }
    }
    state.counters["events"] = events;
  }
}
BENCHMARK(BM_SweGraphicEphemerisYears)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The siderograph of 2024, one point per pixel column of a 1000-pixel picture.
constexpr int kYearSteps = 944;

void BM_BradleyYear(benchmark::State& state) {
  StartProgram();
  kes::TAPix curves(1);
  for (auto _ : state) {
    kes::TBradley b;
    b.Settings = kes::Preferences.Bradley;
    b.Settings.AspOn.assign(kes::kAspectCount, false);
    for (int k = 0; k < 5; ++k) b.Settings.AspOn[k] = true;
    b.Charts[0].JD = kes::JulDayGregorian(1, 1, 2024, 0);
    b.Charts[0].GeoLat = 51.4769;
    b.Scale = 360;
    b.Step = 366.0 / kYearSteps;
    benchmark::DoNotOptimize(b.Calculate(curves, kYearSteps, 0));
  }
}
BENCHMARK(BM_BradleyYear)->Unit(benchmark::kMillisecond);

// Its library calls: Sun .. Pluto and the node at every step, the obliquity once.
void BM_SweBradleyYear(benchmark::State& state) {
  StartProgram();
  char serr[AS_MAXCH];
  double x[6];
  const double start = kes::JulDayGregorian(1, 1, 2024, 0), step = 366.0 / kYearSteps;
  for (auto _ : state) {
    swe_calc_ut(start, SE_ECL_NUT, 0, x, serr);
    for (int r = 0; r < kYearSteps; ++r) {
      for (int b = 0; b < kPlanets; ++b) {
        benchmark::DoNotOptimize(swe_calc_ut(start + r * step, SE_SUN + b, numFlagsFiles, x, serr));
      }
      benchmark::DoNotOptimize(swe_calc_ut(start + r * step, SE_TRUE_NODE, numFlagsFiles, x, serr));
    }
  }
}
BENCHMARK(BM_SweBradleyYear)->Unit(benchmark::kMillisecond);

const bool registered =
    (kes::bench::CompareAfterRun(
         {"BM_GraphicEphemerisYears/50", "PlotGE, 50 years of ten planets with aspect events"},
         {"BM_SweGraphicEphemerisYears/50", "the libswe calls it needs"}),
     kes::bench::CompareAfterRun(
         {"BM_GraphicEphemerisYears/100", "PlotGE, 100 years of ten planets with aspect events"},
         {"BM_SweGraphicEphemerisYears/100", "the libswe calls it needs"}),
     kes::bench::CompareAfterRun(
         {"BM_GraphicEphemerisYears/200", "PlotGE, 200 years of ten planets with aspect events"},
         {"BM_SweGraphicEphemerisYears/200", "the libswe calls it needs"}),
     kes::bench::CompareAfterRun({"BM_BradleyYear", "the Bradley siderograph of a year"},
                                 {"BM_SweBradleyYear", "the libswe calls it needs"}),
     true);

}  // namespace
