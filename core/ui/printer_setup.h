// The printer set-up: the printer preferences (PrinterPrefs) filled from the chosen printer,
// or from the defaults of a system without one. The view builders call it at every rebuild;
// a missing printer is a normal case, said at most once per run.
#pragma once

#include <QPrinter>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/model/settings/printer_prefs.h"

namespace kes {

// The printers to choose from, in the order of the printer index.
class TPrinterList {
 public:
  virtual ~TPrinterList() = default;
  virtual QStringList Names() const = 0;
  // The printer of index, or the system's default printer for -1; none when it cannot be had.
  virtual std::unique_ptr<QPrinter> Open(int index) const = 0;
};

// The printers of the system (CUPS, through QPrinterInfo), or the list a test put in place.
const TPrinterList& InstalledPrinters();

// Puts list in place of the system's printers for its lifetime; the set-up then starts as at
// the beginning of a run (its notice not shown, nothing remembered).
class TScopedPrinterList {
 public:
  explicit TScopedPrinterList(const TPrinterList& list);
  ~TScopedPrinterList();
  TScopedPrinterList(const TScopedPrinterList&) = delete;
  TScopedPrinterList& operator=(const TScopedPrinterList&) = delete;

 private:
  const TPrinterList* previous_;
};

// Fills prefs:
// - defaults for a system without a printer: 600 dpi, 16384 colours, physical offsets 20 and
//   20 pixels, an 8.5 x 11 inch page (5100 x 6600 pixels), printer name "No printer"; the left
//   and top margins become 50 (hundredths of an inch) on every call;
// - margins in pixels: left and top = dpi x margin / 100 rounded, right and bottom = the
//   physical offsets; printable rectangle = (left px - offset x, top px - offset y, page
//   width - right px - offset x, page height - bottom px - offset y);
// - a printer index not below the number of printers: the information box "Printer #" +
//   index + " not found" / "A default printer is selected" (once per run), and the index
//   becomes 0, or -1 when there is no printer at all;
// - with printers: a negative index becomes -1 (the default printer); the printer is opened
//   with the orientation; on failure the index becomes -1 and the defaults stay; otherwise
//   resolution, colours (16384 in colour, 2 in grey), physical offsets (the page's minimum
//   margins) and page size come from it, a left or top margin below its offset is raised to
//   it, and the rectangle's bottom leaves room for a footer, twice the height of "OO" in
//   Arial 7 points; the printer name is the chosen printer's, or "Windows default printer"
//   for the default one.
// What a printer reports is remembered until the list, the index or the orientation changes.
void SetupPrinter(TPrinterPreferences& prefs);

// The printer set-up dialog (QPrintDialog) on printer; true when the user confirmed it, with
// the choices in printer. Tests answer it with TScopedPrintDialogRunner.
bool RunPrintDialog(QPrinter& printer, QWidget* parent);

// Answers every printer set-up dialog with answer for its lifetime.
class TScopedPrintDialogRunner {
 public:
  using TAnswer = std::function<bool(QPrinter& printer)>;
  explicit TScopedPrintDialogRunner(TAnswer answer);
  ~TScopedPrintDialogRunner();
  TScopedPrintDialogRunner(const TScopedPrintDialogRunner&) = delete;
  TScopedPrintDialogRunner& operator=(const TScopedPrintDialogRunner&) = delete;

 private:
  TAnswer previous_;
};

}  // namespace kes
