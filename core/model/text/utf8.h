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

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// above U+10FFFF, nothing cut short.
bool IsValidUtf8(std::string_view s);

// Windows-1252 bytes as UTF-8 (the code page of files written by older Windows versions).
// The five unassigned bytes keep their C1 code points, as Windows itself decodes them.
std::string Windows1252ToUtf8(std::string_view bytes);

// The text itself when it is well-formed UTF-8, else its bytes read as Windows-1252.
std::string Utf8OrWindows1252(std::string_view bytes);

}  // namespace kes
