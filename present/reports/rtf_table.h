// Report tables and their RTF: the writers fill a table of cell texts (already holding their
// RTF words) and turn it into table rows in one step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kes {

// Row 0: the column widths in twips as decimal texts, one per column; rows 1 and up: the
// cell texts. Every row has at least as many cells as row 0.
using T2mStringArray = std::vector<std::vector<std::string>>;

enum TTableAlignment : uint8_t { taLeft = 0, taCenter = 1, taRight = 2 };

// Puts prefix in front of every cell text of row `row` (one per column of row 0), e.g. the
// shading word of a heading row. Nothing when row is negative or row 0 is empty. RangeError
// for a row beyond the table or one with fewer cells than row 0.
void PrefixTableRow(T2mStringArray& table, long long row, std::string_view prefix);

// The RTF rows of rows 1..last: each "\pard\trowd..." with one cell definition per column
// (borders in colour 3, the right border on the last column, the bottom border on the last
// row, the shading word "\clcbpatNN" found in the cell's text, the cumulative right edge),
// then "\intbl ", the cell texts each followed by "\cell ", and "\row\pard". Row 0 writes
// nothing; a table of row 0 alone gives an empty text. The result is ASCII (see
// RtfAsciiPass). RangeError for an alignment above 2 or a short row, ConvertError for a
// width that is no whole number.
std::string RTFTable(const T2mStringArray& table, uint8_t alignment);

}  // namespace kes
