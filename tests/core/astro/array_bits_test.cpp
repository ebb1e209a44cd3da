#include "core/astro/math/array_bits.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace kes {
namespace {

TEST(InRangeMode, BoundsByModeAndSpansOverMidnight) {
  struct Case {
    uint8_t mode;
    bool wrap24;
    double low, high, value;
    bool expected;
  } const cases[] = {
      {0, true, 22, 2, 23, true}, {0, false, 22, 2, 23, false}, {0, false, 1, 2, 1, false},
      {2, false, 1, 2, 1, true},  {1, false, 1, 2, 2, true},    {0, false, 1, 2, 2, false},
      {3, false, 1, 2, 2, true},  {3, false, 1, 2, 1, true},    {4, false, 0, 10, 5, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InRangeMode(c.mode, c.wrap24, c.low, c.high, c.value), c.expected)
        << int(c.mode) << " " << c.low << ".." << c.high << " " << c.value;
  }
}

TEST(ArrayHelpers, SearchCountAndRotate) {
  const std::vector<int> ints = {4, 8, 15, 16, 23, 42};
  EXPECT_EQ(IndexOfInt(15, ints), 2);
  EXPECT_EQ(IndexOfInt(7, ints), -1);
  EXPECT_TRUE(InIntArray(42, ints));
  EXPECT_FALSE(InIntArray(1, std::vector<int>{}));
  const std::array<uint8_t, 4> bytes = {0, 1, 0, 1};
  EXPECT_EQ(IndexOfByte(1, bytes), 1);
  EXPECT_EQ(CountTrue(bytes), 2);
  EXPECT_EQ(CountTrue(std::vector<uint8_t>{}), 0);

  std::array<uint8_t, 5> r = {0, 1, 2, 3, 4};
  RotateBytes(r, 2);  // element i moves to i - 2
  EXPECT_EQ(r, (std::array<uint8_t, 5>{2, 3, 4, 0, 1}));
  RotateBytes(r, -2);
  EXPECT_EQ(r, (std::array<uint8_t, 5>{0, 1, 2, 3, 4}));
  RotateBytes(r, 0);
  EXPECT_EQ(r, (std::array<uint8_t, 5>{0, 1, 2, 3, 4}));

  EXPECT_TRUE(TestBits(6, 2));
  EXPECT_FALSE(TestBits(6, 1));
  EXPECT_FALSE(TestBitsB(0x100, 0xFF));
  EXPECT_TRUE(TestBitsW(0x8000, 0x8000));
}

}  // namespace
}  // namespace kes
