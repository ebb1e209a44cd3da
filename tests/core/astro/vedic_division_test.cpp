// The Vedic divisions: the sign rules by hand-worked tables, and what a division does to a
// chart's longitudes, Ascendant and cusps.
#include "core/astro/vedic/vedic_division.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "core/astro/chart/chart_calc.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/vedic/vedic_steps.h"
#include "core/model/base/errors.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "tests/core/astro/chart_fixture.h"

namespace kes {
namespace {

using test::ChartTest;
using test::NewChart;

using enum test::TSignNumber;

TEST(VargaSign, HandWorkedTable) {
  struct Case {
    const char* name;
    int n, sign;
    double deg;
    int expected;
  } const cases[] = {
      {"hora, odd sign, first half", 2, Ari, 5, Leo},
      {"hora, odd sign, 15 exactly", 2, Gem, 15, Can},
      {"hora, even sign, first half", 2, Tau, 14.99, Can},
      {"hora, even sign, second half", 2, Pis, 29.9, Leo},
      {"drekkana, first part: the sign", 3, Gem, 9.99, Gem},
      {"drekkana, 10 exactly: the 5th", 3, Gem, 10, Lib},
      {"drekkana, last part: the 9th", 3, Sag, 25, Leo},
      {"chaturthamsa, 2nd part: the 4th", 4, Pis, 8, Gem},
      {"chaturthamsa, last part: the 10th", 4, Can, 29, Ari},
      {"dasamsa, even sign: part 2, the 10th", 10, Tau, 5, Aqu},
      {"dasamsa, odd sign: part 10, the 10th", 10, Ari, 29, Cap},
      {"dasamsa, even sign: part 1, the 9th", 10, Pis, 0, Sco},
      {"dwadasamsa, part 12, the 12th", 12, Sco, 27.5, Lib},
      {"dwadasamsa, part 1", 12, Sco, 2.49, Sco},
      {"shodasamsa, movable: from Aries", 16, Can, 0, Ari},
      {"shodasamsa, fixed: from Leo, part 16", 16, Leo, 29.9, Sco},
      {"shodasamsa, dual: from Sagittarius, 1.875 exactly", 16, Vir, 1.875, Cap},
      {"trimsamsa, odd, 4.99", 30, Ari, 4.99, Ari},
      {"trimsamsa, odd, 5", 30, Leo, 5, Aqu},
      {"trimsamsa, odd, 10 exactly", 30, Sag, 10, Sag},
      {"trimsamsa, odd, 18", 30, Aqu, 18, Gem},
      {"trimsamsa, odd, 25", 30, Lib, 25, Lib},
      {"trimsamsa, even, 4.99", 30, Tau, 4.99, Tau},
      {"trimsamsa, even, 5", 30, Can, 5, Vir},
      {"trimsamsa, even, 12", 30, Vir, 12, Pis},
      {"trimsamsa, even, 20", 30, Sco, 20, Cap},
      {"trimsamsa, even, 25", 30, Pis, 25, Sco},
      {"D20, movable: from Aries", 20, Ari, 0, Ari},
      {"D20, fixed: from Sagittarius, part 20", 20, Tau, 29, Can},
      {"D20, dual: from Leo", 20, Gem, 1.5, Vir},
      {"D24, odd: from Leo", 24, Lib, 0, Leo},
      {"D24, even: from Cancer, part 3", 24, Cap, 2.5, Vir},
      {"D27, fire: from Aries", 27, Sag, 1.2, Tau},
      {"D27, earth: from Cancer", 27, Vir, 0, Can},
      {"D27, air: from Libra", 27, Gem, 0, Lib},
      {"D27, water: from Capricorn", 27, Pis, 0, Cap},
      {"D40, odd: from Aries", 40, Gem, 0.75, Tau},
      {"D40, even: from Libra", 40, Tau, 0, Lib},
      {"D45, movable: from Aries", 45, Can, 0, Ari},
      {"D45, fixed: from Leo", 45, Aqu, 0, Leo},
      {"D45, dual: from Sagittarius", 45, Gem, 0, Sag},
      {"D60, the sign itself, part 60", 60, Ari, 29.99, Pis},
      {"D60, part 2", 60, Tau, 0.5, Gem},
      {"no rule: 5", 5, Ari, 10, 0},
      {"no rule: 9 multiplies instead", 9, Ari, 10, 0},
      {"no rule: 1", 1, Ari, 10, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VargaSign(c.n, c.sign, c.deg), c.expected) << c.name;
  }
}

TEST(VargaSign, EveryPartLandsInASign) {
  // The last representable degree before 30 must not count as part n + 1.
  const double lastDegree = std::nextafter(30.0, 0.0);
  for (const int n : {2, 3, 4, 10, 12, 16, 20, 24, 27, 30, 40, 45, 60}) {
    for (int sign = 1; sign <= 12; ++sign) {
      for (double deg = 0; deg < 30; deg += 0.0625) {
        const int e = VargaSign(n, sign, deg);
        ASSERT_TRUE(e >= 1 && e <= 12) << n << " " << sign << " " << deg;
      }
      EXPECT_EQ(VargaSign(n, sign, lastDegree), VargaSign(n, sign, 29.9999)) << n << " " << sign;
    }
  }
}

TEST(VargaSign, BadSignOrDegreeIsRefused) {
  EXPECT_THROW(VargaSign(9, 0, 10), RangeError);
  EXPECT_THROW(VargaSign(16, 13, 10), RangeError);
  EXPECT_THROW(VargaSign(3, 1, 30), RangeError);
  EXPECT_THROW(VargaSign(3, 1, -0.1), RangeError);
  EXPECT_THROW(VargaSign(3, 1, std::nan("")), RangeError);
}

std::unique_ptr<TAstroChart> DivisionChart(uint8_t n, uint8_t houseSystem) {
  auto c = NewChart(2451545.0, 0, 0);
  c->Harmonic = n;
  c->HouseSystem = houseSystem;
  c->ObjLon[obVenus] = 5;          // 5 Aries
  c->ObjLon[obMars] = 100;         // 10 Cancer
  c->ObjLon[obAsc] = c->Asc = 47;  // 17 Taurus
  c->ObjLon[33] = 200;             // 20 Libra, an upagraha
  for (int h = 1; h <= 12; ++h) c->Cusps[h] = Norm360(47 + 30 * (h - 1) + 3);
  return c;
}

TEST(CalcVarga, NavamsaMultipliesLongitudesAndTheAscendant) {
  auto c = DivisionChart(9, hsPlacidus);
  const auto cusps = c->Cusps;
  CalcVarga(*c);
  EXPECT_NEAR(c->ObjLon[obVenus], 45, 1e-12);  // 15 Taurus
  EXPECT_NEAR(c->ObjLon[obMars], 180, 1e-12);
  EXPECT_NEAR(c->ObjLon[33], 0, 1e-12);
  EXPECT_NEAR(c->Asc, Norm360(9 * 47.0), 1e-12);
  EXPECT_EQ(c->Cusps, cusps) << "other house systems keep their cusps";
}

TEST(CalcVarga, HoraMovesIntoTheDivisionSign) {
  auto c = DivisionChart(2, hsPlacidus);
  CalcVarga(*c);
  EXPECT_NEAR(c->ObjLon[obVenus], 125, 1e-12);  // 5 Leo
  EXPECT_NEAR(c->ObjLon[obMars], 100, 1e-12);   // first half of an even sign: Cancer
}

TEST(CalcVarga, WholeSignCuspsFollowTheDivisionsAscendant) {
  auto c = DivisionChart(3, hsWholeSign);
  CalcVarga(*c);
  // 17 Taurus is in Taurus' second part: the 5th sign, Virgo.
  EXPECT_NEAR(c->Asc, 167, 1e-12);
  EXPECT_EQ(c->Cusps[1], 150);
  EXPECT_EQ(c->Cusps[7], 330);
  EXPECT_EQ(c->Cusps[12], 120);
  // Venus in the first part of Aries stays at 5 Aries, the eighth house from Virgo.
  EXPECT_EQ(c->ObjHouse[obVenus], 8);
}

TEST(CalcVarga, SpecialDivisionsMoveObjects1To21Only) {
  auto c = DivisionChart(60, hsPlacidus);
  CalcVarga(*c);
  // Venus at 5 Aries: part 11, the 11th sign from Aries.
  EXPECT_NEAR(c->ObjLon[obVenus], 305, 1e-9);
  EXPECT_EQ(c->ObjLon[33], 200);
}

TEST(CalcVarga, OnlyDivisionsUpTo60AndNumbersOnly) {
  auto c = DivisionChart(61, hsWholeSign);
  const auto before = c->ObjLon;
  CalcVarga(*c);
  EXPECT_EQ(c->ObjLon, before);

  c = DivisionChart(3, hsPlacidus);
  c->ObjLon[obMars] = std::nan("");
  CalcVarga(*c);
  EXPECT_TRUE(std::isnan(c->ObjLon[obMars]));
  EXPECT_NEAR(c->ObjLon[obVenus], 5, 1e-12);
}

class DivisionStepTest : public ChartTest {};

TEST_F(DivisionStepTest, StyleTwoMakesTheNinthDivision) {
  PlugVedicSteps();
  auto plain = NewChart(2451545.0, 50, 10);
  EXPECT_EQ(CalcChart(*plain), "");
  auto navamsa = NewChart(2451545.0, 50, 10);
  navamsa->Harmonic = 9;
  navamsa->ChartStyle = 2;
  EXPECT_EQ(CalcChart(*navamsa), "");
  for (const int o : {obSun, obMoon, obSaturn, obNorthNode}) {
    EXPECT_NEAR(navamsa->ObjLon[o], Norm360(9 * plain->ObjLon[o]), 1e-9) << o;
  }
}

}  // namespace
}  // namespace kes
