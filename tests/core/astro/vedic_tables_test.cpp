// The Vedic tables of a hand-worked chart: houses and lordships, planets in and aspecting each
// sign, nakshatras, dignities, Mars' affliction, the ashtakavarga, the ninth-lord sign and the
// fertility points.
#include "core/astro/vedic/vedic_tables.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "core/astro/chart/chart_calc.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/vedic/vedic_steps.h"
#include "core/model/base/errors.h"
#include "core/model/chart/objects.h"
#include "tests/core/astro/chart_fixture.h"

namespace kes {
namespace {

using test::ChartTest;
using test::NewChart;

using enum test::TSignNumber;

// Ascendant 17 Taurus, houses by whole signs from Taurus. Sun 5 Leo, Moon 10 Taurus, Mercury
// 15 Virgo, Venus 20 Virgo, Mars 15 Capricorn, Jupiter 2 Sagittarius, Saturn 15 Aries, Rahu 15
// Gemini, Ketu 15 Sagittarius; Uranus 333.
std::unique_ptr<TAstroChart> WorkedChart() {
  auto c = NewChart(2451545.0, 0, 0);
  c->Asc = c->ObjLon[obAsc] = 47;
  const struct {
    int object;
    double lon;
    uint8_t house;
  } placed[] = {{obSun, 125, 4},     {obMoon, 40, 1},      {obMercury, 165, 5},
                {obVenus, 170, 5},   {obMars, 285, 9},     {obJupiter, 242, 8},
                {obSaturn, 15, 12},  {obNorthNode, 75, 2}, {obSouthNode, 255, 8},
                {obUranus, 333, 11}, {obAsc, 47, 1}};
  for (const auto& p : placed) {
    c->ObjLon[p.object] = p.lon;
    c->ObjHouse[p.object] = p.house;
  }
  return c;
}

using TBytes = TByteA;

TEST(CalcVedicTables, HousesAndLordships) {
  auto c = WorkedChart();
  CalcVedicTables(*c);
  const TVedicSigns& v = c->Vedic;
  for (int h = 1; h <= 12; ++h) {
    EXPECT_EQ(v.HouseSign[h], (h % 12) + 1) << h;  // Taurus on the first house
    EXPECT_EQ(v.SignHouse[v.HouseSign[h]], h);
  }
  // The sign of each sign's lord: Mars in Capricorn, Venus and Mercury in Virgo, the Moon in
  // Taurus, the Sun in Leo, Jupiter in Sagittarius, Saturn in Aries.
  const uint8_t lordSign[13] = {0, Cap, Vir, Vir, Tau, Leo, Vir, Vir, Cap, Sag, Ari, Ari, Sag};
  for (int s = 1; s <= 12; ++s) EXPECT_EQ(v.SignLordSign[s], lordSign[s]) << s;
  const uint8_t houseLordSign[13] = {0, Vir, Vir, Tau, Leo, Vir, Vir, Cap, Sag, Ari, Ari, Sag, Cap};
  for (int h = 1; h <= 12; ++h) EXPECT_EQ(v.HouseLordSign[h], houseLordSign[h]) << h;
  const std::array<uint8_t, 2> ownHouses[8] = {{},     {4, 4},  {3, 3},  {2, 5},
                                               {1, 6}, {12, 7}, {8, 11}, {9, 10}};
  for (int p = 1; p <= 7; ++p) EXPECT_EQ(c->VedicStrength.HouseOfOwnSigns[p], ownHouses[p]) << p;
}

TEST(CalcVedicTables, PlanetsInAndAspectingEachSign) {
  auto c = WorkedChart();
  CalcVedicTables(*c);
  const TVedicSigns& v = c->Vedic;
  ASSERT_EQ(v.SignPlanets.size(), 13u);
  ASSERT_EQ(v.HousePlanets.size(), 13u);
  ASSERT_EQ(v.SignAspects.size(), 13u);
  const TBytes inHouse[13] = {{}, {2}, {16}, {}, {1}, {3, 4}, {}, {}, {6, 17}, {5}, {}, {}, {7}};
  const TBytes inSign[13] = {{}, {7}, {2}, {16}, {}, {1}, {3, 4}, {}, {}, {6, 17}, {5}, {}, {}};
  // The 7th sign back, then Jupiter from the 5th and 9th, Mars from the 4th and 8th, Saturn
  // from the 3rd and 10th.
  const TBytes aspects[13] = {{},  {6, 5}, {},   {6, 17, 7}, {5}, {6, 5}, {},
                              {7}, {2},    {16}, {7},        {1}, {3, 4}};
  for (int i = 0; i <= 12; ++i) {
    EXPECT_EQ(v.HousePlanets[i], inHouse[i]) << "house " << i;
    EXPECT_EQ(v.SignPlanets[i], inSign[i]) << "sign " << i;
    EXPECT_EQ(v.SignAspects[i], aspects[i]) << "sign " << i;
  }
  EXPECT_TRUE(InByteArray(17, v.SignPlanets[Sag]));
  EXPECT_FALSE(InByteArray(5, v.SignPlanets[Sag]));
  EXPECT_FALSE(InByteArray(0, {}));
}

TEST(CalcVedicTables, RecastingStartsTheListsAfresh) {
  auto c = WorkedChart();
  CalcVedicTables(*c);
  CalcVedicTables(*c);
  EXPECT_EQ(c->Vedic.HousePlanets[5], (TBytes{3, 4}));
  EXPECT_EQ(c->Vedic.SignAspects[1], (TBytes{6, 5}));
}

TEST(CalcVedicTables, Dignities) {
  auto c = WorkedChart();
  CalcVedicTables(*c);
  const TVedicStrength& s = c->VedicStrength;
  // Sun at 5 Leo and Jupiter at 2 Sagittarius in moolatrikona, not counted in their own signs;
  // Mercury in Virgo both in its own sign and exalted.
  EXPECT_EQ(s.MoolatrikonaSet, (1u << obSun) | (1u << obJupiter));
  EXPECT_EQ(s.OwnSignSet, 1u << obMercury);
  EXPECT_EQ(s.ExaltedSet, (1u << obMoon) | (1u << obMercury) | (1u << obMars));
  EXPECT_EQ(s.DebilitatedSet, (1u << obVenus) | (1u << obSaturn));

  c->ObjLon[obSun] = 145;      // 25 Leo: past moolatrikona, own sign
  c->ObjLon[obJupiter] = 246;  // 6 Sagittarius
  CalcVedicTables(*c);
  EXPECT_EQ(s.MoolatrikonaSet, 0u);
  EXPECT_EQ(s.OwnSignSet, (1u << obSun) | (1u << obMercury) | (1u << obJupiter));
}

TEST(CalcVedicTables, MarsAfflictionByHouseAndSign) {
  struct Case {
    uint8_t house;
    double lon;
    uint8_t afflicts;
  } const cases[] = {
      {1, 10, 0},  {1, 40, 1},  {4, 220, 0}, {4, 130, 1},  {7, 280, 0},  {7, 340, 0},
      {7, 100, 1}, {8, 100, 0}, {8, 160, 1}, {12, 250, 0}, {12, 190, 1}, {2, 70, 0},
  };
  for (const Case& m : cases) {
    auto c = WorkedChart();
    c->ObjHouse[obMars] = m.house;
    c->ObjLon[obMars] = m.lon;
    CalcVedicTables(*c);
    EXPECT_EQ(c->VedicStrength.MarsAffliction, m.afflicts) << int(m.house) << " " << m.lon;
  }
}

TEST(CalcVedicTables, NinthSignAndFertilityPoints) {
  auto c = WorkedChart();
  CalcVedicTables(*c);
  const TVedicStrength& s = c->VedicStrength;
  // The 9th from Taurus and from the Moon's Taurus is Capricorn, lord Saturn (1): 1 + 1 = 2,
  // the 2nd sign from Taurus.
  EXPECT_EQ(s.NinthSign, Gem);
  EXPECT_NEAR(s.BeejaSphuta, 177, 1e-12);  // 125 + 170 + 242
  EXPECT_EQ(s.BeejaSign, Vir);
  EXPECT_NEAR(s.KshetraSphuta, 207, 1e-12);  // 40 + 285 + 242
  EXPECT_EQ(s.KshetraSign, Lib);

  // Ascendant in Scorpio: the 9th is Cancer, the Moon's number 16; the Moon in Libra: the 9th
  // is Gemini, Mercury's 8. 24 leaves no remainder: the 12th sign from Libra.
  c->Asc = c->ObjLon[obAsc] = 215;
  c->ObjLon[obMoon] = 190;
  CalcVedicTables(*c);
  EXPECT_EQ(s.NinthSign, Vir);
}

TEST(CalcVedicTables, PointsSignsHousesAndNakshatras) {
  auto c = WorkedChart();
  CalcVedicTables(*c);
  const TVedicSigns& v = c->Vedic;
  EXPECT_EQ(v.PointSign[obSun], Leo);
  EXPECT_EQ(v.PointHouse[obSun], 4);
  EXPECT_EQ(v.PointSign[obEarth], Ari);  // object 0 at 0
  EXPECT_EQ(v.PointHouse[obSaturn], 12);
  // 10 Taurus begins the 4th mansion; 5 Leo is 5 degrees into the 10th, its 2nd quarter.
  EXPECT_EQ(v.Nakshatra[obMoon], 4);
  EXPECT_EQ(v.Pada[obMoon], 1);
  EXPECT_EQ(v.NakshatraLeft[obMoon], 1);
  EXPECT_EQ(v.Nakshatra[obSun], 10);
  EXPECT_EQ(v.Pada[obSun], 2);
  EXPECT_NEAR(v.NakshatraLeft[obSun], 0.625, 1e-12);
  EXPECT_EQ(v.Nakshatra[22], 0) << "points beyond 21 are not filled";
}

TEST(NakshatraOf, QuartersStayInRangeAtEveryBoundary) {
  struct Case {
    double lon;
    int nakshatra, pada;
  } const cases[] = {{0, 1, 1},     {3 + 1 / 3.0, 1, 2}, {13 + 1 / 3.0, 2, 1},
                     {39.99, 3, 4}, {40, 4, 1},          {120, 10, 1},
                     {240, 19, 1},  {359.9999, 27, 4},   {-0.0001, 27, 4}};
  for (const Case& c : cases) {
    const TNakshatraPlace p = NakshatraOf(c.lon);
    EXPECT_EQ(p.Nakshatra, c.nakshatra) << c.lon;
    EXPECT_EQ(p.Pada, c.pada) << c.lon;
  }
  for (int i = 0; i < 108; ++i) {
    const double boundary = i * (90.0 / 27);
    for (const double lon :
         {std::nextafter(boundary, -1.0), boundary, std::nextafter(boundary, 400.0)}) {
      const TNakshatraPlace p = NakshatraOf(lon);
      ASSERT_TRUE(p.Nakshatra >= 1 && p.Nakshatra <= 27) << lon;
      ASSERT_TRUE(p.Pada >= 1 && p.Pada <= 4) << lon;
      ASSERT_TRUE(p.Left > 0 && p.Left <= 1) << lon;
      // Mansion and quarter never fall more than one quarter from the boundary's own.
      const int quarter = (p.Nakshatra - 1) * 4 + p.Pada - 1;
      EXPECT_LE(std::abs(quarter - i) % 107, 1) << lon;
    }
  }
  EXPECT_THROW(NakshatraOf(std::nan("")), RangeError);
}

TEST(CalcAshtakavarga, PointsTurnWithTheContributorsSign) {
  auto c = WorkedChart();
  CalcAshtakavarga(*c);
  const TVedicStrength& s = c->VedicStrength;
  // The Sun in Leo gives the Sun points in the 1st, 2nd, 4th, 7th..11th signs from Leo.
  const uint8_t sunFromSun[13] = {0, 1, 1, 1, 0, 1, 1, 0, 1, 0, 0, 1, 1};
  for (int sign = 1; sign <= 12; ++sign) EXPECT_EQ(s.BinduTable[1][1][sign], sunFromSun[sign]);
  // The Ascendant in Taurus gives the Sun points in the 3rd, 4th, 6th, 10th, 11th and 12th
  // signs from Taurus.
  const uint8_t sunFromAsc[13] = {0, 1, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 1};
  for (int sign = 1; sign <= 12; ++sign) EXPECT_EQ(s.BinduTable[1][8][sign], sunFromAsc[sign]);
  // Each receiver's points all land somewhere, once.
  const int totals[9] = {0, 48, 49, 54, 52, 39, 56, 39, 49};
  int planets = 0;
  for (int r = 1; r <= 8; ++r) {
    int sum = 0;
    for (int sign = 1; sign <= 12; ++sign) {
      int bySign = 0;
      for (int from = 1; from <= 8; ++from) bySign += s.BinduTable[r][from][sign];
      EXPECT_EQ(s.BinduSum[r][sign], bySign);
      sum += s.BinduSum[r][sign];
    }
    EXPECT_EQ(sum, totals[r]) << r;
  }
  for (int sign = 1; sign <= 12; ++sign) planets += s.SignPoints[sign];
  EXPECT_EQ(planets, 337);
  EXPECT_EQ(c->ObjLon[obUranus], 333) << "Uranus is never replaced by the Ascendant";
}

TEST(CalcAshtakavarga, AllInOneSign) {
  // Everything in Aries: the points of sign k are the k-th entries summed over contributors.
  auto c = NewChart(2451545.0, 0, 0);
  for (int b = 1; b <= 7; ++b) c->ObjLon[b] = 10;
  c->ObjLon[obAsc] = 20;
  CalcAshtakavarga(*c);
  // Sun's receivers from Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn and the Ascendant in
  // the 1st sign: 1 + 0 + 0 + 0 + 1 + 0 + 1 + 0.
  EXPECT_EQ(c->VedicStrength.BinduSum[1][Ari], 3);
  // The 11th sign, Aquarius, by hand from the rules: every contributor gives every planet a
  // point there but Venus the Sun and Saturn Jupiter: 8 x 7 - 2.
  EXPECT_EQ(c->VedicStrength.SignPoints[Aqu], 54);
}

class VedicTablesStep : public ChartTest {};

TEST_F(VedicTablesStep, ACastChartGetsItsTables) {
  PlugVedicSteps();
  auto plain = NewChart(2451545.0, 28.61, 77.21);
  EXPECT_EQ(CalcChart(*plain), "");
  auto chart = NewChart(2451545.0, 28.61, 77.21);
  chart->ZoneHours = 5.5;
  chart->CalcFlags = cfVedic;
  chart->Ayanamsa.Mode = 3;
  chart->HouseSystem = hsWholeSign;
  EXPECT_EQ(CalcChart(*chart), "");
  EXPECT_NEAR(chart->ObjLon[obUranus], Norm360(plain->ObjLon[obUranus] + chart->AyanOffset), 1e-9);
  const TVedicSigns& v = chart->Vedic;
  EXPECT_EQ(v.HouseSign[1], chart->ObjSign[obAsc]);
  for (int h = 1; h <= 12; ++h) {
    for (const uint8_t p : v.HousePlanets[h]) EXPECT_EQ(chart->ObjHouse[p], h);
  }
  int planets = 0;
  for (int sign = 1; sign <= 12; ++sign) planets += chart->VedicStrength.SignPoints[sign];
  EXPECT_EQ(planets, 337);
}

}  // namespace
}  // namespace kes
