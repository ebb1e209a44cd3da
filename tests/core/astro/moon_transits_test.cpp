// The Moon through the houses against libswe's houses and Moon: no crossing lost, however
// small a house, at the latitudes where Placidus houses are most uneven.
#include "core/astro/search/moon_transits.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/math/house_sign_math.h"
#include "core/astro/time/calendar.h"
#include "core/model/chart/objects.h"
#include "tests/core/astro/day_units.h"
#include "tests/core/astro/swe_reference.h"

namespace kes {
namespace {

using test::kMinute;
using test::SweLon;
using TCusps = std::array<double, 13>;

double Norm(double x) {
  x = std::fmod(x, 360);
  return x < 0 ? x + 360 : x;
}

TCusps PlacidusCusps(double jd, double lat, double lon) {
  TCusps cusps{};
  double ascmc[10] = {};
  swe_houses(jd, lat, lon, 'P', cusps.data(), ascmc);
  return cusps;
}

// A fixed sequence of charts: moments in 2024, longitudes around the globe.
struct TChartSeed {
  uint32_t state = 12345;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  }
};

// 15 periods, consecutive, each ending on the next cusp after the time the Moon's speed
// allows for the house, and the Moon inside the house halfway.
void ExpectSound(const TCusps& cusps, const TTransitPeriods& periods, double jd) {
  ASSERT_EQ(periods.size(), static_cast<size_t>(kMoonTransitPeriods));
  EXPECT_EQ(periods.front().Start, jd);
  EXPECT_EQ(periods.front().House, WhatHouseIn(cusps, SweLon(jd, obMoon)));
  for (size_t i = 0; i < periods.size(); ++i) {
    const TTransitPeriod& p = periods[i];
    SCOPED_TRACE(i);
    ASSERT_TRUE(p.Error.empty()) << p.Error;
    const int next = WrapHouse(p.House + 1);
    if (i > 0) {
      EXPECT_EQ(p.Start, periods[i - 1].End);
      EXPECT_EQ(p.House, WrapHouse(periods[i - 1].House + 1));
    }
    const double moonAtEnd = SweLon(p.End, obMoon);
    EXPECT_NEAR(std::remainder(moonAtEnd - cusps[next], 360), 0, 1e-5);
    // The Moon moves 11.7 to 15.4 degrees a day: no house takes longer than its arc allows,
    // so no crossing was passed over.
    const double travelled =
        i == 0 ? Norm(cusps[next] - SweLon(jd, obMoon)) : Norm(cusps[next] - cusps[p.House]);
    EXPECT_LE(p.End - p.Start, travelled / 11.7 + 1e-6);
    EXPECT_GE(p.End - p.Start, travelled / 15.5 - 1e-6);
    if (p.End - p.Start > 2 * kMinute) {
      EXPECT_EQ(WhatHouseIn(cusps, SweLon((p.Start + p.End) / 2, obMoon)), p.House);
    }
  }
}

TEST(CalcMoonTransits, PlacidusAtHighLatitudesLosesNoCrossing) {
  TChartSeed seed;
  for (const double lat : {51.5, 60.0}) {
    for (int n = 0; n < 40; ++n) {
      const double birth = JulDay(1, 1, 2024, 0) + 366 * seed.Next();
      const double lon = 360 * seed.Next() - 180;
      const double start = JulDay(1, 1, 2024, 0) + 366 * seed.Next();
      SCOPED_TRACE(std::to_string(lat) + " " + std::to_string(birth) + " " + std::to_string(lon));
      const TCusps cusps = PlacidusCusps(birth, lat, lon);
      TTransitPeriods periods;
      ASSERT_EQ(CalcMoonTransits(cusps, periods, start), "");
      ExpectSound(cusps, periods, start);
    }
  }
}

// Every minute of the fifteen periods, the Moon's house by libswe is the period's house.
TEST(CalcMoonTransits, EveryMinuteLiesInItsPeriodsHouse) {
  for (const double lat : {51.5, 60.0}) {
    SCOPED_TRACE(lat);
    const TCusps cusps = PlacidusCusps(JulDay(20, 12, 1987, 22.5), lat, 10.0);
    const double start = JulDay(3, 2, 2024, 7);
    TTransitPeriods periods;
    ASSERT_EQ(CalcMoonTransits(cusps, periods, start), "");
    ASSERT_EQ(periods.size(), static_cast<size_t>(kMoonTransitPeriods));
    size_t p = 0;
    int wrong = 0;
    for (double t = start + kMinute; t < periods.back().End - kMinute; t += kMinute) {
      while (t > periods[p].End) ++p;
      if (std::fabs(t - periods[p].End) < kMinute || std::fabs(t - periods[p].Start) < kMinute) {
        continue;
      }
      wrong += WhatHouseIn(cusps, SweLon(t, obMoon)) != periods[p].House;
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(CalcMoonTransits, EqualHousesGiveFifteenConsecutivePeriods) {
  TCusps cusps{};
  for (int h = 1; h <= 12; ++h) cusps[h] = Norm(123.4 + 30 * (h - 1));
  const double start = JulDay(15, 6, 2025, 0);
  TTransitPeriods periods;
  ASSERT_EQ(CalcMoonTransits(cusps, periods, start), "");
  ExpectSound(cusps, periods, start);
}

TEST(CalcMoonTransits, HouseOfNoSizeIsAPeriodOfNoLength) {
  TCusps cusps{};
  for (int h = 1; h <= 12; ++h) cusps[h] = 30.0 * (h - 1) + 5;
  cusps[6] = cusps[5];  // house 5 has no size
  const double start = JulDay(1, 3, 2024, 0);
  TTransitPeriods periods;
  ASSERT_EQ(CalcMoonTransits(cusps, periods, start), "");
  int seen = 0;
  for (size_t i = 1; i < periods.size(); ++i) {
    EXPECT_EQ(periods[i].Start, periods[i - 1].End);
    if (periods[i].House == 5) {
      ++seen;
      EXPECT_EQ(periods[i].End, periods[i].Start);
      ASSERT_LT(i + 1, periods.size());
      EXPECT_EQ(periods[i + 1].House, 6);
    }
  }
  EXPECT_EQ(seen, 1);
}

// The cusps of a sidereal chart are crossed by the sidereal Moon: at each end the Moon stands
// on the next cusp in that zodiac, both as the program's charts take it (libswe's tropical
// position of date less libswe's ayanamsa of that moment). The tropical Moon crosses the
// same cusps about 24 degrees, two days, earlier.
TEST(CalcMoonTransits, TheMoonIsTakenInTheZodiacOfTheCusps) {
  const struct {
    const char* name;
    TAyanamsaRec zodiac;
    int32_t sweMode;
  } cases[] = {
      {"Lahiri", {3, {}, 0, 0, 0, 0}, SE_SIDM_LAHIRI},
      // The user's own: the offset 20 degrees at 1 January 1900, moving by precession.
      {"user-defined", {1, {}, 0, 0, 2415020.5, 20.0}, SE_SIDM_USER},
  };
  const auto sidereal = [](double jd, double tropical) {
    return Norm(tropical - swe_get_ayanamsa_ut(jd));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    swe_set_sid_mode(c.sweMode, c.zodiac.T0, c.zodiac.AyanT0);
    const double birth = JulDay(15, 6, 1990, 6);
    TCusps cusps = PlacidusCusps(birth, 48.85, 2.35);
    for (int h = 1; h <= 12; ++h) cusps[h] = sidereal(birth, cusps[h]);
    const double start = JulDay(1, 12, 2026, 0);
    TTransitPeriods periods;
    ASSERT_EQ(CalcMoonTransits(cusps, periods, start, &c.zodiac), "");
    ASSERT_EQ(periods.size(), static_cast<size_t>(kMoonTransitPeriods));
    swe_set_sid_mode(c.sweMode, c.zodiac.T0, c.zodiac.AyanT0);
    EXPECT_EQ(periods.front().House, WhatHouseIn(cusps, sidereal(start, SweLon(start, obMoon))));
    for (const TTransitPeriod& p : periods) {
      ASSERT_TRUE(p.Error.empty()) << p.Error;
      const double moon = sidereal(p.End, SweLon(p.End, obMoon));
      EXPECT_NEAR(std::remainder(moon - cusps[WrapHouse(p.House + 1)], 360), 0, 1e-5);
    }
  }
  swe_set_sid_mode(SE_SIDM_FAGAN_BRADLEY, 0, 0);
  // A tropical zodiac (mode 0) is the Moon of the other tests; a mode without an offset is
  // refused.
  TCusps cusps{};
  for (int h = 1; h <= 12; ++h) cusps[h] = 30.0 * (h - 1) + 5;
  TTransitPeriods tropical, periods;
  const TAyanamsaRec none{};
  ASSERT_EQ(CalcMoonTransits(cusps, tropical, JulDay(1, 3, 2024, 0)), "");
  ASSERT_EQ(CalcMoonTransits(cusps, periods, JulDay(1, 3, 2024, 0), &none), "");
  ASSERT_EQ(periods.size(), tropical.size());
  EXPECT_EQ(periods.back().End, tropical.back().End);
  const TAyanamsaRec unknown{99, {}, 0, 0, 0, 0};
  EXPECT_EQ(CalcMoonTransits(cusps, periods, JulDay(1, 3, 2024, 0), &unknown),
            "CalcMoonTransits(): sidereal mode 99 gives no offset\r\n");
  EXPECT_TRUE(periods.empty());
}

TEST(CalcMoonTransits, CuspsOrMomentsItCannotUseAreRefused) {
  TTransitPeriods periods(3);
  const std::array<double, 12> twelve{};
  EXPECT_EQ(CalcMoonTransits(twelve, periods, JulDay(1, 1, 2024, 0)),
            "CalcMoonTransits(): 12 cusps given; entries 1..12 are needed\r\n");
  EXPECT_TRUE(periods.empty());
  TCusps cusps{};
  for (int h = 1; h <= 12; ++h) cusps[h] = 30.0 * (h - 1);
  cusps[7] = NAN;
  EXPECT_EQ(CalcMoonTransits(cusps, periods, JulDay(1, 1, 2024, 0)),
            "CalcMoonTransits(): cusp 7 is not a number\r\n");
  cusps[7] = 180;
  EXPECT_NE(CalcMoonTransits(cusps, periods, NAN), "");
  EXPECT_TRUE(periods.empty());
}

}  // namespace
}  // namespace kes
