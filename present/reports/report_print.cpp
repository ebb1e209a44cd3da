#include "present/reports/report_print.h"

#include <QPrinter>
#include <algorithm>
#include <memory>

#include "core/model/settings/print_units.h"
#include "core/ui/printer_setup.h"
#include "present/reports/report_view.h"

namespace kes {

void SetupRichTextPage(TReportView& view, const TPrinterPreferences& prefs) {
  view.StopReading();  // the document is cleared
  view.clear();
  TReportPage& page = view.Page();
  page = TReportPage{};  // US Letter
  page.HeaderMargin = prefs.HeaderMargin;
  page.FooterMargin = prefs.FooterMargin;
  page.LeftMargin = InchesToTwips(prefs.LeftMargin / 100.0);
  page.TopMargin = InchesToTwips(prefs.TopMargin / 100.0);
  page.RightMargin = InchesToTwips(prefs.RightMargin / 100.0);
  page.BottomMargin = InchesToTwips(prefs.BottomMargin / 100.0);
  if (prefs.Dpi > 0 && prefs.PageWidth > 0 && prefs.PageHeight > 0) {
    page.PageWidth = PixelsToTwips(prefs.PageWidth, prefs.Dpi);
    page.PageHeight = PixelsToTwips(prefs.PageHeight, prefs.Dpi);
  }
}

std::string PrintRichText(TReportView& view, const TPrinterPreferences& prefs, bool usePageSettings,
                          QPrinter& printer) {
  view.FinishReading();
  if (usePageSettings) {
    TPrintParams& params = view.PrintParams();
    params.Mirror = prefs.PageMirror != 0;
    params.PageList = prefs.PageList;
    params.PageSides = prefs.PageSides;
    // One paper for every print: the printer's, in the page's own orientation.
    if (prefs.Dpi > 0 && prefs.PageWidth > 0 && prefs.PageHeight > 0) {
      TReportPage& page = view.Page();
      const bool landscape = page.PageWidth > page.PageHeight;
      const int32_t a = PixelsToTwips(prefs.PageWidth, prefs.Dpi);
      const int32_t b = PixelsToTwips(prefs.PageHeight, prefs.Dpi);
      page.PageWidth = landscape ? std::max(a, b) : std::min(a, b);
      page.PageHeight = landscape ? std::min(a, b) : std::max(a, b);
    }
  }
  std::string error =
      PrintReport(*view.document(), view.Page(), view.Frame(), view.PrintParams(), printer);
  if (!error.empty()) error = "PrintRichText: " + error;
  return error;
}

std::string PrintRichText(TReportView& view, const TPrinterPreferences& prefs,
                          bool usePageSettings) {
  const std::unique_ptr<QPrinter> printer = InstalledPrinters().Open(prefs.PrinterIndex);
  if (!printer) {
    return "PrintRichText: printer #" + std::to_string(prefs.PrinterIndex) +
           " cannot be opened\r\n";
  }
  return PrintRichText(view, prefs, usePageSettings, *printer);
}

}  // namespace kes
