// The wheel view on the printer: the wheel, the positions table and the aspect table of the
// view's charts as the last screen build left them, laid out by WheelPrintOptions, in one
// printer document.
#include <QPrinter>
#include <cmath>

#include "app/main_window.h"
#include "core/astro/chart/aspect_grid.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/view_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/ui/message_dlg.h"
#include "platform/canvas/printer_canvas.h"
#include "present/grids/vo_string_grid.h"
#include "present/grids/wheel_grids.h"
#include "present/wheel/wheel_painter.h"

namespace kes {
namespace {

enum TWheelPrintBit : uint16_t { wpWheel = 1, wpPositions = 2, wpAspects = 4 };

constexpr int kMinPrintGap = 10;  // printer pixels
constexpr int kColorPalette = 2;  // the colour set of a colour printer
constexpr int kMonoPalette = 3;   // the black-on-white set

}  // namespace

void TfrmMain::PrintWheel(QPrinter& printer, uint8_t aspectSet, bool between) {
  const int index = Preferences.WorkChartListIndex;
  // Three rings print the wheel alone; the setting itself is put back by the wheel build.
  if (ViewCharts.size() > 2) WheelPrintOptions = wpWheel;
  printGap_ = std::max(kMinPrintGap, static_cast<int>(std::ceil(PrinterPrefs.PageWidth / 300.0)));

  PrinterCanvas canvas(printer, PrinterPrefs.Colors);
  PrintSession session(canvas);
  if (!session.error().isEmpty()) {
    MessageDlg(tr("The printer cannot print:\r\n") + session.error(), mtError, {mbOK});
    return;
  }
  TRect page = PrinterPrefs.PrintableRect;
  const int top = PrinterPrefs.TopMarginPx;
  ViewCharts[0].Palette = PrinterPrefs.Colors > 2 ? kColorPalette : kMonoPalette;
  ViewCharts[0].ChartStyle = static_cast<uint8_t>(std::min<uint16_t>(Preferences.ChartStyle, 255));
  const TColorSet& colors = ColorSets[std::min<int>(ViewCharts[0].Palette, kPaletteCount - 1)];
  FillPositionsGrid(ViewCharts, *sGrid_, colors, -1);

  TAspectGrid& grid = WorkAspects.at(index).Grids.at(aspectSet);
  std::string problems;
  const auto wheel = [&](const TRect& area) {
    TRect drawn{area.Left, area.Top, area.Left, area.Top};
    DrawWheel(ViewCharts, grid, aspectSet, area, canvas, PrinterPrefs, false, 0, drawn);
    return drawn;
  };
  const auto table = [&](const QString& title, int x, int y, bool right) {
    QRect printed;
    const std::string err = sGrid_->PrintGrid(canvas, PrinterPrefs, title, x, y, right, printed);
    if (!err.empty()) problems += err + "\r\n";
    return printed;
  };
  const auto aspectTable = [&] {
    const TObjectArray<bool>& shown = ChartTypeAttributes[0][0].PlanetVis;
    FillAspectGrid(grid, AspOn, std::vector<uint8_t>(shown.begin(), shown.end()), *sGrid_, colors,
                   between, 0);
  };

  switch (WheelPrintOptions) {
    case wpWheel:
      wheel(page);
      break;
    case wpWheel | wpPositions: {
      const QRect p = table(tr("Positions"), page.Right, top, true);
      page.Right = p.left() - canvas.textWidth(QStringLiteral("W"));
      wheel(page);
      break;
    }
    case wpPositions:
      table(tr("Positions"), printGap_, top, false);
      break;
    case wpAspects:
      aspectTable();
      table(tr("Aspects"), page.Left, printGap_, false);
      break;
    default: {  // 0, 5, 6, 7: all three blocks
      const QRect p = table(tr("Positions"), page.Right, top, true);
      page.Right = p.left() - canvas.textWidth(QStringLiteral("W"));
      const TRect r = wheel(page);
      aspectTable();
      table(tr("Aspects"), page.Left, printGap_ + r.Bottom, false);
      break;
    }
  }
  if (!session.finish()) problems += "ShowWheel: " + session.error().toStdString() + "\r\n";
  if (!problems.empty()) MessageDlg(QString::fromStdString(problems), mtError, {mbOK});
}

}  // namespace kes
