#include "core/model/settings/orb_table.h"

#include <cstring>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"

namespace kes {
namespace {

// The set file is the table's bytes: [state][kind][first][second], the last index fastest.
TEST(OrbTable, EntriesLieInTheSetFileOrder) {
  TOrbTable table;
  table.At(osSeparating, 2, 3, 4) = 1.5;
  table.At(osApplying, 21, 71, 70) = -2.0;
  const auto bytes = table.Bytes();
  ASSERT_EQ(bytes.size(), kOrbTableBytes);
  const auto at = [&](size_t entry) {
    double d;
    std::memcpy(&d, bytes.data() + 8 * entry, 8);
    return d;
  };
  EXPECT_EQ(at(((1 * 22 + 2) * 72 + 3) * 72 + 4), 1.5);
  EXPECT_EQ(at((21 * 72 + 71) * 72 + 70), -2.0);
  EXPECT_EQ(at(((1 * 22 + 2) * 72 + 4) * 72 + 3), 0.0) << "the table is not made symmetric";
}

TEST(OrbTable, ResetGivesTheDefaultOrbEverywhere) {
  TOrbTable table;
  ResetOrbs(table);
  const auto bytes = table.Bytes();
  for (size_t e = 0; e < kOrbTableEntries; ++e) {
    double d;
    std::memcpy(&d, bytes.data() + 8 * e, 8);
    ASSERT_EQ(d, 5.0) << "entry " << e;
  }
}

TEST(OrbTable, IndexesOutsideTheTableRaise) {
  TOrbTable table;
  EXPECT_THROW(table.At(2, 0, 0, 0), RangeError);
  EXPECT_THROW(table.At(0, 22, 0, 0), RangeError);
  EXPECT_THROW(table.At(0, 0, 72, 0), RangeError);
  EXPECT_THROW(table.At(0, 0, 0, -1), RangeError);
}

}  // namespace
}  // namespace kes
