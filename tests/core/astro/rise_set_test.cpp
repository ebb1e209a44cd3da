// Risings, settings and culminations of a chart against published sunrise tables and the
// Swiss Ephemeris; the chart's own local day; polar day and night.
#include "core/astro/chart/rise_set.h"

#include <bitset>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/chart_calc.h"
#include "core/astro/chart/chart_steps.h"
#include "core/astro/time/calendar.h"
#include "core/model/chart/objects.h"
#include "tests/core/astro/chart_fixture.h"
#include "tests/core/astro/day_units.h"

namespace kes {
namespace {

using test::ChartTest;
using test::kMinute;
using test::NewChart;

// Minutes. The tables give whole minutes (half a minute of rounding); refraction models and
// places given to 0.1 degree account for up to another minute.
constexpr double kPublishedTolerance = 1.5;

std::bitset<256> Objects(std::initializer_list<int> objects) {
  std::bitset<256> set;
  for (const int o : objects) set.set(static_cast<size_t>(o));
  return set;
}

// A chart at local noon of a date in a zone, with the refraction and the upper limb of the
// published tables.
std::unique_ptr<TAstroChart> NoonChart(int year, int month, int day, double zone, double lat,
                                       double lon) {
  auto c = NewChart(JulDay(day, month, year, 12 - zone), lat, lon);
  c->ZoneHours = zone;
  c->UpperLimb = 1;
  c->Refraction = 1;
  return c;
}

// Local clock time in hours: "6:04" is 6 + 4/60.
constexpr double Clock(int h, int m) {
  return h + m / 60.0;
}

TEST(CalcRiseSet, PublishedSunriseTables) {
  struct Case {
    const char* name;
    int year, month, day;
    double zone, lat, lon;
    double rise, transit, set;  // local clock hours; transit < 0 when not published
  } const cases[] = {
      // U.S. Naval Observatory, Wednesday 20 March 2002, Eastern Standard Time.
      {"Cape May, NJ", 2002, 3, 20, -5, 38.9, -74.9, Clock(6, 4), Clock(12, 7), Clock(18, 12)},
      {"Washington, DC", 2002, 3, 20, -5, 38.9, -77.0, Clock(6, 12), Clock(12, 16), Clock(18, 21)},
      // Sunrise by latitude at longitude 0 (UT), 1 January 2002 (Astronomy Answers, aa.quae.nl).
      {"equator", 2002, 1, 1, 0, 0, 0, Clock(6, 0), -1, -1},
      {"30 north", 2002, 1, 1, 0, 30, 0, Clock(6, 56), -1, -1},
      {"50 north", 2002, 1, 1, 0, 50, 0, Clock(7, 59), -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto chart = NoonChart(c.year, c.month, c.day, c.zone, c.lat, c.lon);
    EXPECT_EQ(CalcRiseSet(*chart, reRise | reSet | reUpperTransit, Objects({obSun})), "");
    EXPECT_NEAR(chart->RiseHours[obSun], c.rise, kPublishedTolerance / 60);
    if (c.transit >= 0) {
      EXPECT_NEAR(chart->UpperTransitHours[obSun], c.transit, kPublishedTolerance / 60);
      EXPECT_NEAR(chart->SetHours[obSun], c.set, kPublishedTolerance / 60);
    }
    EXPECT_NEAR(chart->RiseJD[obSun], chart->JD - (12 - c.rise) / 24,
                kPublishedTolerance * kMinute);
  }
}

TEST(CalcRiseSet, PolarDayAndNightStoreNoMoment) {
  // Tromsø (69.65 N, 18.96 E): midnight sun from about 18 May to 26 July, polar night from
  // about 26 November to 15 January.
  struct Case {
    const char* name;
    int month, day;
    double zone;
  } const cases[] = {{"midsummer", 6, 21, 2}, {"midwinter", 12, 21, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto chart = NoonChart(2000, c.month, c.day, c.zone, 69.6496, 18.956);
    chart->RiseJD[obSun] = chart->SetJD[obSun] = 123;  // left over from an earlier cast
    chart->RiseHours[obSun] = chart->SetHours[obSun] = 5;
    EXPECT_EQ(CalcRiseSet(*chart, reRise | reSet | reUpperTransit, Objects({obSun})), "");
    EXPECT_FALSE(IsRiseSetTime(chart->RiseJD[obSun]));
    EXPECT_FALSE(IsRiseSetTime(chart->SetJD[obSun]));
    EXPECT_EQ(chart->RiseHours[obSun], 0);
    EXPECT_EQ(chart->SetHours[obSun], 0);
    // The Sun still culminates.
    EXPECT_TRUE(IsRiseSetTime(chart->UpperTransitJD[obSun]));
    EXPECT_NEAR(chart->UpperTransitJD[obSun], chart->JD, 0.05);
  }
}

// The events of the chart's local civil day, whatever the UT hour and the zone: the old start
// at Trunc(JD) + 0.5 took the next day's events for moments after noon UT and ignored the
// zone.
TEST(CalcRiseSet, EventsOfTheChartsLocalDay) {
  struct Case {
    const char* name;
    int year, month, day;
    double ut, zone, dst, lat, lon;
  } const cases[] = {
      {"London, afternoon UT", 2000, 1, 1, 14.4, 0, 0, 51.5, -0.13},
      {"London, summer evening", 2000, 7, 1, 21.5, 0, 1, 51.5, -0.13},
      {"Tokyo, early morning local (previous day UT)", 1999, 12, 31, 20, 9, 0, 35.69, 139.69},
      {"Delhi, half zone", 2000, 6, 10, 19, 5.5, 0, 28.61, 77.21},
      {"Honolulu, evening local (next day UT)", 2000, 3, 2, 7, -10, 0, 21.31, -157.86},
      {"Auckland, late evening local", 2000, 1, 15, 10.5, 12, 1, -36.85, 174.76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto chart = NewChart(JulDay(c.day, c.month, c.year, c.ut), c.lat, c.lon);
    chart->ZoneHours = c.zone;
    chart->DSTHours = c.dst;
    EXPECT_EQ(CalcRiseSet(*chart, reRise | reSet | reUpperTransit | reLowerTransit,
                          Objects({obSun, obMoon, obSaturn})),
              "");
    const double local = (c.zone + c.dst) / 24;
    const double dayStart = std::floor(chart->JD + local + 0.5) - 0.5 - local;
    EXPECT_EQ(LocalDayStartUT(*chart), dayStart);
    for (const int o : {obSun, obMoon, obSaturn}) {
      for (const double jd : {chart->RiseJD[o], chart->SetJD[o], chart->UpperTransitJD[o],
                              chart->LowerTransitJD[o]}) {
        EXPECT_GE(jd, dayStart) << "object " << o;
        // An event of the Moon may fall just after the day when the Moon skips it.
        EXPECT_LT(jd, dayStart + 1.05) << "object " << o;
      }
    }
    // The Sun's rising is the library's first after local midnight, and its hours are local.
    double geopos[3] = {c.lon, c.lat, 0}, t = 0;
    char serr[AS_MAXCH] = "";
    ASSERT_EQ(swe_rise_trans(dayStart, SE_SUN, nullptr, SEFLG_MOSEPH | SEFLG_SPEED,
                             SE_CALC_RISE | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION, geopos, 0, 0,
                             &t, serr),
              0);
    EXPECT_EQ(chart->RiseJD[obSun], t);
    EXPECT_NEAR(chart->RiseHours[obSun], (t - dayStart) * 24, 1.0 / 3600);
  }
}

TEST(CalcRiseSet, GreenwichAfterNoonUTGetsTheSunriseOfTheSameDay) {
  // 2000-01-01 14:24 UT: the sunrise of that morning (08:12:33 UT, disc centre without
  // refraction), not the one of 2 January (08:12:27).
  auto chart = NewChart(2451545.1, 51.5, 0);
  EXPECT_EQ(CalcRiseSet(*chart, reRise, Objects({obSun})), "");
  EXPECT_NEAR(chart->RiseJD[obSun], JulDay(1, 1, 2000, 8 + 12 / 60.0 + 33 / 3600.0), 3.0 / 86400);
}

TEST(CalcRiseSet, EventCodesOfTheLimbAndRefractionSwitches) {
  struct Case {
    uint8_t upperLimb, refraction;
    int32_t modifier;
  } const cases[] = {{0, 0, 768}, {1, 0, 512}, {0, 1, 256}, {1, 1, 0}};
  for (const Case& c : cases) {
    TAstroChart chart;
    chart.UpperLimb = c.upperLimb;
    chart.Refraction = c.refraction;
    EXPECT_EQ(RiseSetModifier(chart), c.modifier);
    EXPECT_EQ(RiseSetModifier(chart) + reRise, c.modifier + 1);
  }
  // Refraction and the upper limb both make the Sun rise earlier.
  auto bare = NoonChart(2000, 3, 20, 1, 52.5, 13.4);
  bare->UpperLimb = bare->Refraction = 0;
  auto visible = NoonChart(2000, 3, 20, 1, 52.5, 13.4);
  CalcRiseSet(*bare, reRise, Objects({obSun}));
  CalcRiseSet(*visible, reRise, Objects({obSun}));
  // Refraction (about 35') and the semidiameter (16') take 0.85 degrees off the Sun's climb
  // of 15 cos(52.5) degrees an hour: 5.6 minutes.
  EXPECT_NEAR((bare->RiseJD[obSun] - visible->RiseJD[obSun]) * 1440, 5.6, 0.5);
}

TEST(CalcRiseSet, OnlyTheSunToPlutoAndOnlyTheEventsAsked) {
  auto chart = NoonChart(2000, 3, 20, 1, 52.5, 13.4);
  chart->RiseJD[obChiron] = 7;
  EXPECT_EQ(CalcRiseSet(*chart, reRise | reSet, Objects({obEarth, obChiron, 200})), "");
  EXPECT_EQ(chart->RiseJD[obChiron], 7);
  EXPECT_EQ(chart->RiseJD[obEarth], 0);

  CalcRiseSet(*chart, reSet, Objects({obMars, obPluto}));
  EXPECT_TRUE(IsRiseSetTime(chart->SetJD[obMars]));
  EXPECT_TRUE(IsRiseSetTime(chart->SetJD[obPluto]));
  EXPECT_EQ(chart->RiseJD[obMars], 0);
  EXPECT_EQ(chart->UpperTransitJD[obMars], 0);
}

TEST(CalcRiseSet, UnusablePlaceGivesAMessageAndNoMoments) {
  auto chart = NoonChart(2000, 3, 20, 1, 95, 13.4);
  chart->RiseJD[obSun] = 5;
  const std::string m = CalcRiseSet(*chart, reRise, Objects({obSun}));
  EXPECT_NE(m.find("CalcRiseSet()"), std::string::npos) << m;
  EXPECT_FALSE(IsRiseSetTime(chart->RiseJD[obSun]));
  chart->GeoLat = 50;
  chart->ZoneHours = std::nan("");
  EXPECT_NE(CalcRiseSet(*chart, reRise, Objects({obSun})), "");
}

class RiseSetStep : public ChartTest {};

TEST_F(RiseSetStep, TheChartCalculationFillsTheSunOnly) {
  PlugRiseSetStep();
  auto chart = NoonChart(2000, 3, 20, 1, 52.5, 13.4);
  chart->CalcFlags = cfRiseSet;
  EXPECT_EQ(CalcChart(*chart), "");
  EXPECT_NEAR(chart->RiseHours[obSun], 6.2, 0.2);
  EXPECT_NEAR(chart->SetHours[obSun], 18.4, 0.2);
  EXPECT_EQ(chart->RiseJD[obMoon], 0);

  // Polar night: no moment and no message (Equal houses, which exist beyond the polar circle).
  auto polar = NoonChart(2000, 12, 21, 1, 69.6496, 18.956);
  polar->CalcFlags = cfRiseSet;
  polar->HouseSystem = hsEqualAsc;
  EXPECT_EQ(CalcChart(*polar), "");
  EXPECT_FALSE(IsRiseSetTime(polar->RiseJD[obSun]));
}

}  // namespace
}  // namespace kes
