#include "core/store/fonts_section.h"

#include <string>

#include "core/model/text/text_edit.h"
#include "core/store/ini_file.h"
#include "core/store/settings_binder.h"

namespace kes {
namespace {

// The defaults are those of a new TFontPrefs. Only the keys the user changes in the program
// are written back: the symbol-font keys are the user's to edit.
TSettingTable FontKeys(TFontPrefs& prefs) {
  const TFontPrefs d;
  TSettingTable t;
  // Blanks around a name are the file's layout, not part of the name.
  const auto name = [&](const char* key, std::string TFontPrefs::*field) -> TSetting& {
    return t.AddWithDefault(kFontsSection, key, prefs.*field, d.*field)
        .Preparing([](std::string& text) { text = std::string(Trim(text)); });
  };
  const auto size = [&](const char* key, int32_t TFontPrefs::*field) -> TSetting& {
    return t.AddWithDefault(kFontsSection, key, prefs.*field, d.*field);
  };
  name("AstroFontFileNameBMP", &TFontPrefs::AstroFontFileNameBMP).ReadOnly();
  name("AstroFontFileNameTTF", &TFontPrefs::AstroFontFileNameTTF).ReadOnly();
  name("AstroFontNameTTF", &TFontPrefs::AstroFontNameTTF).ReadOnly();
  name("AstroFontNameBMP", &TFontPrefs::AstroFontNameBMP).ReadOnly();
  size("AstroFontSizeTTF", &TFontPrefs::AstroFontSizeTTF).ReadOnly();
  size("AstroFontSizeBMP", &TFontPrefs::AstroFontSizeBMP).ReadOnly();
  name("TextFontName", &TFontPrefs::TextFontName);
  size("TextFontSize", &TFontPrefs::TextFontSize);
  name("FormFontName", &TFontPrefs::FormFontName);
  size("FormFontSize", &TFontPrefs::FormFontSize).ReadOnly();
  name("FixFontName", &TFontPrefs::FixFontName);
  t.AddWithDefault(kFontsSection, "WhatToSave", prefs.WhatToSave, d.WhatToSave);
  return t;
}

}  // namespace

void LoadFontPrefs(const TIniFile& ini, TFontPrefs& prefs) {
  LoadSettings(ini, FontKeys(prefs));
}

void SaveFontPrefs(TIniFile& ini, const TFontPrefs& prefs) {
  // The save only reads through the table.
  SaveSettings(ini, FontKeys(const_cast<TFontPrefs&>(prefs)));
}

}  // namespace kes
