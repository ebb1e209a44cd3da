// Section "Fonts" of the program ini: the font settings of the preferences.
#pragma once

#include "core/model/settings/font_prefs.h"

namespace kes {

class TIniFile;

inline constexpr const char* kFontsSection = "Fonts";

// Reads every key of the section, names trimmed; a missing key, a value that is not a number and a
// WhatToSave outside 0..255 keep the default of TFontPrefs.
void LoadFontPrefs(const TIniFile& ini, TFontPrefs& prefs);

// Writes the keys the preferences save writes back: TextFontName, TextFontSize, WhatToSave,
// FormFontName and FixFontName. The symbol-font keys are the user's to edit and never
// written.
void SaveFontPrefs(TIniFile& ini, const TFontPrefs& prefs);

}  // namespace kes
