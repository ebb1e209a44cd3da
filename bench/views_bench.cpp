// The main window's views in this process (offscreen) with a work list of 20 charts:
// selecting another work chart until the wheel view is painted, and until the summary beside
// it is shown too, against drawing the same wheel alone; a time step of a single chart and of a
// bi-wheel until the wheel view is painted, against the same step cast and drawn alone; and each
// table view built for a year (twelve months; the fertility calendar shows its month) until its
// first page is painted (the void of course, the Moon through the houses and the phenomena also
// until read and laid out to their end), against its report writer alone on a view of its own; and
// the switch to the graphic ephemeris of ten years until painted, against its drawing alone.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "app/main_window.h"
#include "app/picture_box.h"
#include "app/program_block.h"
#include "app/view_charts.h"
#include "bench/bench_main.h"
#include "core/astro/chart/aspect_grid.h"
#include "core/astro/chart/aspects.h"
#include "core/astro/chart/default_chart.h"
#include "core/astro/work_list/chart_date.h"
#include "core/astro/work_list/chart_list.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/view_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/text/language.h"
#include "core/ui/message_dlg.h"
#include "core/ui/message_form.h"
#include "finance/graphic_ephemeris/ge_driver.h"
#include "platform/canvas/font_substitutions.h"
#include "platform/canvas/image_canvas.h"
#include "present/reports/fertility_calendar.h"
#include "present/reports/moon_houses_report.h"
#include "present/reports/phenomena_calendar.h"
#include "present/reports/report_view.h"
#include "present/reports/void_moon_report.h"
#include "present/wheel/wheel_painter.h"

namespace {

namespace fs = std::filesystem;
using namespace kes;

constexpr int kCharts = 20;
constexpr int kYear = 2024;

struct TBench {
  fs::path Root;
  std::unique_ptr<QApplication> App;
  std::unique_ptr<TProgramBlock> Program;
  std::string Problem;
  int Boxes = 0;
};

TBench& Bench() {
  static TBench bench;
  return bench;
}

void EndRun() {
  TBench& b = Bench();
  b.Program.reset();
  b.App.reset();
  std::error_code ec;
  fs::remove_all(b.Root, ec);
}

// The program started on a private base folder whose work list has 20 charts, in the wheel
// view, with the tables set to a year from January.
TfrmMain* Window() {
  TBench& b = Bench();
  if (b.Program || !b.Problem.empty()) return b.Program ? b.Program->MainWindow() : nullptr;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  static int argc = 1;
  static char name[] = "views_bench";
  static char* argv[] = {name, nullptr};
  b.App = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Kestrion"));
  kes::bench::AtEndOfRun(EndRun);
  InstallFontSubstitutions();
  static TScopedMessageFormRunner boxes([](TMessageForm& form) {
    ++Bench().Boxes;
    form.Button(form.Button(mbYes) ? mbNo : mbOK)->click();
    return form.result();
  });

  b.Root = fs::temp_directory_path() / ("kes_views_bench_" + std::to_string(::getpid()));
  const fs::path base = b.Root / "kesper";
  const fs::path ready = KES_BASE_DIR;
  fs::create_directories(base / "DAT");
  fs::copy(ready / "SYS", base / "SYS");
  fs::copy_file(ready / "DAT/events.mdb", base / "DAT/events.mdb");
  fs::create_directory_symlink(ready / "EPH", base / "EPH");
  TStartPlaces places{b.Root.string(), b.Root.string(), (b.Root / "Desktop").string(),
                      QStringLiteral("Kestrion")};
  // The disclaimer of the first start is accepted.
  static QTimer disclaimer;
  disclaimer.setInterval(10);
  QObject::connect(&disclaimer, &QTimer::timeout, [] {
    QWidget* form = QApplication::activeModalWidget();
    if (form == nullptr || form->objectName() != QLatin1String("frmAgreement")) return;
    form->findChild<QPushButton*>(QStringLiteral("btAccept"))->click();
    disclaimer.stop();
  });
  disclaimer.start();
  b.Program = std::make_unique<TProgramBlock>(places, std::nullopt);
  if (!b.Program->Start()) {
    b.Problem = "the program does not start";
    b.Program.reset();
    return nullptr;
  }
  TfrmMain* w = b.Program->MainWindow();
  while (!w->Started() && !w->Terminated()) QApplication::processEvents();
  for (int i = static_cast<int>(WorkList.size()); i < kCharts; ++i) {
    TAstroChart chart;
    SetDefaultChart(chart, Lng);
    chart.JD = 2451545.0 + 397.25 * i;
    chart.ChartName = "Chart " + std::to_string(i + 1);
    if (const TWorkListResult r = AddWorkChart(chart, 0); !r.Error.empty()) b.Problem = r.Error;
  }
  w->FillWorkChartList();
  w->resize(1024, 768);
  for (TTablePeriod* p :
       {&Preferences.Tables.VOC, &Preferences.Tables.MTH, &Preferences.Tables.Phe}) {
    p->Yea = kYear;
    p->Mon = 1;
    p->NumPer = 12;
  }
  Preferences.ShowPrinterSetup = false;
  QApplication::processEvents();
  return w;
}

bool Ready(benchmark::State& state) {
  if (Window() && Bench().Problem.empty() && Bench().Boxes == 0) return true;
  state.SkipWithError(Bench().Boxes > 0 ? "a message box was shown" : Bench().Problem.c_str());
  return false;
}

// Selects the work charts in turn until the wheel is painted, and with `summaryToo` on until the
// summary beside it is written and shown as well.
void SelectWorkCharts(benchmark::State& state, bool summaryToo) {
  if (!Ready(state)) return;
  TfrmMain& w = *Window();
  ActRep = vmWheel;
  int next = 0;
  for (auto _ : state) {
    next = (next + 1) % kCharts;
    w.WorkChartList()->setCurrentIndex(next);
    w.cmbWorkChartListClick();
    w.Img()->repaint();
    if (!summaryToo) continue;
    QCoreApplication::sendPostedEvents();
    w.WP()->viewport()->repaint();
  }
}

void BM_SelectWorkChartUntilPainted(benchmark::State& state) {
  SelectWorkCharts(state, false);
}
BENCHMARK(BM_SelectWorkChartUntilPainted)->Unit(benchmark::kMillisecond);

// The same, and on until the summary beside the wheel is written and shown as well.
void BM_SelectWorkChartUntilSummaryShown(benchmark::State& state) {
  SelectWorkCharts(state, true);
}
BENCHMARK(BM_SelectWorkChartUntilSummaryShown)->Unit(benchmark::kMillisecond);

// What the view must do at least: the selected entry's wheel drawn on a bitmap of the same
// size (the work list keeps the entries cast).
void BM_DrawWheelAlone(benchmark::State& state) {
  if (!Ready(state)) return;
  TfrmMain& w = *Window();
  const QSize size = w.Img()->Picture().size();
  int next = 0;
  for (auto _ : state) {
    next = (next + 1) % kCharts;
    TAstroChartA charts;
    ViewChartsOfEntry(next, charts);
    ImageCanvas canvas(size.width(), size.height());
    TRect wheel;
    DrawWheel(charts, WorkAspects[next].Grids[0], 0, {0, 0, size.width(), size.height()}, canvas,
              PrinterPrefs, false, 0, wheel);
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
}
BENCHMARK(BM_DrawWheelAlone)->Unit(benchmark::kMillisecond);

// The entry a time step moves, of one or two rings: the first chart, or a bi-wheel of the first
// two (made once, at the end of the list); it becomes the current entry of the wheel view.
size_t StepEntry(TfrmMain& w, int rings) {
  static std::optional<size_t> biWheel;
  size_t entry = 0;
  if (rings == 2) {
    if (!biWheel) {
      if (const TWorkListResult r = AddBiWheel(0, 1); !r.Error.empty()) Bench().Problem = r.Error;
      biWheel = WorkList.size() - 1;
      w.FillWorkChartList();
    }
    entry = *biWheel;
  }
  Preferences.WorkChartListIndex = static_cast<int32_t>(entry);
  Preferences.WhichRotate = 0;
  Preferences.TimeStepInd = 7;  // a day
  ActRep = vmWheel;
  w.RefreshMode(TViewTarget::Screen, nullptr, true);
  w.activateWindow();
  QApplication::processEvents();
  return entry;
}

// A step forward, then back, each until the wheel view is painted (the work list is saved
// once the steps pause, after the run).
void BM_TimeStepUntilPainted(benchmark::State& state) {
  if (!Ready(state)) return;
  TfrmMain& w = *Window();
  StepEntry(w, static_cast<int>(state.range(0)));
  if (!w.isActiveWindow()) {
    state.SkipWithError("the window is not active: the step would do nothing");
    return;
  }
  int direction = 1;
  for (auto _ : state) {
    direction = -direction;
    direction > 0 ? w.tbForwClick() : w.tbBackClick();
    w.Img()->repaint();
  }
}
BENCHMARK(BM_TimeStepUntilPainted)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// What the step must do at least: the date moved, the moved chart cast and the wheel drawn on
// a bitmap of the picture's size.
void BM_TimeStepCastAndDrawnAlone(benchmark::State& state) {
  if (!Ready(state)) return;
  TfrmMain& w = *Window();
  const size_t entry = StepEntry(w, static_cast<int>(state.range(0)));
  const QSize size = w.Img()->Picture().size();
  const bool group = WorkList[entry].GroupFlag != 0;
  const uint8_t aspectSet = group ? 2 : 0;
  double days = 1;
  for (auto _ : state) {
    days = -days;
    const std::optional<size_t> moved = StepWorkChartDate(entry, days);
    if (moved) {
      WorkList[*moved].Calculated = 0;
      benchmark::DoNotOptimize(CalcListChart(*moved));
    }
    TAstroChartA charts;
    ViewChartsOfEntry(entry, charts);
    if (group) CalcAspects(charts, WorkAspects[entry], OrbTable, WorkList[entry].OrbScale);
    ImageCanvas canvas(size.width(), size.height());
    TRect wheel;
    DrawWheel(charts, WorkAspects[entry].Grids[aspectSet], aspectSet,
              {0, 0, size.width(), size.height()}, canvas, PrinterPrefs, false, 0, wheel);
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
}
BENCHMARK(BM_TimeStepCastAndDrawnAlone)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A table view built for its period in the window, by the dispatcher, until its first page is
// painted; with `toTheEnd` on until the rest, which the view reads and lays out while the
// program waits for input, is read and laid out as well. The views of a chart show the first work
// chart, as their writers alone do, whatever entry a benchmark before selected (a bi-wheel's rings
// cast more).
void ViewYear(benchmark::State& state, uint8_t mode, bool toTheEnd = false) {
  if (!Ready(state)) return;
  TfrmMain& w = *Window();
  Preferences.WorkChartListIndex = 0;
  for (auto _ : state) {
    ActRep = mode;
    w.RefreshMode(TViewTarget::Screen, nullptr, true);
    w.WP()->viewport()->repaint();
    if (toTheEnd) {
      w.WP()->FinishReading();
      benchmark::DoNotOptimize(w.WP()->document()->documentLayout()->documentSize());
    }
  }
  ActRep = vmWheel;
}

void BM_VoidMoonViewYear(benchmark::State& state) {
  ViewYear(state, vmVoidMoon);
}
void BM_VoidMoonViewYearToTheEnd(benchmark::State& state) {
  ViewYear(state, vmVoidMoon, true);
}
void BM_MoonHousesViewYear(benchmark::State& state) {
  ViewYear(state, vmMoonHouses);
}
void BM_MoonHousesViewYearToTheEnd(benchmark::State& state) {
  ViewYear(state, vmMoonHouses, true);
}
void BM_FertilityView(benchmark::State& state) {
  ViewYear(state, vmFertility);
}
void BM_PhenomenaViewYear(benchmark::State& state) {
  ViewYear(state, vmPhenomena);
}
void BM_PhenomenaViewYearToTheEnd(benchmark::State& state) {
  ViewYear(state, vmPhenomena, true);
}
BENCHMARK(BM_VoidMoonViewYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VoidMoonViewYearToTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoonHousesViewYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoonHousesViewYearToTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FertilityView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhenomenaViewYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhenomenaViewYearToTheEnd)->Unit(benchmark::kMillisecond);

// The writers alone, on a report view of their own, with the charts already cast.
void BM_VoidMoonWriterYear(benchmark::State& state) {
  if (!Ready(state)) return;
  TReportView view;
  TVoidMoonRequest request;
  request.Year = kYear;
  request.Month = 1;
  request.Months = 12;
  for (auto _ : state) benchmark::DoNotOptimize(VoidMoonReport(view, request));
}
void BM_MoonHousesWriterYear(benchmark::State& state) {
  if (!Ready(state)) return;
  Preferences.WorkChartListIndex = 0;
  Window()->CalcCharts();
  const TAstroChart chart = ViewCharts.at(0);
  TReportView view;
  for (auto _ : state) benchmark::DoNotOptimize(MoonHousesReport(view, chart, Preferences.Tables));
}
void BM_FertilityWriter(benchmark::State& state) {
  if (!Ready(state)) return;
  Preferences.WorkChartListIndex = 0;
  Window()->CalcCharts();
  TAstroChartA charts = ViewCharts;
  TReportView view;
  for (auto _ : state) {
    view.clear();
    std::string errors;
    benchmark::DoNotOptimize(FertilityCalendarReport(view, charts, Preferences.Tables, errors));
  }
}
void BM_PhenomenaWriterYear(benchmark::State& state) {
  if (!Ready(state)) return;
  TReportView view;
  for (auto _ : state) {
    view.clear();
    benchmark::DoNotOptimize(PhenomenaText(view, Preferences.Tables));
  }
}
BENCHMARK(BM_VoidMoonWriterYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoonHousesWriterYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FertilityWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhenomenaWriterYear)->Unit(benchmark::kMillisecond);

// The graphic ephemeris of ten years of transits, Sun to Pluto, by longitude.
void SetTenYearGE() {
  TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  ge.TimeRange = {0, 0, 0, 10, 2460311.0, 0};
  ge.ChartTypeOn.assign(kChartKindCount, false);
  ge.ChartTypeOn[ckTransit] = true;
  ge.DataType = 1;
  ge.HarmInd = 0;
  ge.HZoom = 1;
  ge.OtherGraphs.assign(ge.OtherGraphs.size(), false);
  TObjectArray<bool>& shown = ChartTypeAttributes[1][ckTransit].PlanetVis;
  for (int p = obSun; p <= obPluto; ++p) shown[p] = true;
}

void BM_GEphemViewTenYears(benchmark::State& state) {
  if (!Ready(state)) return;
  TfrmMain& w = *Window();
  SetTenYearGE();
  for (auto _ : state) {
    ActRep = vmWheel;
    w.RefreshMode(TViewTarget::Screen, nullptr, false);
    ActRep = vmGraphicEphemeris;
    w.RefreshMode(TViewTarget::Screen, nullptr, false);
    w.Img()->repaint();
  }
  ActRep = vmWheel;
}
BENCHMARK(BM_GEphemViewTenYears)->Unit(benchmark::kMillisecond);

// The drawing alone on a bitmap of the picture's size, and the wheel view it leaves.
void BM_GEphemDrawnAlone(benchmark::State& state) {
  if (!Ready(state)) return;
  TfrmMain& w = *Window();
  SetTenYearGE();
  ActRep = vmGraphicEphemeris;  // the picture at the view's size
  w.RefreshMode(TViewTarget::Screen, nullptr, false);
  const QSize size = w.Img()->Picture().size();
  for (auto _ : state) {
    ActRep = vmWheel;
    w.RefreshMode(TViewTarget::Screen, nullptr, false);
    ImageCanvas canvas(size.width(), size.height());
    benchmark::DoNotOptimize(
        PlotGE(Preferences.GraphicEphemeris, canvas, {0, 0, size.width(), size.height()}, {}));
  }
}
BENCHMARK(BM_GEphemDrawnAlone)->Unit(benchmark::kMillisecond);

const bool kCompared = [] {
  using kes::bench::CompareAfterRun;
  CompareAfterRun({"BM_SelectWorkChartUntilPainted",
                   "another of 20 work charts selected until the wheel view is painted"},
                  {"BM_DrawWheelAlone", "the same wheel drawn alone on a bitmap"});
  CompareAfterRun({"BM_SelectWorkChartUntilSummaryShown",
                   "the same, until the summary beside the wheel is shown too"},
                  {"BM_DrawWheelAlone", "the same wheel drawn alone on a bitmap"});
  CompareAfterRun({"BM_TimeStepUntilPainted/1", "a time step of a chart until painted"},
                  {"BM_TimeStepCastAndDrawnAlone/1", "the chart moved, cast and drawn alone"});
  CompareAfterRun({"BM_TimeStepUntilPainted/2", "a time step of a bi-wheel until painted"},
                  {"BM_TimeStepCastAndDrawnAlone/2", "its ring moved, cast and drawn alone"});
  CompareAfterRun({"BM_VoidMoonViewYear", "the void-of-course Moon view, a year"},
                  {"BM_VoidMoonWriterYear", "its writer alone"});
  CompareAfterRun({"BM_VoidMoonViewYearToTheEnd", "the same, read and laid out to its end"},
                  {"BM_VoidMoonWriterYear", "its writer alone"});
  CompareAfterRun({"BM_MoonHousesViewYear", "the Moon through the houses view, a year"},
                  {"BM_MoonHousesWriterYear", "its writer alone, the chart cast"});
  CompareAfterRun({"BM_MoonHousesViewYearToTheEnd", "the same, laid out to its end"},
                  {"BM_MoonHousesWriterYear", "its writer alone, the chart cast"});
  CompareAfterRun({"BM_FertilityView", "the fertility calendar view, its month"},
                  {"BM_FertilityWriter", "its writer alone"});
  CompareAfterRun({"BM_PhenomenaViewYear", "the phenomena calendar view, a year"},
                  {"BM_PhenomenaWriterYear", "its writer alone"});
  CompareAfterRun({"BM_PhenomenaViewYearToTheEnd", "the same, laid out to its end"},
                  {"BM_PhenomenaWriterYear", "its writer alone"});
  CompareAfterRun({"BM_GEphemViewTenYears",
                   "the wheel view, then the graphic ephemeris of ten years until painted"},
                  {"BM_GEphemDrawnAlone", "the wheel view, then the same drawing alone"});
  return true;
}();

}  // namespace
