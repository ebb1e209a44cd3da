// Essential dignities against tables worked out by hand: three cast charts (a day chart and
// two night charts), the worked cases of the rules, term boundaries, and switched-off planets.
#include "present/reports/dignities.h"

#include <array>
#include <memory>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/chart_calc.h"
#include "core/astro/math/zodiac.h"
#include "tests/core/astro/chart_fixture.h"

namespace kes {
namespace {

using TScores = std::array<int32_t, kDignityCount>;  // Rul Ex Tp Trm Fc Dt Fl
constexpr TScores kNone{};

struct TCastCase {
  const char* name;
  int year, month, day;
  double hours, lat, lon;
  // Expected position of Sun .. Saturn (sign, whole degree) that the scores were worked from.
  std::array<std::array<int, 2>, 7> where;
  std::array<TScores, 7> scores;
};

// Worked by hand from the tables, planet by planet, from the positions in `where`.
const TCastCase kCast[] = {
    {"J2000 at Greenwich: Sun in house 10, a day chart",
     2000,
     1,
     1,
     12,
     51.4769,
     0,
     {{{10, 10}, {8, 13}, {10, 1}, {9, 1}, {11, 27}, {1, 25}, {2, 10}}},
     {{kNone,                   // Sun in Capricorn, second face Mars
       {0, 0, 0, 0, 0, 0, -4},  // Moon in Scorpio: fall
       kNone,                   // Mercury in Capricorn 1
       kNone,                   // Venus in Sagittarius 1
       {0, 0, 0, 2, 0, 0, 0},   // Mars in Aquarius 27: its term 25-30
       kNone,                   // Jupiter in Aries 25
       kNone}}},                // Saturn in Taurus 10
    {"New York 1990: Sun in house 5, a night chart",
     1990,
     6,
     15,
     3,
     40.7128,
     -74.006,
     {{{3, 23}, {12, 10}, {3, 5}, {2, 18}, {1, 10}, {4, 15}, {10, 24}}},
     {{{0, 0, 0, 0, 1, 0, 0},     // Sun in Gemini 23: third face
       kNone,                     // Moon in Pisces 10
       {0, 0, 3, 2, 0, 0, 0},     // Mercury in Gemini by night: air triplicity, term 0-7
       {5, 0, 0, 0, 0, 0, 0},     // Venus in Taurus: its night house
       kNone,                     // Mars in Aries by night: no ruler score
       {0, 4, 0, 0, 0, 0, 0},     // Jupiter in Cancer: exalted
       {5, 0, 0, 0, 0, 0, 0}}}},  // Saturn in Capricorn: its night house
    {"Paris 1975: Sun in house 4, a night chart",
     1975,
     11,
     3,
     21.5,
     48.8566,
     2.3522,
     {{{8, 10}, {8, 15}, {7, 26}, {6, 24}, {4, 2}, {1, 16}, {5, 2}}},
     {{{0, 0, 0, 0, 1, 0, 0},      // Sun in Scorpio 10: second face
       {0, 0, 0, 0, 0, 0, -4},     // Moon in Scorpio: fall
       {0, 0, 3, 0, 0, 0, 0},      // Mercury in Libra 26: air by night
       {0, 0, 0, 0, 0, 0, -4},     // Venus in Virgo 24: fall
       {0, 0, 3, 2, 0, 0, -4},     // Mars in Cancer 2: water by night, term 0-6, fall
       {0, 0, 3, 0, 0, 0, 0},      // Jupiter in Aries 16: fire by night
       {0, 0, 0, 2, 1, -5, 0}}}},  // Saturn in Leo 2: term 0-6, first face, detriment
};

class DignitiesTest : public test::ChartTest {
 protected:
  static std::unique_ptr<TAstroChart> Cast(const TCastCase& c) {
    auto chart =
        test::NewChart(swe_julday(c.year, c.month, c.day, c.hours, SE_GREG_CAL), c.lat, c.lon);
    EXPECT_EQ(CalcChart(*chart), "");
    return chart;
  }
};

TEST_F(DignitiesTest, CastChartsScoreAsWorkedByHand) {
  for (const TCastCase& c : kCast) {
    SCOPED_TRACE(c.name);
    auto chart = Cast(c);
    CalcDignities(*chart);
    for (int p = obSun; p <= obSaturn; ++p) {
      SCOPED_TRACE(p);
      ASSERT_EQ(chart->ObjSign[p], c.where[p - 1][0]);
      ASSERT_EQ(static_cast<int>(DegInSign(chart->ObjLon[p])), c.where[p - 1][1]);
      EXPECT_EQ(chart->Dignities[p], c.scores[p - 1]);
    }
    for (int p : {0, 8, 9, 10, 21}) EXPECT_EQ(chart->Dignities[p], kNone) << p;
  }
}

TEST_F(DignitiesTest, ASwitchedOffPlanetIsSkippedAndTheRestScored) {
  // Paris: with Mercury off, Venus .. Saturn keep their scores.
  auto paris = test::NewChart(swe_julday(1975, 11, 3, 21.5, SE_GREG_CAL), 48.8566, 2.3522);
  paris->ObjOn[obMercury] = 0;
  CalcChart(*paris);
  CalcDignities(*paris);
  EXPECT_EQ(paris->Dignities[obMercury], kNone);
  for (int p = obVenus; p <= obSaturn; ++p)
    EXPECT_EQ(paris->Dignities[p], kCast[2].scores[p - 1]) << p;

  // J2000 by day: Mars off has longitude 0, Aries, where it would rule; it scores nothing.
  auto j2000 = Cast(kCast[0]);
  j2000->ObjOn[obMars] = 0;
  CalcChart(*j2000);
  ASSERT_EQ(j2000->ObjSign[obMars], 1);
  CalcDignities(*j2000);
  EXPECT_EQ(j2000->Dignities[obMars], kNone);
  EXPECT_EQ(j2000->Dignities[obMoon], kCast[0].scores[1]);

  // A planet without a sign is skipped too.
  TAstroChart hand;
  hand.ObjOn.assign(kObjectCount, 1);
  hand.ObjHouse[obSun] = 9;
  hand.ObjSign[obMercury] = 0;
  hand.ObjLon[obVenus] = 157.5;  // Virgo 7°30'
  hand.ObjSign[obVenus] = 6;
  CalcDignities(hand);
  EXPECT_EQ(hand.Dignities[obMercury], kNone);
  EXPECT_EQ(hand.Dignities[obVenus], (TScores{0, 0, 3, 2, 0, 0, -4}));
}

// A point without a position (the centre of a heliocentric chart, a body the library could
// not give) stands at longitude 0 in Aries, where the Sun would be exalted; it scores nothing.
TEST_F(DignitiesTest, PointsWithoutAPositionScoreNothing) {
  auto helio = test::NewChart(swe_julday(1990, 6, 15, 3, SE_GREG_CAL), 40.7128, -74.006);
  helio->Centre = obSun;
  CalcChart(*helio);
  ASSERT_EQ(helio->ObjLon[obSun], 0);
  CalcDignities(*helio);
  EXPECT_EQ(helio->Dignities[obSun], kNone);
  // Jupiter's heliocentric place, Cancer, is its exaltation.
  ASSERT_EQ(helio->ObjSign[obJupiter], 4);
  EXPECT_EQ(helio->Dignities[obJupiter][dgExaltation], 4);

  TAstroChart hand;
  hand.ObjOn.assign(kObjectCount, 1);
  hand.ObjHouse[obSun] = 9;
  hand.ObjSign[obSun] = hand.ObjSign[obMars] = 1;  // both at 0, Aries
  CalcDignities(hand);
  EXPECT_EQ(hand.Dignities[obSun], kNone);
  EXPECT_EQ(hand.Dignities[obMars], kNone);
}

// The rules one at a time on hand-placed planets.
TEST_F(DignitiesTest, RulesAndTermBoundaries) {
  struct TCase {
    const char* name;
    int sunHouse;
    int planet;
    double lon;
    TScores scores;
  } cases[] = {
      {"Mars in Scorpio 5 by night: ruler, water, term, face",
       3,
       obMars,
       215,
       {5, 0, 3, 2, 1, 0, 0}},
      {"Mars in Scorpio 5 by day: no ruler, no triplicity", 9, obMars, 215, {0, 0, 0, 2, 1, 0, 0}},
      {"Mars in Aries 15 by day: ruler", 9, obMars, 15, {5, 0, 0, 0, 0, 0, 0}},
      {"a Sun in house 0 counts as day", 0, obMars, 15, {5, 0, 0, 0, 0, 0, 0}},
      {"Venus in Virgo 7 30 by day: triplicity, term, fall; no face",
       9,
       obVenus,
       157.5,
       {0, 0, 3, 2, 0, 0, -4}},
      {"Mercury in Aries 14 20: term 14-21 begins at 14",
       9,
       obMercury,
       14 + 20 / 60.0,
       {0, 0, 0, 2, 0, 0, 0}},
      {"Venus in Aries 14 40: its term 6-14 has ended",
       9,
       obVenus,
       14 + 40 / 60.0,
       {0, 0, 0, 0, 0, -5, 0}},
      {"Venus in Aries 13 59: within its term", 9, obVenus, 13 + 59 / 60.0, {0, 0, 0, 2, 0, -5, 0}},
      {"Saturn in Aries 29 59: term 26-30, third face Venus",
       9,
       obSaturn,
       29 + 59 / 60.0,
       {0, 0, 0, 2, 0, 0, -4}},
      {"Sun in Aries 0 by day: exalted, fire by day", 9, obSun, 0.5, {0, 4, 3, 0, 0, 0, 0}},
      {"Moon in Taurus 12 by night: exalted, earth by night, second face",
       3,
       obMoon,
       42,
       {0, 4, 3, 0, 1, 0, 0}},
      {"Jupiter in Gemini 20: detriment, third face Sun", 9, obJupiter, 80, {0, 0, 0, 0, 0, -5, 0}},
      {"Saturn in Libra 0: exalted, air by day, term 0-6; the first face is the Moon's",
       9,
       obSaturn,
       180.0,
       {0, 4, 3, 2, 0, 0, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TAstroChart chart;
    chart.ObjOn.assign(kObjectCount, 1);
    chart.ObjHouse[obSun] = static_cast<uint8_t>(c.sunHouse);
    chart.ObjLon[c.planet] = c.lon;
    chart.ObjSign[c.planet] = SignOf(c.lon);
    if (c.planet != obSun) {
      chart.ObjLon[obSun] = 100;  // Cancer 10: no score of its own to confuse
      chart.ObjSign[obSun] = SignOf(100);
    }
    CalcDignities(chart);
    EXPECT_EQ(chart.Dignities[c.planet], c.scores);
  }
}

TEST_F(DignitiesTest, OnlyHoldingTestsWriteTheirEntries) {
  TAstroChart chart;
  chart.ObjOn.assign(kObjectCount, 1);
  chart.ObjHouse[obSun] = 9;
  chart.ObjLon[obMars] = 15;  // Aries: ruler by day
  chart.ObjSign[obMars] = 1;
  chart.Dignities[obMars] = {9, 9, 9, 9, 9, 9, 9};
  CalcDignities(chart);
  EXPECT_EQ(chart.Dignities[obMars], (TScores{5, 9, 9, 9, 9, 9, 9}));
}

}  // namespace
}  // namespace kes
