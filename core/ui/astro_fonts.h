// The program's fonts: the "Fonts" settings and the registration of the symbol fonts of the
// system folder with the application's font database (needs the QGuiApplication).
#pragma once

#include <string>
#include <vector>

#include "core/model/settings/font_prefs.h"

namespace kes {

class TIniFile;

// Reads section "Fonts" into prefs, then registers, from sysDir (ending in "/"), the bitmap
// symbol font, the TrueType symbol font and "trebuc.ttf" when that file is present. A font
// file name from the ini must name a file directly in sysDir; any other name is refused.
// The family names of prefs become those the registered files report, so that the wheel,
// the grids and the reports ask for the same families. Returns one message per font that
// could not be registered, to be shown one box each; an empty list when all went well.
// Called again, it first removes the symbol fonts it registered before.
std::vector<std::string> LoadAstroFonts(TFontPrefs& prefs, const TIniFile& ini,
                                        const std::string& sysDir);

// Removes the two symbol fonts from the font database (at the main window's close); the
// text font stays registered.
void RemoveAstroFonts();

}  // namespace kes
