#include "core/store/fonts_section.h"

#include <string>
#include <type_traits>
#include <variant>

#include "core/model/text_edit.h"
#include "core/store/ini_file.h"

namespace kes {
namespace {

using TFontField =
    std::variant<std::string TFontPrefs::*, int32_t TFontPrefs::*, uint8_t TFontPrefs::*>;

struct TFontKey {
  const char* Key;
  TFontField Field;
  bool Saved;  // written back by the preferences save
};

// The defaults are those of a new TFontPrefs.
const TFontKey kFontKeys[] = {
    {"AstroFontFileNameBMP", &TFontPrefs::AstroFontFileNameBMP, false},
    {"AstroFontFileNameTTF", &TFontPrefs::AstroFontFileNameTTF, false},
    {"AstroFontNameTTF", &TFontPrefs::AstroFontNameTTF, false},
    {"AstroFontNameBMP", &TFontPrefs::AstroFontNameBMP, false},
    {"AstroFontSizeTTF", &TFontPrefs::AstroFontSizeTTF, false},
    {"AstroFontSizeBMP", &TFontPrefs::AstroFontSizeBMP, false},
    {"TextFontName", &TFontPrefs::TextFontName, true},
    {"TextFontSize", &TFontPrefs::TextFontSize, true},
    {"FormFontName", &TFontPrefs::FormFontName, true},
    {"FormFontSize", &TFontPrefs::FormFontSize, false},
    {"FixFontName", &TFontPrefs::FixFontName, true},
    {"WhatToSave", &TFontPrefs::WhatToSave, true},
};

}  // namespace

void LoadFontPrefs(const TIniFile& ini, TFontPrefs& prefs) {
  const TFontPrefs defaults;
  for (const TFontKey& k : kFontKeys) {
    std::visit(
        [&](auto field) {
          using T = std::remove_cvref_t<decltype(prefs.*field)>;
          if constexpr (std::is_same_v<T, std::string>) {
            // Blanks around a name are the file's layout, not part of the name.
            prefs.*field = std::string(Trim(ini.ReadString(kFontsSection, k.Key, defaults.*field)));
          } else if constexpr (std::is_same_v<T, int32_t>) {
            prefs.*field = ini.ReadInteger(kFontsSection, k.Key, defaults.*field);
          } else {
            const int32_t v = ini.ReadInteger(kFontsSection, k.Key, defaults.*field);
            prefs.*field = v >= 0 && v <= 255 ? static_cast<T>(v) : defaults.*field;
          }
        },
        k.Field);
  }
}

void SaveFontPrefs(TIniFile& ini, const TFontPrefs& prefs) {
  for (const TFontKey& k : kFontKeys) {
    if (!k.Saved) continue;
    std::visit(
        [&](auto field) {
          using T = std::remove_cvref_t<decltype(prefs.*field)>;
          if constexpr (std::is_same_v<T, std::string>) {
            ini.WriteString(kFontsSection, k.Key, prefs.*field);
          } else {
            ini.WriteInteger(kFontsSection, k.Key, prefs.*field);
          }
        },
        k.Field);
  }
}

}  // namespace kes
