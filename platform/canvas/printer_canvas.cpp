#include "platform/canvas/printer_canvas.h"

#include <QCoreApplication>
#include <QMarginsF>
#include <QPainter>
#include <QPrinter>

namespace kes {

void ConfigurePrinter(QPrinter& printer, const PrinterSetup& setup) {
  if (setup.outputFile.isEmpty()) {
    printer.setOutputFormat(QPrinter::NativeFormat);
    if (!setup.printerName.isEmpty()) printer.setPrinterName(setup.printerName);
    printer.setFullPage(false);  // the origin is the printable area's corner, as on paper
  } else {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(setup.outputFile);
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  }
  printer.setPageSize(setup.pageSize);
  printer.setPageOrientation(setup.orientation);
  printer.setResolution(setup.dpi);
  printer.setColorMode(setup.colors < 16 ? QPrinter::GrayScale : QPrinter::Color);
}

PrinterCanvas::PrinterCanvas(QPrinter& printer, int colors) : printer_(printer), colors_(colors) {}

PrinterCanvas::~PrinterCanvas() = default;

bool PrinterCanvas::monochrome() const {
  return colors_ < 16 || printer_.colorMode() == QPrinter::GrayScale;
}

const QPaintDevice& PrinterCanvas::device() const {
  return printer_;
}

PrintSession::PrintSession(PrinterCanvas& canvas) : canvas_(canvas) {
  if (canvas_.printing()) return;
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(&canvas_.printer_)) {
    const QString& file = canvas_.printer_.outputFileName();
    error_ =
        file.isEmpty()
            ? QCoreApplication::translate("PrintSession", "Cannot start printing on \"%1\"")
                  .arg(canvas_.printer_.printerName())
            : QCoreApplication::translate("PrintSession", "Cannot write the file \"%1\"").arg(file);
    return;
  }
  painter_ = std::move(painter);
  canvas_.attachPainter(painter_.get());
}

PrintSession::~PrintSession() {
  finish();
}

bool PrintSession::newPage() {
  return canvas_.printing() && canvas_.printer_.newPage();
}

bool PrintSession::finish() {
  if (!painter_) return error_.isEmpty();
  canvas_.attachPainter(nullptr);
  const bool ok = painter_->end();
  painter_.reset();
  if (!ok) {
    error_ = QCoreApplication::translate("PrintSession", "Printing on \"%1\" failed")
                 .arg(canvas_.printer_.printerName());
  }
  return ok;
}

}  // namespace kes
