// Saving the preferences at exit: the program ini, the private settings file, the current
// graphic-ephemeris template, the colour file when a colour set changed, and the work-list
// files.
#pragma once

#include <string>

#include "core/model/settings/graphic_ephemeris.h"
#include "core/store/ge_template.h"
#include "core/store/work_list_files.h"

namespace kes {

class TCredentialStore;

// What section "GE" and the templates fill: the preferences' graphic ephemeris, the chart
// types' lists of the graphic ephemeris (ring 1) and the stars.
TGETarget GraphicEphemerisTarget();

class TIniFile;

// Records the program ini as the preferences load read it and the settings as they were read
// from it. A later save then writes back only the keys this copy changed since, merged into
// the file as it is at that moment: what another copy of the program saved meanwhile stays,
// unless this copy changed the same key (the last to save wins). Without such a record (and
// for another ini file) a save writes every key.
void RememberSettingsAsRead(const TIniFile& ini);

// In this order: the credentials and the private file (SaveSystemPrefs), the keys of section
// "System" and the other sections of the key tables, the aspect switches and orb sets, the
// fonts, section "GE" and, when GETemplName names one, its template file (overwritten
// without asking), sections "TradingPlatform", "Analyzer" and "GeoData"; then the program
// ini is written in one step; then the colour file when ColorSetsChanged; then the work-list
// files (SaveChartsFile, with onChangedWorkList for files another instance wrote). The
// program ini gets the keys as RememberSettingsAsRead says. Each file
// is written on its own, so a failure of one leaves the others saved, and a program ini that
// cannot be read is not overwritten. Returns every error, one line each (CR LF between
// them); empty when all was saved.
std::string SavePreferences(TCredentialStore& store, TOnChangedFiles onChangedWorkList = ocRefuse);

// The settings without the credentials and the work list, as the Preferences dialog's OK
// saves them: the program ini in one step (its credential keys left as the file holds
// them), the current template file, the colour file when ColorSetsChanged. Errors as
// SavePreferences gives them.
std::string SaveSettingsFiles();

}  // namespace kes
