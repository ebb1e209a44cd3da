// Chart-object levels mapped onto a new price range, once.
#include "finance/price_chart/geo_data.h"

#include <gtest/gtest.h>

namespace kes {
namespace {

// Levels stored against 100..200 (A) and 0..10 (B), mapped onto 1.0..1.5.
TGeoData Stored() {
  TGeoData d;
  d.LowA = 100;
  d.HighA = 200;
  d.LowB = 0;
  d.HighB = 10;
  d.Objects = {{45000, 0, 0, 0, 150, 2},
               {45001, 0, 0, 0, kUnsetLevel, 10},
               {45002, 0, 0, 0, 100, kUnsetLevel}};
  return d;
}

TEST(RescaleObjectLevels, MapsSetLevelsOnce) {
  TGeoData d = Stored();
  RescaleObjectLevels(d, 1.5, 1.0);
  EXPECT_TRUE(d.Rescaled);
  EXPECT_DOUBLE_EQ(d.Objects[0][4], 1.25);  // halfway up A
  EXPECT_DOUBLE_EQ(d.Objects[0][5], 1.1);   // a fifth up B
  EXPECT_EQ(d.Objects[1][4], kUnsetLevel);
  EXPECT_DOUBLE_EQ(d.Objects[1][5], 1.5);
  EXPECT_DOUBLE_EQ(d.Objects[2][4], 1.0);
  EXPECT_EQ(d.Objects[2][5], kUnsetLevel);
  EXPECT_EQ(d.Objects[0][0], 45000);  // times and the other values stay

  const TGeoData once = d;
  RescaleObjectLevels(d, 3, 2);
  EXPECT_EQ(d.Objects, once.Objects);
}

TEST(RescaleObjectLevels, NothingForAZeroRange) {
  TGeoData d = Stored();
  RescaleObjectLevels(d, 0, 0);
  EXPECT_FALSE(d.Rescaled);
  EXPECT_EQ(d.Objects, Stored().Objects);
  RescaleObjectLevels(d, 0.0004, -0.0004);  // |upper| + |lower| within 0.001
  EXPECT_FALSE(d.Rescaled);
}

// A range of 1e-13 against a stored range of 1 gives a factor below 1e-12, taken as 1.
TEST(RescaleObjectLevels, TinyFactorIsOne) {
  TGeoData d = Stored();
  d.LowA = 0;
  d.HighA = 1;
  d.Objects = {{0, 0, 0, 0, 0.25, kUnsetLevel}};
  RescaleObjectLevels(d, 5 + 1e-13, 5);
  EXPECT_DOUBLE_EQ(d.Objects[0][4], 5.25);
}

// An empty stored range has no factor (R / 0): its levels stay as they are, the other kind
// is mapped.
TEST(RescaleObjectLevels, EmptyStoredRangeKeepsItsLevels) {
  TGeoData d = Stored();
  d.HighA = d.LowA;
  RescaleObjectLevels(d, 1.5, 1.0);
  EXPECT_EQ(d.Objects[0][4], 150);
  EXPECT_EQ(d.Objects[2][4], 100);
  EXPECT_DOUBLE_EQ(d.Objects[0][5], 1.1);
  EXPECT_TRUE(d.Rescaled);

  TGeoData flat = Stored();
  flat.HighB = flat.LowB;
  RescaleObjectLevels(flat, 3, 3);  // R = 0: B's factor is 0 / 0
  EXPECT_EQ(flat.Objects[0][5], 2);
  EXPECT_EQ(flat.Objects[0][4], 53);  // A's factor 0 / 100 is taken as 1: 3 + (150 - 100)
}

}  // namespace
}  // namespace kes
