// Walking UTF-8 texts by code point. Texts in memory are UTF-8; "one character" of a text
// routine is one code point, never one byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kes {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// The code point at pos; pos moves past it. A malformed sequence yields kReplacementChar and
// moves one byte, so every byte is visited and nothing reads past the end.
char32_t NextCodePoint(std::string_view s, size_t& pos);

size_t CodePointCount(std::string_view s);

// Appends cp as UTF-8; a surrogate or a value beyond Unicode appends kReplacementChar.
void AppendUtf8(std::string& s, char32_t cp);

}  // namespace kes
