// Single-byte Windows code pages at the boundary of files that store texts in them (1252 for
// Western languages, 1251 for Russian). In memory every text is UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kes {

// The code page of the stored texts of the interface language Lng: 1251 for Russian, 1252
// for every other language (LanguageCodePages).
uint16_t InterfaceCodePage();

// Bytes of code page cp (1251 or 1252) as UTF-8. Decoding is lenient: a byte that the code
// page leaves undefined becomes U+FFFD. RangeError for another code page.
std::string CodePageToUtf8(std::span<const uint8_t> bytes, uint16_t cp);

// UTF-8 text in code page cp, at most maxBytes bytes: every character is one byte, so the
// text is cut after whole characters. A character the code page lacks becomes "?", and so
// does a malformed UTF-8 sequence. RangeError for another code page.
std::string Utf8ToCodePage(std::string_view text, uint16_t cp, size_t maxBytes);

}  // namespace kes
