// Loading the preferences when the main window is made: the program ini, the settings and
// files that depend on it, and at last the work-list files. Each step stands on its own: a
// step that fails is reported and the ones after it still load, so that the work list is
// always read (and so may be saved at exit; see work_list_files.h).
#pragma once

#include <string>

#include "core/store/work_list_files.h"

namespace kes {

class TCredentialStore;

// In this order, after the start-up set-up has fixed the folders:
// 1. the system's time-zone information;
// 2. the program ini (missing: every key takes its default), after the temporary files that
//    saves of the program ini, the private settings file and the colour file left when their
//    process was killed are removed;
// 3. the keys of the key tables (preference_keys.h; a printer index beyond the installed
//    printers becomes the default printer), section "Fonts" and the symbol fonts (one error
//    box per font that cannot be registered); the quote folder FinPath, relative to the base
//    folder, or "Fin/" of the base folder (created) when it is no folder;
// 4. the ephemeris mode 3 for the run;
// 5. the ephemeris folder EPH/ of the calculation library;
// 7. the chart database (ChartDbFile): EventFileName under the base folder, else
//    DAT/events.mdb, else the user is asked to locate it (LocateMissingFile, "Select main
//    DB file"); a file the user chose becomes EventFileName. A refusal returns false at once:
//    the caller ends the program;
// 8. the orb set OrbsName into OrbTable (LoadOrbsAtStart; its text in a warning box);
// 9. the aspect switches and orb sets;
// 10. the credentials, the servers and the private settings file;
// 11. sections "TradingPlatform", "Analyzer", "GeoData";
// 13. the stars brighter than magnitude 2 from SYS/stars.mdb; the graphic-ephemeris settings
//     from TPL/<GETemplName>.gep when that names an existing file, else from section "GE";
//     when the stars could not be read, the graphic ephemeris shows none;
// 14. the colour sets 0..2 from SYS/COLOR.INI (a missing file keeps the defaults, silently),
//     the report colours from SYS/rtf_color.ini, the window metrics; the settings as read
//     (RememberSettingsAsRead); then the problems of every step so far in one warning box;
// 15. the work-list files (LoadChartsFile), their aspect blocks as reading says.
bool LoadPreferences(TCredentialStore& store, TBlockReading reading = TBlockReading::brAll);

// Reads the work-list files (LoadWorkListFiles). When their error text is not empty and
// differs from message (the text last shown; the preferences load passes an empty one), it
// is shown in an error box with one OK button; message receives it.
void LoadChartsFile(std::string& message, TBlockReading reading = TBlockReading::brAll);

}  // namespace kes
