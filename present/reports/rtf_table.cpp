#include "present/reports/rtf_table.h"

#include <array>
#include <charconv>

#include "core/model/base/const_table.h"
#include "core/model/base/errors.h"
#include "core/model/text/markup.h"

namespace kes {
namespace {

constexpr auto kRowAlignment = MakeConstTable<std::string_view>(
    "RTFTable alignment", std::to_array<std::string_view>({"\\trql", "\\trqc", "\\trqr"}));

constexpr std::string_view kShadingWord = "\\clcbpat";
// The word and a two-digit colour index.
constexpr size_t kShadingLength = kShadingWord.size() + 2;

constexpr std::string_view kBorder = "\\brdrs\\brdrcf03 ";

void CheckRow(const T2mStringArray& table, size_t row, const char* routine) {
  if (table[row].size() < table[0].size()) {
    throw RangeError(std::string(routine) + ": row " + std::to_string(row) + " has " +
                     std::to_string(table[row].size()) + " cells, the table " +
                     std::to_string(table[0].size()) + " columns");
  }
}

long long Width(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0) {
    throw ConvertError("RTFTable: column width \"" + text + "\" is no whole number of twips");
  }
  return value;
}

// The shading word inside a cell text, or empty. The text may end before the two digits.
std::string_view ShadingWord(std::string_view cell) {
  const size_t at = cell.find(kShadingWord);
  if (at == std::string_view::npos) return {};
  return cell.substr(at, kShadingLength);
}

}  // namespace

void PrefixTableRow(T2mStringArray& table, long long row, std::string_view prefix) {
  if (row < 0 || table.empty() || table[0].empty()) return;
  const size_t r = CheckedIndex(row, table.size(), "PrefixTableRow");
  CheckRow(table, r, "PrefixTableRow");
  for (size_t c = 0; c < table[0].size(); ++c) table[r][c].insert(0, prefix);
}

std::string RTFTable(const T2mStringArray& table, uint8_t alignment) {
  const std::string_view rowAlignment = kRowAlignment[alignment];
  if (table.size() < 2) return {};
  const size_t columns = table[0].size();
  std::vector<long long> right(columns);
  long long x = 0;
  for (size_t c = 0; c < columns; ++c) right[c] = x += Width(table[0][c]);

  std::string out;
  for (size_t r = 1; r < table.size(); ++r) {
    CheckRow(table, r, "RTFTable");
    const bool lastRow = r + 1 == table.size();
    out.append("\\pard\\trowd\\trgaph0\\trleft0").append(rowAlignment);
    for (size_t c = 0; c < columns; ++c) {
      if (c + 1 == columns) out.append("\\clbrdrr").append(kBorder);
      if (lastRow) out.append("\\clbrdrb").append(kBorder);
      out.append(ShadingWord(table[r][c]));
      out.append("\\clbrdrt").append(kBorder).append("\\clbrdrl").append(kBorder);
      out.append("\\brdrw0\\cellx").append(std::to_string(right[c]));
    }
    out.append("\\intbl ");
    for (size_t c = 0; c < columns; ++c) out.append(table[r][c]).append("\\cell ");
    out.append("\\row\\pard");
  }
  return RtfAsciiPass(out);
}

}  // namespace kes
