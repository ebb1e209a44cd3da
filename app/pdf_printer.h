// One printer that writes a PDF file, in place of the system's printers: what the program
// prints goes to that file (each print replaces it). The program takes it when the
// environment names a file in KES_PDF_PRINTER, as the end-to-end tests do.
#pragma once

#include <QString>

#include "core/ui/printer_setup.h"

namespace kes {

// A PDF file printer, A4 at 300 dpi, reporting colour or (grey) two colours.
class TPdfFilePrinter final : public TPrinterList {
 public:
  explicit TPdfFilePrinter(QString file, bool grey = false) : file_(std::move(file)), grey_(grey) {}
  QStringList Names() const override;
  std::unique_ptr<QPrinter> Open(int index) const override;

 private:
  QString file_;
  bool grey_;
};

}  // namespace kes
