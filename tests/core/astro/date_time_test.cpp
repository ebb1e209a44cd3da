#include "core/astro/time/date_time.h"

#include <chrono>
#include <limits>

#include <gtest/gtest.h>

#include "core/astro/math/dms.h"
#include "core/astro/time/calendar.h"
#include "core/model/base/clock.h"
#include "core/model/base/errors.h"
#include "core/model/state/time_zone_info.h"
#include "tests/support/scoped_env.h"

namespace kes {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;

// A Julian day near 2.4 million carries about 5e-10 days of rounding.
constexpr double kDay = 1e-9;

// Known instants: Unix time 0 is 1 January 1970 00:00 UT; the others count 86400 seconds a
// day from there (no leap seconds in Unix time).
TEST(UnixTime, KnownInstants) {
  struct Case {
    const char* name;
    double jd;
    int64_t seconds;
  } const cases[] = {
      {"epoch", 2440587.5, 0},
      {"J2000", 2451545.0, 946728000},
      {"2038-01-19 03:14:08, beyond 32 bits", JulDay(19, 1, 2038, 3 + 14 / 60.0 + 8 / 3600.0),
       2147483648},
      {"2040-01-01", JulDay(1, 1, 2040, 0), 2208988800},
      {"2100-01-01", JulDay(1, 1, 2100, 0), 4102444800},
      {"1900-01-01", JulDay(1, 1, 1900, 0), -2208988800},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JDToUnix(c.jd), c.seconds) << c.name;
    EXPECT_NEAR(DateTimeToJD(UnixToDateTime(c.seconds)), c.jd, kDay) << c.name;
  }
  EXPECT_EQ(UnixToDateTime(0), 25569.0);
  EXPECT_EQ(UnixToDateTime(-129600), 25567.5);
  EXPECT_THROW(JDToUnix(std::numeric_limits<double>::quiet_NaN()), RangeError);
}

TEST(UnixTime, DateTimeToUnixCoversUnsigned32Bits) {
  EXPECT_EQ(DateTimeToUnix(25569.0), 0);
  EXPECT_EQ(DateTimeToUnix(UnixToDateTime(4294967295)), 4294967295);  // 2106-02-07 06:28:15
  EXPECT_THROW(DateTimeToUnix(UnixToDateTime(4294967296)), RangeError);
  EXPECT_THROW(DateTimeToUnix(25568.5), RangeError);
  EXPECT_THROW(DateTimeToUnix(std::numeric_limits<double>::quiet_NaN()), RangeError);
}

TEST(LocalClock, NowComesFromTheFixedClockInUTC) {
  test::ScopedTZ tz("Europe/Moscow");
  TFixedClock clock(sys_days{std::chrono::year{2040} / 1 / 1} + 1600ms);
  EXPECT_EQ(NowUnix(), 2208988802);  // 1.6 s rounds to 2, whatever the zone
  EXPECT_NEAR(NowDateTimeUTC(), JDToDateTime(JulDay(1, 1, 2040, 1.6 / 3600)), kDay);
  EXPECT_NEAR(NowDateTimeLocal() - NowDateTimeUTC(), 3.0 / 24, kDay);
}

TEST(LocalClock, LocalToUTCTakesTheBiasOfTheZone) {
  const TTimeZoneInformation saved = TimeZoneInfo;
  TimeZoneInfo = {-60, -60};  // Berlin
  const double summerNoon = JDToDateTime(JulDay(1, 7, 2024, 12));
  EXPECT_NEAR(LocalToUTC(summerNoon, 1), JDToDateTime(JulDay(1, 7, 2024, 10)), kDay);
  EXPECT_NEAR(LocalToUTC(summerNoon, 0), JDToDateTime(JulDay(1, 7, 2024, 11)), kDay);
  TimeZoneInfo = {300, -60};  // New York
  EXPECT_NEAR(LocalToUTC(summerNoon, 1), JDToDateTime(JulDay(1, 7, 2024, 16)), kDay);
  TimeZoneInfo = saved;

  TAstroChart chart;
  chart.JD = 2451545.0;
  chart.ZoneHours = 5.5;
  chart.DSTHours = 1;
  EXPECT_DOUBLE_EQ(ChartLocalJD(chart), 2451545.0 + 6.5 / 24);
}

TEST(DegreesMinutesSeconds, SplitAndCarry) {
  struct Case {
    double x;
    int d, m, s;
  } const cases[] = {
      {10.99999, 11, 0, 0},  // 60 minutes carry into the degree
      {12.5, 12, 30, 0},    {-45.2575, 45, 15, 27},
      {0.03125, 0, 1, 52},  // 112.5 seconds, the tie to even
      {255.4, 255, 24, 0},
  };
  for (const auto& c : cases) {
    uint8_t d = 0, m = 0, s = 0;
    DegToDMSBytes(d, m, s, c.x);
    EXPECT_EQ(d, c.d) << c.x;
    EXPECT_EQ(m, c.m) << c.x;
    EXPECT_EQ(s, c.s) << c.x;
  }
  uint8_t d = 0, m = 0, s = 0;
  EXPECT_THROW(DegToDMSBytes(d, m, s, 255.99999), RangeError);
  EXPECT_THROW(DegToDMSBytes(d, m, s, 300), RangeError);
  EXPECT_THROW(DegToDMSBytes(d, m, s, std::numeric_limits<double>::quiet_NaN()), RangeError);

  EXPECT_DOUBLE_EQ(DMSToDeg(12, 30, 36), 12.51);
  EXPECT_DOUBLE_EQ(HMSToDeg(1, 30, 36), 22.65);
  EXPECT_DOUBLE_EQ(DMSToDecSigned(0, 40, 42, 51), 40.714166666666667);  // New York, north
  EXPECT_DOUBLE_EQ(DMSToDecSigned(1, 74, 0, 21.6), -74.006);            // and west
}

// Fields of number edits: no byte limit, and NaN refused like the byte form.
TEST(DegreesMinutesSeconds, SplitIntoEditFields) {
  EXPECT_EQ(SplitDegrees(359.99999), (TDmsFields{360, 0, 0}));
  EXPECT_EQ(SplitDegrees(-1000.5), (TDmsFields{1000, 30, 0}));
  EXPECT_EQ(SplitDegrees(0.03125), (TDmsFields{0, 1, 52}));  // 112.5 seconds exactly: to even
  EXPECT_THROW(SplitDegrees(std::numeric_limits<double>::quiet_NaN()), RangeError);
  EXPECT_THROW(SplitDegrees(std::numeric_limits<double>::infinity()), RangeError);
}

TEST(DegreesMinutesSeconds, CarryFields) {
  struct Case {
    int d, m, s, ed, em, es;
  } const cases[] = {
      {0, 59, 60, 1, 0, 0},
      {-5, 59, 75, -6, 0, 15},
      {3, 125, 0, 5, 5, 0},
      {7, 10, 20, 7, 10, 20},
  };
  for (const auto& c : cases) {
    int d = c.d, m = c.m, s = c.s;
    CarryDMS(d, m, s);
    EXPECT_EQ(d, c.ed) << c.d << " " << c.m << " " << c.s;
    EXPECT_EQ(m, c.em);
    EXPECT_EQ(s, c.es);
  }

  struct ByteCase {
    uint8_t h, m, s, eh, em, es;
  } const byteCases[] = {
      {23, 59, 60, 0, 0, 0},
      {10, 61, 0, 11, 1, 0},
      {255, 255, 255, 235, 19, 15},
      {30, 0, 0, 6, 0, 0},
  };
  for (const auto& c : byteCases) {
    uint8_t h = c.h, m = c.m, s = c.s;
    CarryHMSBytes(h, m, s);
    EXPECT_EQ(h, c.eh) << int(c.h) << " " << int(c.m) << " " << int(c.s);
    EXPECT_EQ(m, c.em);
    EXPECT_EQ(s, c.es);
  }
}

}  // namespace
}  // namespace kes
