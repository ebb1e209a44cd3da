// The report colour file SYS/rtf_color.ini and the RTF colour table built from it.
//
// One colour per line: a name, one blank and six hexadecimal digits RRGGBB; anything after
// the sixth digit is ignored. Blank lines and lines starting with ";" are skipped. The
// colour index of the reports (\cfN, \clcbpatN) is the order of the colour lines, from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kes {

inline constexpr std::string_view kRTFColorFileName = "rtf_color.ini";
// The writers use indices up to 20 (\clcbpat20): a table always has at least this many.
inline constexpr int kRTFColorCount = 20;

struct TRTFColor {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;

  bool operator==(const TRTFColor&) const = default;
};
using TRTFColors = std::vector<TRTFColor>;

// The colours by role, identical to the shipped file: 1 text, 3 borders, 4 positive,
// 6 headings, 7 north, 9 summary heading, 10 negative, 13 calendar heading text,
// 15 retrograde, 20 zebra rows; the others are spare.
extern const std::array<TRTFColor, kRTFColorCount> BuiltInRTFColors;

// The colours of a file's text, in line order. A colour line that is not six hexadecimal
// digits takes the built-in colour of its index (black beyond the built-in table), so that
// later indices keep their place; a table shorter than kRTFColorCount is filled up from the
// built-in one. Each problem adds one line (ending CR LF) to problems.
TRTFColors ParseRTFColors(std::string_view text, std::string& problems);

// "{{\colortbl; " + "\redR\greenG\blueB; " per colour + "}". The text opens two groups and
// closes one: the group it leaves open encloses the report body, which ends with "}}".
std::string RTFColorTableText(const TRTFColors& colors);

// Fills RTFColorTable (core/model/settings/printer_prefs.h) from the file. A missing, unreadable or
// damaged file never fails the caller: the table falls back, wholly or line by line, to the
// built-in colours, and the result is one warning text to show once (empty when the file
// was read whole).
std::string LoadRTFColors(const std::string& fileName);

}  // namespace kes
