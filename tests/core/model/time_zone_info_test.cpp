#include "core/model/state/time_zone_info.h"

#include <chrono>

#include <gtest/gtest.h>

#include "core/model/base/clock.h"
#include "tests/support/scoped_env.h"

namespace kes {
namespace {

using test::ScopedTZ;

// Expected values: the zones' offsets in 2024 from the IANA database (zdump).
TEST(TimeZoneInfo, BiasesOfZonesWithAndWithoutDaylightSaving) {
  struct Case {
    const char* zone;
    int bias;
    int daylightBias;
  } const cases[] = {
      {"UTC", 0, 0},
      {"Europe/Berlin", -60, -60},
      {"Europe/Dublin", 0, -60},           // the rules call winter the daylight time
      {"Australia/Lord_Howe", -630, -30},  // half an hour of daylight saving
      {"Australia/Sydney", -600, -60},     // southern summer in January
      {"Europe/Moscow", -180, 0},
      {"Asia/Kolkata", -330, 0},
      {"America/New_York", 300, -60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    ScopedTZ tz(c.zone);
    const TTimeZoneInformation info = ReadTimeZoneInformation(2024);
    EXPECT_EQ(info.Bias, c.bias);
    EXPECT_EQ(info.DaylightBias, c.daylightBias);
  }
}

TEST(TimeZoneInfo, LoadReadsTheYearOfTheClock) {
  ScopedTZ tz("Europe/Moscow");
  using std::chrono::sys_days;
  {
    // Moscow kept daylight saving until 2011.
    TFixedClock clock(sys_days{std::chrono::year{2010} / 3 / 1});
    LoadTimeZoneInfo();
    EXPECT_EQ(TimeZoneInfo.Bias, -180);
    EXPECT_EQ(TimeZoneInfo.DaylightBias, -60);
  }
  TFixedClock clock(sys_days{std::chrono::year{2024} / 3 / 1});
  LoadTimeZoneInfo();
  EXPECT_EQ(TimeZoneInfo.Bias, -180);
  EXPECT_EQ(TimeZoneInfo.DaylightBias, 0);
  TimeZoneInfo = {};
}

}  // namespace
}  // namespace kes
