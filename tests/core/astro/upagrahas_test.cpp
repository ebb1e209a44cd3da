// The upagrahas: the five points from the Sun, and the six from the parts of the real day or
// night of the birth place, against sunrises and sunsets and sidereal houses of the Swiss
// Ephemeris.
#include "core/astro/vedic/upagrahas.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/chart_calc.h"
#include "core/astro/chart/rise_set.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/time/calendar.h"
#include "core/astro/vedic/vedic_steps.h"
#include "core/model/chart/objects.h"
#include "tests/core/astro/chart_fixture.h"
#include "tests/core/astro/day_units.h"

namespace kes {
namespace {

using test::ChartTest;
using test::Distance;
using test::kSecond;
using test::NewChart;
using test::SweSunEvent;

// Degrees. The sidereal Ascendant of the chart's model (mean sidereal time, linear obliquity)
// against the Swiss Ephemeris' apparent one: nutation moves it by up to 0.02 degrees.
constexpr double kAscendantTolerance = 0.03;

constexpr int kLahiriAyanamsa = 3;
constexpr double kUnchanged = 77.7;  // a longitude the step must leave alone

TEST(CalcUpagrahas, PointsFromTheSun) {
  auto chart = NewChart(2451545.0, 0, 0);
  chart->ObjLon[obSun] = 130;  // 10 Leo
  chart->GeoLat = 95;          // no day parts: only the Sun's points are made
  CalcUpagrahas(*chart);
  EXPECT_NEAR(chart->ObjLon[33], 263 + 1 / 3.0, 1e-9);  // Dhuma, 23 1/3 Sagittarius
  EXPECT_NEAR(chart->ObjLon[34], 96 + 2 / 3.0, 1e-9);   // Vyatipata
  EXPECT_NEAR(chart->ObjLon[35], 276 + 2 / 3.0, 1e-9);  // Parivesha
  EXPECT_NEAR(chart->ObjLon[36], 83 + 1 / 3.0, 1e-9);   // Chapa
  EXPECT_NEAR(chart->ObjLon[37], 100, 1e-9);            // Upaketu

  chart->ObjLon[obSun] = 350;  // over 0 Aries
  CalcUpagrahas(*chart);
  EXPECT_NEAR(chart->ObjLon[33], 123 + 1 / 3.0, 1e-9);
  EXPECT_NEAR(chart->ObjLon[37], 320, 1e-9);
}

double LahiriAscendant(double jd, double lat, double lon) {
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
  double cusps[13], ascmc[10];
  swe_houses_ex(jd, SEFLG_SIDEREAL, lat, lon, 'W', cusps, ascmc);
  return ascmc[SE_ASC];
}

// Each row, worked by hand: whether the moment is by day or by night, which event begins and
// which ends that day or night (the library's first event after the hour given, UT), and the
// part (0..7) of each of Gulika, Yamaghantaka, Ardhaprahara, Kala, Mrityu and Mandi in the row
// of the weekday of the rising that began the Vedic day; -1 where the lord rules the eighth
// part.
struct TDayCase {
  const char* name;
  double lat, lon, zone, dst;
  int year, month, day;
  double ut;
  bool byDay;
  int weekday;               // 1 Sunday .. 7 Saturday
  double baseFrom, endFrom;  // UT hours on the chart's UT date (may be negative or > 24)
  std::array<int, 6> parts;
};

const TDayCase kDayCases[] = {
    // Saturday evening: the night after Saturday, lords 3 6 4 7 0 1 2 5.
    {"London, Saturday 21:00",
     51.5,
     -0.13,
     0,
     0,
     2000,
     1,
     1,
     21,
     false,
     7,
     12,
     21,
     {3, 1, 0, 5, -1, 3}},
    // 06:00 local on Saturday, before sunrise: still the night after Friday, 5 3 6 4 7 0 1 2.
    {"Delhi, Saturday before dawn",
     28.61,
     77.21,
     5.5,
     0,
     2000,
     1,
     1,
     0.5,
     false,
     6,
     -18,
     0.5,
     {4, 2, 1, 6, 0, 4}},
    // 22:00 local on Friday: the night after Friday.
    {"New York, Friday 22:00",
     40.71,
     -74.01,
     -5,
     0,
     2000,
     1,
     1,
     3,
     false,
     6,
     -7,
     3,
     {4, 2, 1, 6, 0, 4}},
    // Wednesday noon: the day, lords 3 6 4 7 0 1 2 5.
    {"Tokyo, Wednesday noon",
     35.69,
     139.69,
     9,
     0,
     2000,
     6,
     21,
     3,
     true,
     4,
     -9,
     3,
     {3, 1, 0, 5, -1, 3}},
    // Thursday 10:00 daylight time: the day, lords 6 4 7 0 1 2 5 3.
    {"Sydney, Thursday morning",
     -33.87,
     151.21,
     10,
     1,
     2000,
     3,
     15,
     23,
     true,
     5,
     13,
     23,
     {2, 0, -1, 4, 6, 2}},
    // Monday noon: the day, lords 2 5 3 6 4 7 0 1; Kala's lord, the Sun, rules the eighth part.
    {"London, Monday noon", 51.5, -0.13, 0, 0, 2000, 1, 3, 12, true, 2, 0, 12, {5, 3, 2, -1, 1, 5}},
};

class TimeUpagrahas : public ChartTest {};

TEST_F(TimeUpagrahas, PartsOfTheRealDayOrNight) {
  for (const TDayCase& c : kDayCases) {
    SCOPED_TRACE(c.name);
    const double jd = JulDay(c.day, c.month, c.year, c.ut);
    auto chart = NewChart(jd, c.lat, c.lon);
    chart->ZoneHours = c.zone;
    chart->DSTHours = c.dst;
    chart->Ayanamsa.Mode = kLahiriAyanamsa;
    chart->Ayanamsa.JD = jd;
    for (int u = 38; u <= 43; ++u) chart->ObjLon[u] = kUnchanged;

    const double dateUT = JulDay(c.day, c.month, c.year, 0);
    const double base =
        SweSunEvent(c.byDay ? SE_CALC_RISE : SE_CALC_SET, dateUT + c.baseFrom / 24, c.lat, c.lon);
    const double end =
        SweSunEvent(c.byDay ? SE_CALC_SET : SE_CALC_RISE, dateUT + c.endFrom / 24, c.lat, c.lon);
    ASSERT_LT(base, jd);
    ASSERT_GT(end, jd);
    const TVedicDay day = FindVedicDay(*chart);
    EXPECT_TRUE(day.Found);
    EXPECT_EQ(day.ByDay, c.byDay);
    EXPECT_EQ(DayOfWeekJD(2, day.LastRise + (c.zone + c.dst) / 24), c.weekday);

    EXPECT_EQ(CalcTimeUpagrahas(*chart), "");
    const double part = (end - base) / 8;
    for (int i = 0; i < 6; ++i) {
      const int u = 38 + i;
      SCOPED_TRACE("object " + std::to_string(u));
      if (c.parts[i] < 0) {
        EXPECT_EQ(chart->ObjLon[u], kUnchanged);
        continue;
      }
      const double moment = base + c.parts[i] * part + (u == 38 ? 0 : part / 2);
      EXPECT_LT(Distance(chart->ObjLon[u], LahiriAscendant(moment, c.lat, c.lon)),
                kAscendantTolerance);
    }
    // The Sun's rising and setting that bound the day or night used (the library's searches
    // from other starts end a fraction of a second apart).
    EXPECT_NEAR(c.byDay ? day.LastRise : day.LastSet, base, kSecond);
    EXPECT_NEAR(c.byDay ? day.NextSet : day.NextRise, end, kSecond);
    // The chart's own sidereal record keeps the chart's moment.
    EXPECT_EQ(double(chart->Ayanamsa.JD), jd);  // a packed field: read by value
  }
}

// The times a Vedic chart keeps are those of its local civil day, whatever day or night the
// upagrahas were made from: the Sun's rising and setting after the day's start, and the setting
// after the start of the day before.
TEST_F(TimeUpagrahas, AVedicChartKeepsTheSunsTimesOfItsCivilDay) {
  PlugVedicSteps();
  PlugRiseSetStep();
  struct TCase {
    const char* name;
    double lat, lon, zone, dst;
    int year, month, day;  // the local date
    double ut;             // UT hours on the local date (may be negative or > 24)
  } const cases[] = {
      {"London, Saturday 21:00, after sunset", 51.5, -0.13, 0, 0, 2000, 1, 1, 21},
      {"Delhi, Saturday 06:00, before dawn", 28.61, 77.21, 5.5, 0, 2000, 1, 1, 0.5},
      {"New York, Friday 22:00", 40.71, -74.01, -5, 0, 1999, 12, 31, 27},
      {"Sydney, Thursday 10:00 daylight time", -33.87, 151.21, 10, 1, 2000, 3, 16, -1},
      {"Tokyo, Wednesday noon", 35.69, 139.69, 9, 0, 2000, 6, 21, 3},
  };
  for (const TCase& c : cases) {
    for (const uint8_t flags : {uint8_t(cfVedic), uint8_t(cfVedic | cfRiseSet)}) {
      SCOPED_TRACE(std::string(c.name) + ", flags " + std::to_string(flags));
      const double offset = (c.zone + c.dst) / 24;
      const double dayStart = JulDay(c.day, c.month, c.year, 0) - offset;
      auto chart = NewChart(JulDay(c.day, c.month, c.year, c.ut), c.lat, c.lon);
      chart->ZoneHours = c.zone;
      chart->DSTHours = c.dst;
      chart->Ayanamsa.Mode = kLahiriAyanamsa;
      chart->CalcFlags = flags;
      EXPECT_EQ(CalcChart(*chart), "");

      const double rise = SweSunEvent(SE_CALC_RISE, dayStart, c.lat, c.lon);
      const double set = SweSunEvent(SE_CALC_SET, dayStart, c.lat, c.lon);
      const double setBefore = SweSunEvent(SE_CALC_SET, dayStart - 1, c.lat, c.lon);
      EXPECT_NEAR(chart->RiseJD[obSun], rise, kSecond);
      EXPECT_NEAR(chart->SetJD[obSun], set, kSecond);
      EXPECT_NEAR(chart->PrevSetJD[obSun], setBefore, kSecond);
      // Local clock hours: from the local midnight that began the day.
      EXPECT_NEAR(chart->RiseHours[obSun], 24 * (rise - dayStart), 1e-3);
      EXPECT_NEAR(chart->SetHours[obSun], 24 * (set - dayStart), 1e-3);
      EXPECT_LT(chart->PrevSetJD[obSun], chart->RiseJD[obSun]);
      EXPECT_LT(chart->RiseJD[obSun], chart->SetJD[obSun]);

      // The upagrahas still come from the real day or night around the moment.
      auto alone = NewChart(chart->JD, c.lat, c.lon);
      alone->ZoneHours = c.zone;
      alone->DSTHours = c.dst;
      alone->Ayanamsa.Mode = kLahiriAyanamsa;
      EXPECT_EQ(CalcTimeUpagrahas(*alone), "");
      for (int u = 38; u <= 43; ++u) EXPECT_EQ(chart->ObjLon[u], alone->ObjLon[u]) << u;
    }
  }
}

TEST_F(TimeUpagrahas, GulikaOfALondonNightBirth) {
  // 2000-01-01 21:00 UT, Lahiri: the night's fourth part begins with Gulika at sidereal
  // 142.85 (the day's parts put it at 256.36).
  auto chart = NewChart(JulDay(1, 1, 2000, 21), 51.5, -0.13);
  chart->Ayanamsa.Mode = kLahiriAyanamsa;
  EXPECT_EQ(CalcTimeUpagrahas(*chart), "");
  EXPECT_NEAR(chart->ObjLon[38], 142.85, 0.01);
}

TEST_F(TimeUpagrahas, PolarDayOrNightLeavesThePointsWithAMessage) {
  for (const int month : {6, 12}) {
    auto chart = NewChart(JulDay(21, month, 2000, 11), 69.6496, 18.956);
    chart->ZoneHours = 1;
    for (int u = 38; u <= 43; ++u) chart->ObjLon[u] = kUnchanged;
    const std::string m = CalcTimeUpagrahas(*chart);
    EXPECT_NE(m.find("CalcTimeUpagrahas(): the Sun does not both rise and set"), std::string::npos)
        << m;
    for (int u = 38; u <= 43; ++u) EXPECT_EQ(chart->ObjLon[u], kUnchanged) << u;
  }
}

TEST_F(TimeUpagrahas, UnusablePlaceLeavesThePointsWithAMessage) {
  auto chart = NewChart(2451545.0, std::nan(""), 10);
  chart->ObjLon[40] = kUnchanged;
  EXPECT_NE(CalcTimeUpagrahas(*chart), "");
  EXPECT_EQ(chart->ObjLon[40], kUnchanged);
}

TEST_F(TimeUpagrahas, TheChartCalculationMakesThemForVedicCharts) {
  PlugVedicSteps();
  auto chart = NewChart(JulDay(21, 6, 2000, 3), 35.69, 139.69);
  chart->ZoneHours = 9;
  chart->Ayanamsa.Mode = kLahiriAyanamsa;
  chart->CalcFlags = cfVedic;
  EXPECT_EQ(CalcChart(*chart), "");
  EXPECT_NEAR(chart->ObjLon[37], Norm360(chart->ObjLon[obSun] - 30), 1e-9);  // Upaketu
  EXPECT_NE(chart->ObjLon[38], 0);

  auto polar = NewChart(JulDay(21, 12, 2000, 11), 69.6496, 18.956);
  polar->CalcFlags = cfVedic;
  const std::string m = CalcChart(*polar);
  EXPECT_NE(m.find("CalcTimeUpagrahas()"), std::string::npos) << m;
}

}  // namespace
}  // namespace kes
