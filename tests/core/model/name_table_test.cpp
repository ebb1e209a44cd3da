#include "core/model/names/name_table.h"

#include <array>
#include <string_view>

#include <gtest/gtest.h>

namespace kes {
namespace {

constexpr std::array<std::string_view, 6> kTexts = {"one", "two", "three", "один", "два", "три"};
constexpr TNameTable kTable(kTexts, 3, "Numbers");

TEST(NameTable, BlocksFallbackAndBounds) {
  EXPECT_EQ(kTable.Blocks(), 2u);
  EXPECT_EQ(kTable.Name(1, lngEnglish), "two");
  EXPECT_EQ(kTable.Name(2, lngRussian), "три");
  EXPECT_EQ(kTable.Name(0, lngFrench), "one");  // no French block
  EXPECT_EQ(kTable.Name(0, -1), "one");
  EXPECT_THROW(kTable.Name(3, lngEnglish), RangeError);
  EXPECT_THROW(kTable.Name(-1, lngEnglish), RangeError);

  Lng = lngRussian;
  EXPECT_EQ(kTable[0], "один");
  Lng = lngEnglish;
  EXPECT_EQ(kTable[0], "one");
}

}  // namespace
}  // namespace kes
