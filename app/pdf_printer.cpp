#include "app/pdf_printer.h"

#include <QPageSize>
#include <QPrinter>

namespace kes {
namespace {

constexpr int kPdfDpi = 300;

}  // namespace

QStringList TPdfFilePrinter::Names() const {
  return {QStringLiteral("PDF file")};
}

std::unique_ptr<QPrinter> TPdfFilePrinter::Open(int /*index*/) const {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setResolution(kPdfDpi);
  printer->setPageSize(QPageSize(QPageSize::A4));
  printer->setColorMode(grey_ ? QPrinter::GrayScale : QPrinter::Color);
  printer->setOutputFileName(file_);
  return printer;
}

}  // namespace kes
