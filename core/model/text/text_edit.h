// Small routines that clean, split and patch texts. Texts are UTF-8; where a routine speaks
// of one character it means one code point.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kes {

using TStrA = std::vector<std::string>;

// The text without blanks and control characters (codes up to 32) at both ends.
std::string_view Trim(std::string_view s);

// Adds lines (one message of one or more lines) to text with CR LF between them, after
// dropping the CR LFs at its end; lines that are then empty add nothing.
void AddLines(std::string& text, std::string_view lines);

// Replaces the first occurrence of pattern (case-sensitive) and searches again from the
// start, at most 13 times, so that a replacement holding its own pattern cannot loop. A
// one-character pattern is replaced at its first occurrence only: date pictures rely on it
// so that "d" or "M" never hits a name inserted before. An empty pattern changes nothing.
void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement);

// The text with every blank (code 32) deleted.
std::string RemoveSpaces(std::string_view text);

// The text with every occurrence of every character of chars deleted; an empty chars means
// the default set . & , blank " \ / | ? * + : , @ < >. A text of nothing but blanks and
// control characters comes back unchanged.
std::string RemoveChars(std::string_view text, std::string_view chars);

// Replaces the first occurrence of word when it stands as a whole word, and says whether it
// did; later occurrences are not tried. Word characters are "1".."9" and codes 65..122 ("A"
// to "z", with [ \ ] ^ _ and the backquote); a word beginning with "," needs no word
// boundary before it.
bool ReplaceWord(std::string& text, std::string_view word, std::string_view replacement);

// The trimmed text split at every separator into trimmed parts: "a, b,,c" gives a, b, an
// empty part and c; an empty text gives no parts.
TStrA SplitStr(std::string_view text, char separator);

// Every blank replaced by "+" (query texts of web requests).
std::string SpacesToPlus(std::string_view text);

}  // namespace kes
