// The keys of the program ini (kesper.ini) that the preferences load and save read and write
// themselves: section "System" but for the credentials and the aspect orb sets, the
// switches of section "Servers", and the sections "Trade", "Interpretation", "Printer",
// "Tables", "Eclipses", "CGI", "ChartManager" and "Calculator". One table binds each key to
// its field of the preferences record or to its program-wide setting, with its type and
// default.
//
// The sections of whole features have their own files: "Fonts" (fonts_section.h), "GE"
// (ge_template.h), "TradingPlatform", "Analyzer" and "GeoData" (feature_sections.h); the
// credentials, the servers and the private settings file are system_prefs.h's, the aspect
// switches and orb sets aspect_orb_keys.h's.
#pragma once

#include <string>

#include "core/model/settings/preferences.h"
#include "core/store/settings_binder.h"

namespace kes {

class TIniFile;

inline constexpr const char* kSystemSection = "System";

// The default place of new charts, also of the graphic ephemeris and the residence.
inline constexpr const char* kDefaultPlaceText = "New York, New York;40.71417;-74.00000;68;-5";

// The table over prefs and the program-wide settings. Defaults that depend on the moment or
// the folders (now, the current year, the base folder) are taken when the table is built;
// build it after the start-up set-up has fixed the folders.
TSettingTable PreferenceKeys(TPreferences& prefs);

// Reads every key of the table; a missing key, a malformed value or one outside its field's
// range or table takes the key's default. A printer index that is not below printerCount
// (the printers installed) becomes -1, the system's default printer, and the printer
// record's page sides become 0. Returns the problems found, one line each.
std::string LoadPreferenceKeys(const TIniFile& ini, TPreferences& prefs, int printerCount);

// Writes every key of the table that is not read only, each in place.
void SavePreferenceKeys(TIniFile& ini, const TPreferences& prefs);

// Every key of the table at its default, as an empty file gives.
void ApplyPreferenceDefaults(TPreferences& prefs);

// Texts the settings accept where a value reaches the shell or a query.
bool IsWebAddress(std::string_view text);      // empty, or an http: or https: address
bool IsChartSortOrder(std::string_view text);  // empty, "NAME", "MARK" or "name", any case
// An address of a server the program asks for data: empty, or an http: or https: address
// without a user name or password inside it (kept in the clear, they would end up in the
// program ini and in messages).
bool IsServerAddress(std::string_view text);
bool AddressHasCredentials(std::string_view text);
// The address with its user name and password, if any, replaced by "***".
std::string AddressWithoutCredentials(std::string_view text);

}  // namespace kes
