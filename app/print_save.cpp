// The commands every view shares for printing and saving: print the graphics or the text
// view, save the picture or the text, and the palette, chart style and rich-text tool bar
// of the view.
#include <QAction>
#include <QDir>
#include <QPrinter>
#include <QSaveFile>
#include <QToolBar>
#include <algorithm>

#include "app/main_tr.h"
#include "app/main_window.h"
#include "app/picture_box.h"
#include "app/save_graphics_dialog.h"
#include "app/tz_editor_form.h"
#include "core/model/names/interface_tables.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/folders.h"
#include "core/model/state/view_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/ui/data_module.h"
#include "core/ui/message_dlg.h"
#include "core/ui/printer_setup.h"
#include "present/reports/report_print.h"
#include "present/reports/report_view.h"
#include "present/reports/rtf_writer.h"

namespace kes {

using main_tr::Tr;

void TfrmMain::SetPrintTarget(bool text) {
  printTextTarget_ = text;
  if (QAction* print = Action(QStringLiteral("tbPrint"))) {
    print->setToolTip(text ? Tr("Print Text") : Tr("Print Graphics"));
  }
}

void TfrmMain::tbPrintClick() {
  SetupPrinter(PrinterPrefs);
  std::unique_ptr<QPrinter> printer = InstalledPrinters().Open(PrinterPrefs.PrinterIndex);
  if (!printer) {
    MessageDlg(Tr("No printer can be opened.\r\nInstall a printer or choose another one."), mtError,
               {mbOK});
    return;
  }
  if (Preferences.ShowPrinterSetup) {
    if (!RunPrintDialog(*printer, this)) return;
    // The chosen printer by its name; one the list does not have is the default printer.
    const int chosen = InstalledPrinters().Names().indexOf(printer->printerName());
    PrinterPrefs.PrinterIndex = chosen;
    SetupPrinter(PrinterPrefs);
  }
  if (printTextTarget_) {
    BuildWheelSummary();
    const std::string err = PrintRichText(*wp_, PrinterPrefs, true, *printer);
    if (!err.empty()) MessageDlg(QString::fromStdString(err), mtError, {mbOK});
    return;
  }
  layoutOnly_ = false;
  printer_ = printer.get();
  RefreshMode(TViewTarget::Printer, this, false);
  printer_ = nullptr;
}

void TfrmMain::miPrintGraphicsClick() {
  SetPrintTarget(false);
  tbPrintClick();
}

void TfrmMain::miPrintTextClick() {
  SetPrintTarget(true);
  tbPrintClick();
}

void TfrmMain::tbSaveGraphClick() {
  // The eclipse view's picture is its map.
  const QImage picture = ActRep == vmEclipse ? MapPicture() : img_->Picture();
  if (picture.isNull()) return;
  ShowSaveGraphicsDialog(picture, this);
}

void TfrmMain::miTZEditorClick() {
  TfrmTZEditor form(this);
  form.exec();
}

std::string TfrmMain::TextFileName() const {
  const uint8_t mode = ActRep < kViewModeCount ? ActRep : 0;
  return RepDir + std::string(ViewModeFileNames[mode]) + ".rtf";
}

void TfrmMain::tbSaveTextClick() {
  BuildWheelSummary();
  const QString file = QString::fromStdString(TextFileName());
  wp_->FinishReading();
  const TReportPage& page = wp_->Page();
  const std::string rtf =
      DocumentToRTF(*wp_->document(), page.PageWidth - page.LeftMargin - page.RightMargin);
  QString problem;
  if (!QDir().mkpath(QString::fromStdString(RepDir))) {
    problem = Tr("The folder %1 cannot be created").arg(QString::fromStdString(RepDir));
  } else {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(rtf.data(), static_cast<qint64>(rtf.size())) != static_cast<qint64>(rtf.size()) ||
        !out.commit()) {
      problem = out.errorString();
    }
  }
  if (!problem.isEmpty()) {
    MessageDlg(Tr("The text could not be saved as %1:\r\n%2").arg(file, problem), mtError, {mbOK});
    return;
  }
  // As a picture saved: a box only while "File saved" is ticked, and its check box unticks it.
  ConfirmSaved(Tr("Text saved as ") + file, ShowFileSaved);
}

void TfrmMain::tbPaletteClick() {
  Palette = static_cast<uint8_t>((Palette + 1) % 3);
  const int index = Preferences.WorkChartListIndex;
  if (index >= 0 && static_cast<size_t>(index) < WorkList.size()) {
    TAstroChartStatic& entry = WorkList[index];
    entry.Palette = Palette;
    // The rings of a group take the palette too; ring indexes from the file are checked.
    const int rings = std::clamp<int>(entry.RingCount, 1, 3);
    for (int r = 0; r < rings - 1 && entry.GroupFlag != 0; ++r) {
      const size_t ring = entry.RingMembers[r];
      if (ring < WorkList.size()) WorkList[ring].Palette = Palette;
    }
  }
  RefreshMode(TViewTarget::Screen, this, false);
}

void TfrmMain::tbChartStyleClick() {
  const int index = Preferences.WorkChartListIndex;
  if (index >= 0 && static_cast<size_t>(index) < WorkList.size()) {
    uint8_t& style = WorkList[index].ChartStyle;
    style = style == 0 ? 1 : 0;
  }
  RefreshMode(TViewTarget::Screen, this, false);
}

void TfrmMain::miRTFtoolbarClick() {
  const bool show = wpToolBar_->isHidden();
  wpToolBar_->setVisible(show);
  RTFToolbar = show;
  if (QAction* item = Action(QStringLiteral("miRTFtoolbar"))) item->setChecked(show);
  wp_->setToolTip(show ? QString() : Tr("Double click to show the RTF tool bar"));
}

}  // namespace kes
