// Page set-up and printing of the report view with the printer preferences.
#pragma once

#include <string>

#include "core/model/settings/printer_prefs.h"

class QPrinter;

namespace kes {

class TReportView;

// Empties the view and sets its page from the preferences: header and footer margins as
// they are (twips), the four margins from hundredths of an inch, the page from the printer's
// physical size and resolution (US Letter when they are unknown). Header and footer texts
// stay; they are drawn on every page.
void SetupRichTextPage(TReportView& view, const TPrinterPreferences& prefs);

// With usePageSettings the view takes the preferences' page mirror, page sides and page
// list (a blank list prints every page) and the printer's paper size, in the orientation of
// its page; without it the view's own stay as they were.
// Then prints the view's document on the printer. Returns the error text, empty when it was
// printed; the document on screen is not changed.
std::string PrintRichText(TReportView& view, const TPrinterPreferences& prefs, bool usePageSettings,
                          QPrinter& printer);

// The same on the printer of the preferences (PrinterIndex of InstalledPrinters()).
std::string PrintRichText(TReportView& view, const TPrinterPreferences& prefs,
                          bool usePageSettings);

}  // namespace kes
