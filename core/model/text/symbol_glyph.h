// Texts of the symbol fonts' glyphs. The glyph tables give byte codes 32..255; the fonts
// place the glyph of code c at U+F000 + c (Private Use Area), so a glyph is one character of
// an ordinary UTF-8 text drawn in the symbol font.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/text/utf8.h"

namespace kes {

inline constexpr char32_t kSymbolGlyphBase = 0xF000;

inline std::string SymbolGlyphText(uint8_t code) {
  std::string s;
  AppendUtf8(s, kSymbolGlyphBase + code);
  return s;
}

}  // namespace kes
