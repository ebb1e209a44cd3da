// Writing code points as UTF-8, checked by reading them back.
#include "core/model/text/utf8.h"

#include <string>

#include <gtest/gtest.h>

#include "core/model/text/symbol_glyph.h"

namespace kes {
namespace {

TEST(AppendUtf8, EveryLengthReadsBack) {
  for (const char32_t cp : {U'A', U'\u00B0', U'\u0416', U'\u2648', U'\uF0C0', U'\U0001F311'}) {
    std::string s;
    AppendUtf8(s, cp);
    size_t pos = 0;
    EXPECT_EQ(NextCodePoint(s, pos), cp);
    EXPECT_EQ(pos, s.size());
  }
  std::string s;
  AppendUtf8(s, 0xD800);    // a surrogate
  AppendUtf8(s, 0x110000);  // beyond Unicode
  EXPECT_EQ(s, "\uFFFD\uFFFD");
}

TEST(SymbolGlyphText, GlyphCodesLieInThePrivateUseArea) {
  EXPECT_EQ(SymbolGlyphText(192), "\uF0C0");  // Aries in the symbol fonts
  EXPECT_EQ(SymbolGlyphText(255), "\uF0FF");
}

}  // namespace
}  // namespace kes
