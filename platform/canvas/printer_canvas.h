// The printer's canvas: a QPrinter, native or writing a PDF file, at the resolution the
// printer preferences give. It measures text on the printer device at any time (a layout can
// be computed before printing starts); drawing needs a PrintSession, which owns the painter.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>

#include "platform/canvas/painter_canvas.h"

class QPainter;
class QPrinter;

namespace kes {

struct PrinterSetup {
  int dpi = 600;       // Qt's own default for PDF would be 1200
  int colors = 16384;  // the printer's number of colours; below 16 it prints monochrome
  QPageSize pageSize{QPageSize::Letter};
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QString outputFile;   // a PDF file, the whole paper drawable; empty: a real printer
  QString printerName;  // for a real printer; empty: the system's default printer
};

// Applies the setup to a printer before a document is begun.
void ConfigurePrinter(QPrinter& printer, const PrinterSetup& setup);

class PrinterCanvas final : public PainterCanvas {
 public:
  // colors: the printer preferences' number of colours.
  PrinterCanvas(QPrinter& printer, int colors);
  ~PrinterCanvas() override;

  CanvasKind kind() const override { return ckPrinter; }
  bool monochrome() const override;

  QPrinter& printer() { return printer_; }
  bool printing() const { return attachedPainter() != nullptr; }

 protected:
  const QPaintDevice& device() const override;

 private:
  friend class PrintSession;

  QPrinter& printer_;
  int colors_;
};

// One print job on a printer canvas. When the canvas is not printing yet, the session begins
// a document and ends it when it goes; inside a running document it prints into that one and
// ends nothing, so a routine can print alone or as part of a larger job.
class PrintSession {
 public:
  explicit PrintSession(PrinterCanvas& canvas);
  ~PrintSession();
  PrintSession(const PrintSession&) = delete;
  PrintSession& operator=(const PrintSession&) = delete;

  // Empty when the canvas can be drawn on; else why the document could not be begun.
  const QString& error() const { return error_; }
  bool ownsDocument() const { return painter_ != nullptr; }

  // Starts the next page; false when the printer refuses.
  bool newPage();
  // Ends the document now (when this session began it); false when the output failed.
  bool finish();

 private:
  PrinterCanvas& canvas_;
  std::unique_ptr<QPainter> painter_;  // only when this session began the document
  QString error_;
};

}  // namespace kes
