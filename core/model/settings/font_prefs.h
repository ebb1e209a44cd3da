// The font settings of the preferences (section "Fonts" of the program ini), with their
// defaults. The preferences record holds one of these.
#pragma once

#include <cstdint>
#include <string>

namespace kes {

struct TFontPrefs {
  // Symbol fonts: files in the system folder and the families they hold. After the fonts
  // are registered the family names are those the registered files report.
  std::string AstroFontFileNameBMP = "kesper.fon";
  std::string AstroFontFileNameTTF = "kesper.ttf";
  std::string AstroFontNameTTF = "Kestrion TTF";
  std::string AstroFontNameBMP = "Kestrion";
  int32_t AstroFontSizeTTF = 10;
  int32_t AstroFontSizeBMP = 9;
  // Interface and report fonts; Windows names that the font substitutions map to Debian
  // fonts ("Lucida Console" becomes DejaVu Sans Mono, a fixed-pitch face).
  std::string TextFontName = "Arial";
  int32_t TextFontSize = 9;
  std::string FormFontName = "MS Sans Serif";
  int32_t FormFontSize = 9;
  std::string FixFontName = "Lucida Console";
  uint8_t WhatToSave = 0;

  bool operator==(const TFontPrefs&) const = default;
};

}  // namespace kes
