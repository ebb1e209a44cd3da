// The six font presets that give the grids, reports and charts their fonts, from the font
// settings of the preferences.
#pragma once

#include <QFont>
#include <cstdint>

#include "core/model/settings/font_prefs.h"

namespace kes {

enum TFontPreset : uint8_t {
  fpForm = 0,          // FormFontName, FormFontSize
  fpText = 1,          // TextFontName, TextFontSize
  fpFixed = 2,         // FixFontName
  fpSymbol = 3,        // AstroFontNameBMP, AstroFontSizeBMP
  fpSymbolTTF = 4,     // AstroFontNameTTF, AstroFontSizeTTF
  fpSymbolDefault = 5  // as fpSymbol; the character set that set it apart means nothing here
};
inline constexpr int kFontPresetCount = 6;

// The settings hold no size of the fixed font: it takes the size of the other text presets.
inline constexpr int kFixFontSize = 9;

// Gives font the preset's family and point size with no style (no bold, italic, underline or
// strike-out); a size above 0 replaces the preset's. True when the family is one of the
// installed or registered families (exact, case-sensitive), else false; the font is set
// either way. RangeError for a preset outside 0..5.
bool SetFontPreset(QFont& font, long long preset, int size, const TFontPrefs& fonts);

}  // namespace kes
