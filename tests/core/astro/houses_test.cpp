#include "core/astro/houses/houses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/houses/house_polar.h"
#include "core/astro/math/angle_math.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"

namespace kes {
namespace {

// Degrees: the mean obliquity of J2000, and that of the year 1500 by the chart calculation's
// formula 23.452294 - 0.0130125 T (T = -4 centuries from 1900).
constexpr double kObliquity2000 = 23.4392911;
constexpr double kObliquity1500 = 23.504344;

// Degrees. The formulas are the Swiss Ephemeris' own; only rounding differs (measured up to
// 2.2e-10).
constexpr double kFormulaTolerance = 1e-9;
// The Swiss Ephemeris ends its Placidus iteration sooner than ours (measured up to 4.2e-6 at
// the polar limit, 0.015 arc seconds).
constexpr double kPlacidusTolerance = 1e-5;

// Lahiri at J2000, as the chart stores it: minus the ayanamsa.
constexpr double kSiderealOffset = -23.857;

struct TSweSystem {
  uint8_t number;
  char letter;  // the Swiss Ephemeris house-system letter
  double tolerance;
};

// Every system has its counterpart in the Swiss Ephemeris: Meridian is its axial rotation
// system 'X', Neo-Porphyry its Pullen SD 'L', Natural its equal houses from 0 Aries 'N'.
constexpr TSweSystem kSweSystems[] = {
    {hsPlacidus, 'P', kPlacidusTolerance},  {hsKoch, 'K', kFormulaTolerance},
    {hsAlcabitius, 'B', kFormulaTolerance}, {hsCampanus, 'C', kFormulaTolerance},
    {hsMeridian, 'X', kFormulaTolerance},   {hsRegiomontanus, 'R', kFormulaTolerance},
    {hsPorphyry, 'O', kFormulaTolerance},   {hsNeoPorphyry, 'L', kFormulaTolerance},
    {hsMorinus, 'M', kFormulaTolerance},    {hsTopocentric, 'T', kFormulaTolerance},
    {hsEqualAsc, 'A', kFormulaTolerance},   {hsEqualMC, 'D', kFormulaTolerance},
    {hsWholeSign, 'W', kFormulaTolerance},  {hsNatural, 'N', kFormulaTolerance},
};

// Latitudes up to the polar circle of J2000 (66.56), both hemispheres: 0, where a stand-in
// latitude of 0.0001 radians put Placidus 5 arc seconds off; 30 and 55, where the sidereal
// Alcabitius erred; 40 and 52, the Topocentric jumps; 60..66.5, the Placidus iteration; and
// above 62.5, the negative Neo-Porphyry widths.
constexpr double kLatitudes[] = {0,   5,  -5,  30, -30, 40, -40, 52,   -52,  55,
                                 -55, 60, -60, 65, -65, 66, -66, 66.5, -66.5};

// Degrees: every 15 (0, 90, 180, 270 and the Topocentric singular points 30, 60, 120, ...),
// 250 where Neo-Porphyry's house 11 went negative at 66, and a few between.
std::vector<double> SiderealTimes() {
  std::vector<double> t;
  for (int a = 0; a < 360; a += 15) t.push_back(a);
  for (double a : {7.77, 123.456, 250.0, 311.1, 359.999}) t.push_back(a);
  return t;
}

double CuspDistance(double a, double b) {
  const double d = std::fabs(Norm360(a - b));
  return std::min(d, 360 - d);
}

struct TSweHouses {
  std::array<double, 13> cusps{};
  double asc = 0;
  double mc = 0;
};

TSweHouses SweHouses(char letter, double armcDeg, double lat, double obliquityDeg) {
  TSweHouses h;
  double ascmc[10] = {};
  swe_houses_armc(armcDeg, lat, obliquityDeg, letter, h.cusps.data(), ascmc);
  h.asc = ascmc[0];
  h.mc = ascmc[1];
  return h;
}

// The chart as CalcChart hands it over; Asc and MC from the Swiss Ephemeris plus the offset.
void SetMoment(TAstroChart& chart, uint8_t system, double armcDeg, double lat, double obliquityDeg,
               double offset) {
  const TSweHouses angles = SweHouses('A', armcDeg, lat, obliquityDeg);
  chart.HouseSystem = system;
  chart.ARMC = armcDeg * kDegToRad;
  chart.Obliquity = obliquityDeg * kDegToRad;
  chart.GeoLat = lat;
  chart.AyanOffset = offset;
  chart.Asc = Norm360(angles.asc + offset);
  chart.MC = Norm360(angles.mc + offset);
}

// The angles by the chart calculation's own formulas, which hold beyond the polar circle too.
void SetMomentByFormula(TAstroChart& chart, uint8_t system, double armcDeg, double lat,
                        double obliquityDeg) {
  const double R = armcDeg * kDegToRad, e = obliquityDeg * kDegToRad, phi = lat * kDegToRad;
  chart.HouseSystem = system;
  chart.ARMC = R;
  chart.Obliquity = e;
  chart.GeoLat = lat;
  chart.AyanOffset = 0;
  chart.Asc =
      Norm360(std::atan2(std::cos(R), -(std::sin(R) * std::cos(e) + std::sin(e) * std::tan(phi))) *
              kRadToDeg);
  chart.MC = Norm360(std::atan2(std::sin(R), std::cos(R) * std::cos(e)) * kRadToDeg);
}

class CalcHousesTest : public ::testing::Test {
 protected:
  std::unique_ptr<TAstroChart> chart_ = std::make_unique<TAstroChart>();
  TAstroChart& chart() { return *chart_; }

  // Worst distance of cusps 1..12 from the Swiss Ephemeris cusps shifted by the offset.
  double WorstAgainstSwe(const TSweSystem& s, double armc, double lat, double offset,
                         std::string& messages) {
    SetMoment(chart(), s.number, armc, lat, kObliquity2000, offset);
    messages += CalcHouses(chart());
    EXPECT_EQ(chart().HouseSystem, s.number);
    const TSweHouses swe = SweHouses(s.letter, armc, lat, kObliquity2000);
    double worst = 0;
    for (int i = 1; i <= 12; ++i) {
      const double c = chart().Cusps[i];
      worst = std::max(worst, std::isnan(c) ? 360 : CuspDistance(c, swe.cusps[i] + offset));
    }
    return worst;
  }
};

TEST_F(CalcHousesTest, AgreesWithSwissEphemerisUpToThePolarCircle) {
  for (const TSweSystem& s : kSweSystems) {
    double worst = 0, worstArmc = 0, worstLat = 0;
    std::string messages;
    for (double lat : kLatitudes) {
      for (double armc : SiderealTimes()) {
        const double d = WorstAgainstSwe(s, armc, lat, 0, messages);
        if (d > worst) worst = d, worstArmc = armc, worstLat = lat;
      }
    }
    EXPECT_LE(worst, s.tolerance) << "system " << int(s.number) << " '" << s.letter << "' at ARMC "
                                  << worstArmc << ", latitude " << worstLat;
    EXPECT_EQ(messages, "") << "system " << int(s.number);
  }
}

TEST_F(CalcHousesTest, SiderealCuspsAreTheTropicalOnesShifted) {
  // Alcabitius takes the Ascendant's declination from its tropical longitude; Whole sign and
  // Natural stay on sign boundaries and are checked by hand below.
  for (const TSweSystem& s : kSweSystems) {
    if (s.number == hsWholeSign || s.number == hsNatural) continue;
    double worst = 0, worstArmc = 0, worstLat = 0;
    std::string messages;
    for (double lat : {0.0, 30.0, -40.0, 55.0, 66.0}) {
      for (double armc : {0.0, 45.0, 123.456, 250.0, 300.0}) {
        const double d = WorstAgainstSwe(s, armc, lat, kSiderealOffset, messages);
        if (d > worst) worst = d, worstArmc = armc, worstLat = lat;
      }
    }
    EXPECT_LE(worst, s.tolerance) << "system " << int(s.number) << " at ARMC " << worstArmc
                                  << ", latitude " << worstLat;
    EXPECT_EQ(messages, "");
  }
}

TEST_F(CalcHousesTest, EveryCuspIsAPointAndTheCuspsRunInOrder) {
  // Cusp i + 6 opposite cusp i, objects 21..32 carry the cusps, entry 0 is left alone, and
  // the house widths add up to one turn (a negative width would add a second one).
  for (uint8_t system = 0; system < kHouseSystemCount; ++system) {
    for (double lat : kLatitudes) {
      for (double armc : SiderealTimes()) {
        SetMoment(chart(), system, armc, lat, kObliquity2000, kSiderealOffset);
        chart().Cusps[0] = 1234.5;
        ASSERT_EQ(CalcHouses(chart()), "");
        const auto& c = chart().Cusps;
        double turn = 0;
        for (int i = 1; i <= 12; ++i) {
          ASSERT_TRUE(c[i] >= 0 && c[i] < 360) << int(system) << " cusp " << i;
          EXPECT_EQ(chart().ObjLon[CuspObject(i)], c[i]);
          turn += Norm360(c[i % 12 + 1] - c[i]);
        }
        for (int i = 1; i <= 6; ++i) {
          EXPECT_NEAR(CuspDistance(c[i + 6], c[i] + 180), 0, kFormulaTolerance)
              << int(system) << " cusp " << i;
        }
        // Topocentric's house circles cross from about 65 degrees on, the Swiss
        // Ephemeris' as well: its cusps come out of order there.
        if (system != hsTopocentric || std::fabs(lat) < 65) {
          EXPECT_NEAR(turn, 360, 1e-9)
              << "system " << int(system) << " ARMC " << armc << " latitude " << lat;
        }
        EXPECT_EQ(c[0], 1234.5);
      }
    }
  }
}

TEST_F(CalcHousesTest, BeyondThePolarCircleTheOtherSystemsKeepTheirFormulas) {
  // The Swiss Ephemeris turns the chart over where its Ascendant would set in the west (its
  // cusp i is then ours of i + 6); ours keeps the Ascendant of the chart calculation.
  constexpr TSweSystem kOthers[] = {{hsCampanus, 'C', kFormulaTolerance},
                                    {hsMeridian, 'X', kFormulaTolerance},
                                    {hsRegiomontanus, 'R', kFormulaTolerance},
                                    {hsMorinus, 'M', kFormulaTolerance},
                                    {hsTopocentric, 'T', kFormulaTolerance}};
  for (const TSweSystem& s : kOthers) {
    for (double lat : {66.7, -70.0, 80.0, -89.9}) {
      for (double armc : SiderealTimes()) {
        SetMomentByFormula(chart(), s.number, armc, lat, kObliquity2000);
        ASSERT_EQ(CalcHouses(chart()), "");
        ASSERT_EQ(chart().HouseSystem, s.number);
        const TSweHouses swe = SweHouses(s.letter, armc, lat, kObliquity2000);
        const int turn = CuspDistance(chart().Cusps[1], swe.cusps[1]) > 90 ? 6 : 0;
        for (int i = 1; i <= 12; ++i) {
          EXPECT_NEAR(CuspDistance(chart().Cusps[(i + turn - 1) % 12 + 1], swe.cusps[i]), 0,
                      s.tolerance)
              << "system " << int(s.number) << " ARMC " << armc << " latitude " << lat << " cusp "
              << i;
        }
      }
    }
  }
}

TEST_F(CalcHousesTest, PolarRuleTurnsSemiArcSystemsIntoEqualHouses) {
  // 66.4957, inside the fixed limit; rounded as the chart's obliquity in radians gives it.
  const double limit1500 = 90 - kObliquity1500 * kDegToRad * kRadToDeg;
  struct Case {
    const char* name;
    uint8_t system;
    double lat;
    double obliquity;
    uint8_t after;
  } const cases[] = {
      {"Placidus on the fixed limit", hsPlacidus, kPolarLatitude, kObliquity2000, hsPlacidus},
      {"Placidus just beyond it", hsPlacidus, 66.56, kObliquity2000, hsEqualAsc},
      {"Koch just beyond it, south", hsKoch, -66.56, kObliquity2000, hsEqualAsc},
      {"Alcabitius beyond it", hsAlcabitius, 70, kObliquity2000, hsEqualAsc},
      {"Regiomontanus keeps its formula", hsRegiomontanus, 66.56, kObliquity2000, hsRegiomontanus},
      {"Campanus at the pole", hsCampanus, 90, kObliquity2000, hsCampanus},
      {"Placidus in 1500 inside its circle", hsPlacidus, 66.49, kObliquity1500, hsPlacidus},
      {"Placidus in 1500 on its circle", hsPlacidus, limit1500, kObliquity1500, hsEqualAsc},
      {"Placidus in 1500 at 66.50", hsPlacidus, 66.50, kObliquity1500, hsEqualAsc},
      {"Koch in 1500 at 66.50", hsKoch, 66.50, kObliquity1500, hsEqualAsc},
      {"Alcabitius in 1500 at -66.50", hsAlcabitius, -66.50, kObliquity1500, hsEqualAsc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (double armc : SiderealTimes()) {
      SetMomentByFormula(chart(), c.system, armc, c.lat, c.obliquity);
      // The user is told that the chart's system gave way.
      const std::string told =
          c.after == c.system
              ? ""
              : "CalcHouses(): " + std::string(HouseSystemNames.Name(c.system, lngEnglish)) +
                    " has no cusps beyond the polar circle, at latitude " + FloatToStrDot(c.lat) +
                    "; Equal (Asc) used\r\n";
      EXPECT_EQ(CalcHouses(chart()), told);
      EXPECT_EQ(chart().HouseSystem, c.after);
      for (int i = 1; i <= 12; ++i) ASSERT_TRUE(std::isfinite(chart().Cusps[i])) << armc;
      if (c.after == hsEqualAsc) {
        for (int i = 1; i <= 12; ++i) {
          EXPECT_NEAR(CuspDistance(chart().Cusps[i], chart().Asc + 30 * (i - 1)), 0, 1e-12);
        }
      } else if (c.system == hsPlacidus) {
        const TSweHouses swe = SweHouses('P', armc, c.lat, c.obliquity);
        for (int i = 1; i <= 12; ++i) {
          EXPECT_NEAR(CuspDistance(chart().Cusps[i], swe.cusps[i]), 0, kPlacidusTolerance)
              << "ARMC " << armc << " cusp " << i;
        }
      }
    }
  }
}

// At ARMC 270 the chart's Ascendant formula gives 0 Aries one unit of the last place short
// (359.99999999999994) between about 60 degrees of latitude and the polar circle; the Swiss
// Ephemeris puts an Ascendant that close to a cardinal point on it. The whole-sign cusps must
// be libswe's, from the chart's own Ascendant.
TEST_F(CalcHousesTest, WholeSignsAtTheCardinalSiderealTimes) {
  for (const double armc : {90.0, 270.0}) {
    for (const double lat : {0.0, 45.0, 60.0, 62.0, 64.0, 66.0, 66.5, -60.0, -66.0}) {
      SCOPED_TRACE("ARMC " + std::to_string(armc) + " latitude " + std::to_string(lat));
      SetMomentByFormula(chart(), hsWholeSign, armc, lat, kObliquity2000);
      ASSERT_EQ(CalcHouses(chart()), "");
      const TSweHouses swe = SweHouses('W', armc, lat, kObliquity2000);
      for (int i = 1; i <= 12; ++i) EXPECT_EQ(chart().Cusps[i], swe.cusps[i]) << "cusp " << i;
    }
  }
}

TEST_F(CalcHousesTest, HandComputedCusps) {
  struct Case {
    const char* name;
    uint8_t system;
    double asc, mc, offset;
    std::array<int, 3> houses;
    std::array<double, 3> cusps;
  } const cases[] = {
      {"Porphyry trisects Asc..IC", hsPorphyry, 300, 210, 0, {2, 3, 4}, {330, 0, 30}},
      {"Porphyry trisects MC..Asc", hsPorphyry, 300, 210, 0, {10, 11, 12}, {210, 240, 270}},
      {"Whole sign: Asc at the end of Pisces",
       hsWholeSign,
       359.99,
       270,
       0,
       {1, 2, 12},
       {330, 0, 300}},
      {"Whole sign: sidereal Asc",
       hsWholeSign,
       47.5,
       320,
       kSiderealOffset,
       {1, 2, 10},
       {30, 60, 300}},
      {"Natural ignores the moment", hsNatural, 123, 45, 0, {1, 7, 12}, {0, 180, 330}},
      {"Natural in a sidereal chart",
       hsNatural,
       123,
       45,
       kSiderealOffset,
       {1, 4, 12},
       {0, 90, 330}},
      {"Equal (Asc)", hsEqualAsc, 350, 260, 0, {1, 2, 10}, {350, 20, 260}},
      {"Equal (MC)", hsEqualMC, 350, 260, 0, {1, 10, 12}, {350, 260, 320}},
      {"Neo-Porphyry: right angle", hsNeoPorphyry, 100, 10, 0, {11, 12, 8}, {40, 70, 310}},
      // MC..Asc only 20 wide: house 11 closes, houses 10 and 12 are 10 wide each; houses 7,
      // 8 and 9 are 47.5, 65 and 47.5.
      {"Neo-Porphyry: narrow quadrant", hsNeoPorphyry, 30, 10, 0, {11, 12, 8}, {20, 20, 257.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chart().HouseSystem = c.system;
    chart().Asc = c.asc;
    chart().MC = c.mc;
    chart().AyanOffset = c.offset;
    chart().GeoLat = 52;
    chart().ARMC = 1.0;
    chart().Obliquity = kObliquity2000 * kDegToRad;
    ASSERT_EQ(CalcHouses(chart()), "");
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(chart().Cusps[c.houses[k]], c.cusps[k], 1e-9) << "cusp " << c.houses[k];
    }
  }
}

TEST_F(CalcHousesTest, BadInputGivesAClearMessage) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    uint8_t system;
    double lat, armc, obliquity;
    const char* message;  // a part of the message
    uint8_t after;
    bool equalCusps;  // Equal (Asc) cusps, else all 0
  } const cases[] = {
      {"system 14", 14, 52, 1, kObliquity2000, "house system 14 is outside 0..13", 14, true},
      {"system 20", 20, 52, 1, kObliquity2000, "house system 20 is outside 0..13", 20, true},
      {"system 255", 255, 70, 1, kObliquity2000, "house system 255", 255, true},
      {"latitude 90.5", hsPlacidus, 90.5, 1, kObliquity2000, "latitude 90.5 is outside", 0, false},
      {"latitude -91", hsCampanus, -91, 1, kObliquity2000, "latitude -91 is outside", 3, false},
      {"latitude NaN", hsEqualAsc, nan, 1, kObliquity2000, "latitude nan", 10, false},
      {"latitude infinite", hsRegiomontanus, inf, 1, kObliquity2000, "latitude inf", 5, false},
      {"sidereal time NaN", hsKoch, 52, nan, kObliquity2000, "is not a number", 1, false},
      // An obliquity no date can have sends Placidus' and Koch's arccosine and arcsine
      // beyond +-1 below the polar limit: the cusps fall back like the polar rule's.
      {"Placidus with an impossible obliquity", hsPlacidus, 60, 1, -40,
       "Placidus has no cusps at latitude 60; Equal (Asc) used", hsEqualAsc, true},
      {"Koch with an impossible obliquity", hsKoch, 60, 1, -40,
       "Koch has no cusps at latitude 60; Equal (Asc) used", hsEqualAsc, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chart().HouseSystem = c.system;
    chart().GeoLat = c.lat;
    chart().ARMC = c.armc;
    chart().Obliquity = c.obliquity * kDegToRad;
    chart().AyanOffset = 0;
    chart().Asc = 100;
    chart().MC = 10;
    chart().Cusps.fill(77);
    const std::string messages = CalcHouses(chart());
    EXPECT_EQ(messages.rfind("CalcHouses(): ", 0), 0u) << messages;
    EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    EXPECT_EQ(messages.substr(messages.size() - 2), "\r\n");
    EXPECT_EQ(chart().HouseSystem, c.after);
    for (int i = 1; i <= 12; ++i) {
      const double expected = c.equalCusps ? Norm360(100 + 30 * (i - 1)) : 0;
      EXPECT_EQ(chart().Cusps[i], expected) << "cusp " << i;
      EXPECT_EQ(chart().ObjLon[CuspObject(i)], expected) << "cusp " << i;
    }
  }
}

}  // namespace
}  // namespace kes
