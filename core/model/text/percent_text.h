// Percent-encoding of texts stored inside settings values. "%" and two hex digits stand for
// one byte. A field encoded this way holds no separator, no line break and no blank at either
// end, so it survives being split, trimmed and written to a line of an ini file.
#pragma once

#include <string>
#include <string_view>

namespace kes {

// Encodes "%", control characters (codes below 32 and 127), every character of special
// (ASCII only) and the blanks at either end; everything else, UTF-8 included, stays as is.
std::string PercentEncode(std::string_view text, std::string_view special);

// Decodes every "%" followed by two hex digits. Any other "%" stays as it is, so a text
// written before the encoding existed reads unchanged unless it holds such a sequence.
std::string PercentDecode(std::string_view text);

}  // namespace kes
