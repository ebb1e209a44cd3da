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

  // The printable rectangle counts from the page's unprintable border: the painter's origin
  // goes there, not to the wider margins a printer has by default.
  printer.setFullPage(false);
  printer.setPageMargins(printer.pageLayout().minimumMargins(), printer.pageLayout().units());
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
  // Every table stays within the printable rectangle, in a smaller font if need be.
  const auto table = [&](const QString& title, int x, int y, bool right) {
    QRect printed;
    const QSize room(page.Right - page.Left, PrinterPrefs.PrintableRect.Bottom - y);
    const std::string err =
        sGrid_->PrintGrid(canvas, PrinterPrefs, title, x, y, right, printed, room);
    if (!err.empty()) problems += err + "\r\n";
    return printed;
  };
  // The aspects of the points the wheel shows, as the screen's aspect table has them (the
  // natal chart type's list of shown points is empty until the user fills it).
  const auto aspectTable = [&] {
    FillAspectGrid(grid, AspOn, ViewCharts[0].ObjShown, *sGrid_, colors, between, 0);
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
    // A table alone starts at the printable rectangle's corner, within the margins.
    case wpPositions:
      table(tr("Positions"), page.Left, top, false);
      break;
    case wpAspects:
      aspectTable();
      table(tr("Aspects"), page.Left, top, false);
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
