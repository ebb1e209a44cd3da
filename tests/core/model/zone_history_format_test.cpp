// The codes of the time-zone history records.
#include "core/model/stored/zone_history_format.h"

#include <string>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"

namespace kes {
namespace {

TEST(ZoneHistoryFormat, DecodesTheCodesOfTheTable) {
  struct TCase {
    const char* name;
    uint8_t hours;
    uint8_t minutes;
    int minutesEast;
  } const cases[] = {
      {"universal time", 100, 0, 0},
      {"east whole hours", 95, 0, 300},
      {"east with minutes", 95, 30, 330},
      {"west whole hours", 105, 0, -300},
      {"west with minutes", 105, 30, -330},
      {"minutes code counting down from 256", 105, 226, -330},
      {"west under one hour", 100, 44, -44},
      {"east under one hour (the extension)", 100, 236, 20},
      {"far east: local mean time of Alaska before 1867", 85, 2, 902},
      {"far west", 112, 0, -720},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeZoneMinutes(c.hours, c.minutes), c.minutesEast);
    EXPECT_DOUBLE_EQ(DecodeZoneHours(c.hours, c.minutes), c.minutesEast / 60.0);
  }
  EXPECT_DOUBLE_EQ(DecodeZoneHours(105, 226), -5.5);
  EXPECT_DOUBLE_EQ(DecodeZoneHours(95, 30), 5.5);
}

TEST(ZoneHistoryFormat, EncodingRoundTripsEveryMinuteAndKeepsWestUnderTheExtension) {
  for (int m = -16 * 60; m <= 16 * 60; ++m) {
    const TZoneCodes c = EncodeZoneMinutes(m);
    ASSERT_EQ(DecodeZoneMinutes(c.Hours, c.Minutes), m) << m;
    // West offsets never use a minutes code above 59, so the extension changes nothing
    // that the table's first form could have meant.
    if (m < 0) {
      EXPECT_LE(c.Minutes, 59) << m;
    }
  }
  EXPECT_EQ(EncodeZoneMinutes(-44), (TZoneCodes{100, 44}));
  EXPECT_EQ(EncodeZoneMinutes(20), (TZoneCodes{100, 236}));
  EXPECT_EQ(EncodeZoneMinutes(330), (TZoneCodes{95, 30}));
  EXPECT_EQ(EncodeZoneMinutes(99 * 60 + 59), (TZoneCodes{1, 59}));
  EXPECT_THROW(EncodeZoneMinutes(100 * 60), RangeError);
  EXPECT_THROW(EncodeZoneMinutes(-100 * 60), RangeError);
}

TEST(ZoneHistoryFormat, ChecksRecordsReadFromAFile) {
  const TDSTRecord good{120, 3, 10, 2, 0, 105, 0, 1};
  struct TCase {
    const char* name;
    TDSTRecord record;
    std::string problem;
  } const cases[] = {
      {"good", good, ""},
      {"month 0", {120, 0, 10, 2, 0, 105, 0, 1}, "month 0"},
      {"month 13", {120, 13, 10, 2, 0, 105, 0, 1}, "month 13"},
      {"day 32", {120, 3, 32, 2, 0, 105, 0, 1}, "day 32"},
      {"hour 24", {120, 3, 10, 24, 0, 105, 0, 1}, "hour 24"},
      {"minute 60", {120, 3, 10, 2, 60, 105, 0, 1}, "minute 60"},
      {"type 5", {120, 3, 10, 2, 0, 105, 0, 5}, "daylight-saving type 5"},
      {"type 4 is no data", {120, 3, 10, 2, 0, 105, 0, 4}, ""},
      // The zone codes hold what the writer can write: offsets under 100 hours, minutes
      // under 60 in either form.
      {"99:59 east, the largest", {120, 3, 10, 2, 0, 1, 59, 0}, ""},
      {"99:59 west, the largest", {120, 3, 10, 2, 0, 199, 59, 0}, ""},
      {"minutes counting down from 256", {120, 3, 10, 2, 0, 105, 197, 0}, ""},
      {"100 hours east", {120, 3, 10, 2, 0, 0, 0, 0}, "zone hours code 0"},
      {"101:40 east", {120, 3, 10, 2, 0, 0, 100, 0}, "zone hours code 0"},
      {"100 hours west", {120, 3, 10, 2, 0, 200, 0, 0}, "zone hours code 200"},
      {"155 hours west", {120, 3, 10, 2, 0, 255, 0, 0}, "zone hours code 255"},
      {"60 minutes", {120, 3, 10, 2, 0, 105, 60, 0}, "zone minutes code 60"},
      {"100 minutes", {120, 3, 10, 2, 0, 105, 100, 0}, "zone minutes code 100"},
      {"60 minutes counting down", {120, 3, 10, 2, 0, 105, 196, 0}, "zone minutes code 196"},
      {"155 minutes counting down", {120, 3, 10, 2, 0, 100, 101, 0}, "zone minutes code 101"},
      {"a link is checked by its reader", {7, 200, 0, 99, 99, 0, 0, 9}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckDSTRecord(c.record), c.problem);
  }
}

TEST(ZoneHistoryFormat, LinksAndTheChainEnd) {
  const TDSTRecord link{0x34, 0x12, 0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(IsLinkRecord(link));
  EXPECT_EQ(LinkTarget(link), 0x1234);
  EXPECT_TRUE(IsChainEnd({255, 12, 31, 23, 59, 105, 0, 0}));
  EXPECT_FALSE(IsChainEnd({255, 12, 31, 23, 58, 105, 0, 0}));
  EXPECT_FALSE(IsChainEnd({254, 12, 31, 23, 59, 105, 0, 0}));
  EXPECT_EQ(kZoneTableLastYear, 2105);
}

}  // namespace
}  // namespace kes
