// The wheel view on the printer: the wheel, the positions table and the aspect table of the
// view's charts as the last screen build left them, laid out by WheelPrintOptions, in one
// printer document. The print works on a copy of the charts in the printer's colours and
// builds its tables' cells from them: the screen's charts and grids stay as they are.
#include <QPrinter>
#include <cmath>

#include "app/main_window.h"
#include "core/astro/chart/aspect_grid.h"
#include "core/astro/work_list/deferred_blocks.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/view_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/ui/message_dlg.h"
#include "platform/canvas/printer_canvas.h"
#include "present/grids/grid_print.h"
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
  TAstroChartA charts = ViewCharts;
  charts[0].Palette = PrinterPrefs.Colors > 2 ? kColorPalette : kMonoPalette;
  charts[0].ChartStyle = static_cast<uint8_t>(std::min<uint16_t>(Preferences.ChartStyle, 255));
  const TColorSet& colors = ColorSets[std::min<int>(charts[0].Palette, kPaletteCount - 1)];
  TAspectGrid& grid = WorkAspectBlock(index).Grids.at(aspectSet);

  const auto wheel = [&](const TRect& area) {
    TRect drawn{area.Left, area.Top, area.Left, area.Top};
    DrawWheel(charts, grid, aspectSet, area, canvas, PrinterPrefs, false, 0, drawn);
    return drawn;
  };
  // Every table stays within the printable rectangle, in a smaller font or scaled down if need
  // be, and is printed in the positions grid's printer font.
  const auto table = [&](const TGridCells& cells, const QString& title, int x, int y, bool right) {
    // Across: from the anchor to the printable edge on the table's side (the aspects under
    // the wheel have the whole width, not only the wheel's).
    const TRect& printable = PrinterPrefs.PrintableRect;
    const QSize room(right ? x - printable.Left : printable.Right - x, printable.Bottom - y);
    return DrawGridOnPrinter(canvas, cells, sGrid_->PrinterFont, PrinterPrefs.Dpi, title, x, y,
                             right, room);
  };
  const auto positions = [&](int x, int y, bool right) {
    return table(PositionCells(charts, colors, -1), tr("Positions"), x, y, right);
  };
  // The aspects of the points the wheel shows, as the screen's aspect table has them (the
  // natal chart type's list of shown points is empty until the user fills it).
  const auto aspects = [&](int x, int y) {
    const std::vector<uint8_t> shown(charts[0].ObjShown.begin(), charts[0].ObjShown.end());
    return table(AspectCells(grid, AspOn, shown, colors, between), tr("Aspects"), x, y, false);
  };

  switch (WheelPrintOptions) {
    case wpWheel:
      wheel(page);
      break;
    case wpWheel | wpPositions: {
      const QRect p = positions(page.Right, top, true);
      page.Right = p.left() - canvas.textWidth(QStringLiteral("W"));
      wheel(page);
      break;
    }
    // A table alone starts at the printable rectangle's corner, within the margins.
    case wpPositions:
      positions(page.Left, top, false);
      break;
    case wpAspects:
      aspects(page.Left, top);
      break;
    default: {  // 0, 5, 6, 7: all three blocks
      const QRect p = positions(page.Right, top, true);
      page.Right = p.left() - canvas.textWidth(QStringLiteral("W"));
      const TRect r = wheel(page);
      aspects(page.Left, printGap_ + r.Bottom);
      break;
    }
  }
  if (!session.finish()) {
    MessageDlg(QString::fromStdString("ShowWheel: " + session.error().toStdString() + "\r\n"),
               mtError, {mbOK});
  }
}

}  // namespace kes
