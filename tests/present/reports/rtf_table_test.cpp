// Report tables as RTF rows: the cell definitions of the known two-column case, shading words
// taken from cell texts, bounds kept on short and malformed input, and unrtf reading every
// cell back.
#include "present/reports/rtf_table.h"

#include <gtest/gtest.h>

#include "core/model/base/errors.h"
#include "tests/present/reports/rtf_check.h"

namespace kes {
namespace {

constexpr std::string_view kBorderTopLeft =
    "\\clbrdrt\\brdrs\\brdrcf03 \\clbrdrl\\brdrs\\brdrcf03 \\brdrw0\\cellx";

TEST(RTFTable, TwoColumnsOneRow) {
  const T2mStringArray table = {{"1000", "500"}, {"a", "b"}};
  const std::string expected =
      "\\pard\\trowd\\trgaph0\\trleft0\\trql"
      // Only data row: the bottom border on both cells; the right one on the last only.
      "\\clbrdrb\\brdrs\\brdrcf03 " +
      std::string(kBorderTopLeft) + "1000" +
      "\\clbrdrr\\brdrs\\brdrcf03 \\clbrdrb\\brdrs\\brdrcf03 " + std::string(kBorderTopLeft) +
      "1500"
      "\\intbl a\\cell b\\cell \\row\\pard";
  EXPECT_EQ(RTFTable(table, taLeft), expected);
}

TEST(RTFTable, RowsAlignmentAndShading) {
  T2mStringArray table = {{"300", "300"}, {"H1", "H2"}, {"x\\clcbpat20 1", "2"}, {"3", "4"}};
  PrefixTableRow(table, 1, "\\clcbpat09 ");
  EXPECT_EQ(table[1][0], "\\clcbpat09 H1");
  const std::string rtf = RTFTable(table, taRight);
  // Three rows, right-aligned; the bottom border belongs to the last row only.
  size_t rows = 0, bottoms = 0;
  for (size_t p = 0; (p = rtf.find("\\trowd\\trgaph0\\trleft0\\trqr", p)) != std::string::npos;
       ++p) {
    ++rows;
  }
  for (size_t p = 0; (p = rtf.find("\\clbrdrb", p)) != std::string::npos; ++p) ++bottoms;
  EXPECT_EQ(rows, 3u);
  EXPECT_EQ(bottoms, 2u);
  EXPECT_NE(rtf.find("\\clcbpat09\\clbrdrt"), std::string::npos);
  // The cell texts keep their words; the definition gets the word and its two digits.
  EXPECT_NE(rtf.find("\\clcbpat20\\clbrdrt"), std::string::npos);
  EXPECT_NE(rtf.find("\\intbl x\\clcbpat20 1\\cell 2\\cell \\row\\pard"), std::string::npos);

  const std::vector<std::string> lines = test::Lines(test::UnrtfText("{\\rtf1\\ansi " + rtf + "}"));
  std::vector<std::string> cells;
  for (const std::string& l : lines) {
    if (!l.empty()) cells.push_back(l);
  }
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0], "\tH1\tH2");
  EXPECT_EQ(cells[1], "\tx1\t2");
  EXPECT_EQ(cells[2], "\t3\t4");
}

TEST(RTFTable, ShortAndMalformedInputStaysInBounds) {
  // A shading word at the very end of a cell, without its digits.
  const std::string tail = RTFTable({{"100"}, {"a\\clcbpat"}}, taCenter);
  EXPECT_NE(
      tail.find("\\trqc\\clbrdrr\\brdrs\\brdrcf03 \\clbrdrb\\brdrs\\brdrcf03 \\clcbpat\\clbrdrt"),
      std::string::npos);
  EXPECT_EQ(RTFTable({{"100", "200"}}, taLeft), "");
  EXPECT_EQ(RTFTable({}, taLeft), "");
  EXPECT_THROW(RTFTable({{"100", "200"}, {"only one"}}, taLeft), RangeError);
  EXPECT_THROW(RTFTable({{"100"}, {"a"}}, 3), RangeError);
  EXPECT_THROW(RTFTable({{"wide"}, {"a"}}, taLeft), ConvertError);
  EXPECT_THROW(RTFTable({{"-5"}, {"a"}}, taLeft), ConvertError);
  // More cells than columns: the extra ones are not written.
  EXPECT_EQ(RTFTable({{"100"}, {"a", "extra"}}, taLeft).find("extra"), std::string::npos);
}

TEST(RTFTable, PrefixTableRowLeavesOtherRowsAndChecksBounds) {
  T2mStringArray table = {{"1", "2"}, {"a", "b"}, {"c"}};
  PrefixTableRow(table, -1, "X");
  EXPECT_EQ(table[1][0], "a");
  PrefixTableRow(table, 1, "X");
  EXPECT_EQ(table[1], (std::vector<std::string>{"Xa", "Xb"}));
  EXPECT_THROW(PrefixTableRow(table, 2, "X"), RangeError);
  EXPECT_EQ(table[2], std::vector<std::string>{"c"});
  EXPECT_THROW(PrefixTableRow(table, 3, "X"), RangeError);
  T2mStringArray empty = {{}, {"a"}};
  PrefixTableRow(empty, 1, "X");
  EXPECT_EQ(empty[1][0], "a");
}

TEST(RTFTable, CellTextsBecomeAscii) {
  const std::string rtf = RTFTable({{"100"}, {"12\xC2\xB0"}}, taLeft);
  EXPECT_NE(rtf.find("12\\u176?\\cell"), std::string::npos);
}

}  // namespace
}  // namespace kes
