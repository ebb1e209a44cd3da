// numeron's own house systems (_GetHouses) against the Swiss Ephemeris' swe_houses_armc at the
// same sidereal time, latitude and obliquity, and the frame and status it returns.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "numeron.h"
#include "tests/calc/numeron_checks.h"

namespace {

using numeron::test::Apart;
using numeron::test::kInf;
using numeron::test::kNaN;
using numeron::test::kRad;

constexpr double kCuspUntouched = -777.0;

struct THousesResult {
  HouseFrame Frame{};
  double Vertex = kCuspUntouched;
  double Cusps[13];
};

THousesResult Houses(const ChartInfo& ci) {
  THousesResult r;
  std::fill(std::begin(r.Cusps), std::end(r.Cusps), kCuspUntouched);
  r.Frame = GetHouses(ci, &r.Vertex, r.Cusps);
  return r;
}

// A request at jd whose frame lands on the sidereal time ramc (degrees): the longitude makes up
// the difference to the frame's mean sidereal time at 0 degrees of longitude.
ChartInfo RequestAt(double jd, double ramc, double lat, int32_t system) {
  ChartInfo ci{};
  ci.JD = jd;
  ci.Time = 24 * (jd + 0.5 - std::floor(jd + 0.5));
  ci.GeoLat = lat;
  ci.HouseSystem = system;
  double v, c[13];
  const HouseFrame at0 = GetHouses(ci, &v, c);
  ci.GeoLon = std::remainder(ramc - at0.RAMC * kRad, 360.0);
  return ci;
}

struct TSwissHouses {
  int Ret = 0;
  double Cusps[13] = {};
  double AscMC[10] = {};
};

TSwissHouses SwissAt(const HouseFrame& f, char letter) {
  TSwissHouses s;
  s.Ret =
      swe_houses_armc(f.RAMC * kRad, f.GeoLat * kRad, f.Obliquity * kRad, letter, s.Cusps, s.AscMC);
  return s;
}

struct TSystem {
  const char* Name;
  int32_t Number;
  char Letter;       // the Swiss Ephemeris' house system
  double Tolerance;  // degrees
  bool PolarLimit;   // no cusps beyond the polar circle: Equal from the Ascendant instead
  // Beyond the polar circle, where the Ascendant had to be turned, the Swiss Ephemeris turns
  // this system's cusps with it and reports the lower meridian as its Midheaven.
  bool TurnsMC;
};

// Placidus is found by iteration (to 1e-12 radians); Campanus, Regiomontanus and Alcabitius
// lose digits at high latitudes, where the tangent of the latitude grows.
const TSystem kSystems[] = {
    {"Placidus", numHousePlacidus, 'P', 2e-6, true, false},
    {"Koch", numHouseKoch, 'K', 1e-9, true, false},
    {"Equal", numHouseEqual, 'E', 1e-9, false, false},
    {"Campanus", numHouseCampanus, 'C', 1e-7, false, true},
    {"Meridian", numHouseMeridian, 'X', 1e-9, false, false},
    {"Regiomontanus", numHouseRegiomontanus, 'R', 1e-7, false, true},
    {"Porphyry", numHousePorphyry, 'O', 1e-9, false, false},
    {"Morinus", numHouseMorinus, 'M', 1e-9, false, false},
    {"Topocentric", numHouseTopocentric, 'T', 1e-9, false, true},
    {"Alcabitius", numHouseAlcabitius, 'B', 1e-7, false, false},
    {"Equal from the MC", numHouseEqualMC, 'D', 1e-9, false, false},
    {"Neo-Porphyry", numHouseNeoPorphyry, 'L', 1e-9, false, false},
    {"Whole sign", numHouseWholeSign, 'W', 1e-9, false, false},
    {"Null", numHouseNull, 'N', 0, false, false},
};

// Both hemispheres, from the equator to the pole: the tropics, the latitudes where the
// iterations slow down, both sides of the polar circle (66.535 degrees in 1850, 66.55421111
// the fixed limit) and the limit of 89.9999 degrees that 90 is held to.
const double kLatitudes[] = {0,   4.5, -10, 23.4,  -23.45, 40,    -45,    52.5,
                             -58, 60,  65,  -65.5, 66.4,   66.53, -66.54, 66.56,
                             67,  -70, 75,  -80,   85,     89.5,  90,     -90};

// Every multiple of 15 degrees (where cosines and tangents vanish or are infinite) and
// sidereal times between them.
std::vector<double> SiderealTimes() {
  std::vector<double> t;
  for (double r = 0; r < 360; r += 15) t.push_back(r);
  for (const double r : {7.3, 44.99, 101.7, 179.5, 222.2, 269.9, 301.01, 359.7}) t.push_back(r);
  return t;
}

// The polar limit of Placidus and Koch: the fixed polar circle, or the latitude where the
// ecliptic of this obliquity touches the horizon.
bool BeyondPolarLimit(double lat, double obliquity) {
  return std::fabs(lat) > 66.55421111 || std::fabs(lat) >= 90 - obliquity * kRad;
}

bool NearSignBoundary(double lon) {
  const double d = std::fmod(lon + 1e-7, 30.0);
  return d < 2e-7;
}

TEST(GetHouses, EverySystemAgreesWithSwissHousesArmc) {
  for (const double jd : {2396758.5 /* 1850 */, 2451545.0, 2488069.75 /* 2100 */}) {
    for (const double lat : kLatitudes) {
      for (const double ramc : SiderealTimes()) {
        for (const TSystem& s : kSystems) {
          SCOPED_TRACE(std::string(s.Name) + " JD " + std::to_string(jd) + " latitude " +
                       std::to_string(lat) + " RAMC " + std::to_string(ramc));
          const THousesResult r = Houses(RequestAt(jd, ramc, lat, s.Number));
          ASSERT_NEAR(Apart(r.Frame.RAMC * kRad, ramc), 0, 1e-9);
          const TSwissHouses sw = SwissAt(r.Frame, s.Letter);
          const bool beyond = BeyondPolarLimit(lat, r.Frame.Obliquity);
          EXPECT_NEAR(Apart(r.Frame.Asc, sw.AscMC[SE_ASC]), 0, 1e-9);
          const double mcApart = Apart(r.Frame.MC, sw.AscMC[SE_MC]);
          if (s.TurnsMC && beyond && mcApart > 90) {
            EXPECT_NEAR(mcApart, 180, 1e-9);
          } else {
            EXPECT_NEAR(mcApart, 0, 1e-9);
          }
          EXPECT_EQ(r.Cusps[0], 0.0);

          // Swiss falls back to Porphyry where these systems have no cusps; the library falls
          // back to Equal from the Ascendant at a fixed limit that includes those latitudes.
          const bool polar = s.PolarLimit && beyond;
          if (s.PolarLimit && sw.Ret < 0) {
            EXPECT_TRUE(polar);
          }
          if (polar) {
            EXPECT_EQ(r.Frame.Status, numHousesPolarFallback);
            for (int i = 1; i <= 12; ++i) {
              EXPECT_NEAR(Apart(r.Cusps[i], r.Frame.Asc + 30 * (i - 1)), 0, 1e-9) << i;
            }
            continue;
          }
          EXPECT_EQ(r.Frame.Status, 0);
          // A whole-sign Ascendant on a sign's beginning to the last digits may count in
          // either sign.
          if (s.Number == numHouseWholeSign && NearSignBoundary(r.Frame.Asc)) continue;
          // At 89.9999 degrees, where 90 is held, the tangent of the latitude is 572958.
          const double tolerance = std::fabs(lat) >= 89.9 ? 1e-3 : s.Tolerance;
          for (int i = 1; i <= 12; ++i) {
            EXPECT_GE(r.Cusps[i], 0) << i;
            EXPECT_LT(r.Cusps[i], 360) << i;
            EXPECT_NEAR(Apart(r.Cusps[i], sw.Cusps[i]), 0, tolerance) << "cusp " << i;
          }
        }
      }
    }
  }
}

TEST(GetHouses, VertexIsTheWesternPointAsInSwiss) {
  for (const double lat : kLatitudes) {
    for (const double ramc : SiderealTimes()) {
      // On the equator, with the equinoxes on the meridian, both meeting points of the
      // ecliptic and the prime vertical lie on the meridian: neither is western.
      if (lat == 0 && std::fmod(ramc, 180) == 0) continue;
      SCOPED_TRACE("latitude " + std::to_string(lat) + " RAMC " + std::to_string(ramc));
      const THousesResult r = Houses(RequestAt(2451545.0, ramc, lat, numHouseEqual));
      const TSwissHouses sw = SwissAt(r.Frame, 'E');
      EXPECT_NEAR(Apart(r.Vertex, sw.AscMC[SE_VERTEX]), 0, 1e-8);
    }
  }
}

// Faults of the textbook formulas, each at a chart where it showed, with the Swiss Ephemeris'
// answer.
TEST(GetHouses, KnownFaultsAreMended) {
  struct TCase {
    const char* Fault;
    double Ramc, Lat;
    int32_t System;
    char Letter;
    int Cusp;         // 0: the Vertex
    double Expected;  // degrees, to 0.01 (0: only the Swiss Ephemeris' cusps)
  } const cases[] = {
      // Porphyry: the arc Asc..IC was not reduced when it came to 360 degrees or more.
      {"Porphyry arc of a whole turn", 0, 52.5, numHousePorphyry, 'O', 2, 71.76},
      // Alcabitius: the divisions of the equator were left as right ascensions, so that cusp
      // 10 was the sidereal time itself, 2.45 degrees before the Midheaven here.
      {"Alcabitius right ascensions", 40, 45, numHouseAlcabitius, 'B', 10, 0},
      // Topocentric divided by the cosine of a point 90 degrees from the meridian.
      {"Topocentric at RAMC 0", 0, 40, numHouseTopocentric, 'T', 1, 108.46},
      {"Topocentric at RAMC 210", 210, 58, numHouseTopocentric, 'T', 3, 0},
      // Placidus stopped after ten rounds, far from the answer near the polar circle.
      {"Placidus near the polar circle", 100, 66.4, numHousePlacidus, 'P', 2, 0},
      // The Vertex was the eastern point inside the tropics.
      {"Vertex in the tropics", 30, 10, numHouseEqual, 'E', 0, 25.73},
      // Beyond the polar circle the formula's Ascendant is the setting point at some times.
      {"Ascendant beyond the polar circle", 270, 70, numHouseEqual, 'E', 1, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Fault);
    ChartInfo ci = RequestAt(2451545.0, c.Ramc, c.Lat, c.System);
    if (c.Cusp == 2 && c.System == numHousePorphyry) {
      // The chart where it was measured: J2000 at 52.5 N 13.4 E.
      ci.GeoLon = 13.4;
    }
    const THousesResult r = Houses(ci);
    const TSwissHouses sw = SwissAt(r.Frame, c.Letter);
    for (int i = 1; i <= 12; ++i) EXPECT_NEAR(Apart(r.Cusps[i], sw.Cusps[i]), 0, 2e-6) << i;
    EXPECT_NEAR(Apart(r.Vertex, sw.AscMC[SE_VERTEX]), 0, 1e-8);
    if (c.Expected != 0) {
      EXPECT_NEAR(c.Cusp == 0 ? r.Vertex : r.Cusps[c.Cusp], c.Expected, 0.01);
    }
    if (c.System == numHouseAlcabitius) {
      EXPECT_NEAR(r.Cusps[10], r.Frame.MC, 1e-9);
    }
  }
}

TEST(GetHouses, FrameOfTheRequest) {
  ChartInfo ci{};
  ci.JD = 2451545.25;
  ci.Time = 18;
  ci.GeoLon = -74.0;
  ci.GeoLat = 40.7;
  const THousesResult r = Houses(ci);
  const double T = (2451545.25 - 2415020) / 36525;
  EXPECT_EQ(r.Frame.Status, 0);
  EXPECT_NEAR(r.Frame.Centuries, T, 1e-15);
  EXPECT_EQ(double{r.Frame.DayFloor}, 2451545.0);
  EXPECT_NEAR(r.Frame.Obliquity * kRad, 23.452294 - 0.0130125 * T, 1e-12);
  EXPECT_NEAR(r.Frame.GeoLat * kRad, 40.7, 1e-12);
  // Packed fields are read by value.
  EXPECT_EQ(double{r.Frame.GeoLon}, -74.0);
  EXPECT_EQ(double{r.Frame.AyanOffset}, 0.0);
  EXPECT_EQ(r.Frame.Spare1, 0);
  EXPECT_EQ(double{r.Frame.Spare18}, 0.0);
  // The mean sidereal time of 1900 with its rate: within 0.011 degrees of the Swiss
  // Ephemeris' sidereal time, which the house formulas do not correct.
  EXPECT_NEAR(Apart(r.Frame.RAMC * kRad, swe_sidtime(ci.JD) * 15 + ci.GeoLon), 0, 0.011);

  ci.GeoLat = 90;
  EXPECT_NEAR(Houses(ci).Frame.GeoLat * kRad, 89.9999, 1e-12);
  ci.GeoLat = -90;
  EXPECT_NEAR(Houses(ci).Frame.GeoLat * kRad, -89.9999, 1e-12);
}

TEST(GetHouses, MidheavenAtSiderealTimeZeroAndTheSimpleSystems) {
  const THousesResult r = Houses(RequestAt(2451545.0, 0, 48, numHouseEqual));
  EXPECT_NEAR(Apart(r.Frame.MC, 0), 0, 1e-9);
  EXPECT_NEAR(r.Cusps[1], r.Frame.Asc, 1e-12);

  const THousesResult mc = Houses(RequestAt(2451545.0, 123, 48, numHouseEqualMC));
  EXPECT_NEAR(mc.Cusps[10], mc.Frame.MC, 1e-12);

  // Whole signs from the sign of the Ascendant: here 47.5 degrees, in Taurus.
  double ramc = 280;
  for (int round = 0; round < 50; ++round) {
    ramc += 47.5 - Houses(RequestAt(2451545.0, ramc, 48, numHouseWholeSign)).Frame.Asc;
  }
  const THousesResult whole = Houses(RequestAt(2451545.0, ramc, 48, numHouseWholeSign));
  ASSERT_NEAR(whole.Frame.Asc, 47.5, 1e-6);
  EXPECT_EQ(whole.Cusps[1], 30.0);
  EXPECT_EQ(whole.Cusps[2], 60.0);
  EXPECT_EQ(whole.Cusps[12], 0.0);

  const THousesResult null = Houses(RequestAt(2451545.0, 77, 48, numHouseNull));
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(null.Cusps[i], 30.0 * (i - 1));

  // No fast chart has run in this process: the start sign is 0, cusp 1 the last sign.
  const THousesResult onSign = Houses(RequestAt(2451545.0, 77, 48, numHouseOnSignCusp));
  EXPECT_EQ(onSign.Cusps[1], 330.0);
  EXPECT_EQ(onSign.Cusps[2], 0.0);
  EXPECT_EQ(onSign.Cusps[12], 300.0);
}

TEST(GetHouses, UnknownSystemGivesPlacidusAndSaysSo) {
  const THousesResult placidus = Houses(RequestAt(2451545.0, 200, 51, numHousePlacidus));
  for (const int32_t system : {15, 20, -1}) {
    const THousesResult r = Houses(RequestAt(2451545.0, 200, 51, system));
    EXPECT_EQ(r.Frame.Status, numHousesUnknownSystem) << system;
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(r.Cusps[i], placidus.Cusps[i]) << system;
  }
  const THousesResult polar = Houses(RequestAt(2451545.0, 200, 71, 20));
  EXPECT_EQ(polar.Frame.Status, numHousesUnknownSystem | numHousesPolarFallback);
}

TEST(GetHouses, SiderealRequestShiftsEveryMovingSystemOnce) {
  // Lahiri, with the offset's own Julian day a year after the chart's: the offset belongs to
  // the sidereal record's moment.
  const double jd = 2451545.0;
  TAyanamsaRec ayan{};
  ayan.Mode = 3;
  ayan.JD = jd + 365.25;
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
  const double ayanamsa = swe_get_ayanamsa(ayan.JD);

  for (const TSystem& s : kSystems) {
    for (const double lat : {52.5, -33.9, 10.0}) {
      SCOPED_TRACE(std::string(s.Name) + " latitude " + std::to_string(lat));
      ChartInfo ci = RequestAt(jd, 203.7, lat, s.Number);
      const THousesResult tropical = Houses(ci);
      ci.Ayanamsa = ayan;
      const THousesResult sidereal = Houses(ci);
      EXPECT_NEAR(sidereal.Frame.AyanOffset, -ayanamsa, 1e-12);
      EXPECT_NEAR(Apart(sidereal.Frame.MC, tropical.Frame.MC - ayanamsa), 0, 1e-9);
      EXPECT_NEAR(Apart(sidereal.Frame.Asc, tropical.Frame.Asc - ayanamsa), 0, 1e-9);
      EXPECT_NEAR(Apart(sidereal.Vertex, tropical.Vertex - ayanamsa), 0, 1e-9);
      for (int i = 1; i <= 12; ++i) {
        double expected = tropical.Cusps[i] - ayanamsa;
        if (s.Number == numHouseNull) expected = tropical.Cusps[i];
        if (s.Number == numHouseWholeSign) {
          expected = 30 * std::floor(sidereal.Frame.Asc / 30) + 30 * (i - 1);
        }
        EXPECT_NEAR(Apart(sidereal.Cusps[i], expected), 0, 1e-9) << "cusp " << i;
      }
    }
  }
}

TEST(GetHouses, NeoPorphyryCuspsStayInOrder) {
  // Where a quadrant is narrower than 30 degrees its middle house closes instead of turning
  // negative. Sidereal charts keep the order as well.
  TAyanamsaRec lahiri{};
  lahiri.Mode = 3;
  lahiri.JD = 2451545.0;
  for (const double lat : {52.5, 63.0, 65.0, -66.0, 70.0, 80.0}) {
    for (double ramc = 0; ramc < 360; ramc += 10) {
      for (const bool sidereal : {false, true}) {
        ChartInfo ci = RequestAt(2451545.0, ramc, lat, numHouseNeoPorphyry);
        if (sidereal) ci.Ayanamsa = lahiri;
        const THousesResult r = Houses(ci);
        double total = 0;
        for (int i = 1; i <= 12; ++i) {
          const double width = std::fmod(r.Cusps[i % 12 + 1] - r.Cusps[i] + 360, 360);
          EXPECT_LE(width, 180) << "latitude " << lat << " RAMC " << ramc << " house " << i;
          total += width;
        }
        EXPECT_NEAR(total, 360, 1e-9) << "latitude " << lat << " RAMC " << ramc;
      }
    }
  }
}

TEST(GetHouses, BadInputWritesNothing) {
  ChartInfo good = RequestAt(2451545.0, 100, 45, numHousePlacidus);
  struct TCase {
    const char* Name;
    void (*Spoil)(ChartInfo&);
    bool NullVertex, NullCusps;
  } const cases[] = {
      {"null Vertex", [](ChartInfo&) {}, true, false},
      {"null cusps", [](ChartInfo&) {}, false, true},
      {"JD not a number", [](ChartInfo& c) { c.JD = kNaN; }, false, false},
      {"JD beyond 1e9", [](ChartInfo& c) { c.JD = 2e9; }, false, false},
      {"time infinite", [](ChartInfo& c) { c.Time = kInf; }, false, false},
      {"latitude not a number", [](ChartInfo& c) { c.GeoLat = kNaN; }, false, false},
      {"latitude beyond the pole", [](ChartInfo& c) { c.GeoLat = 90.5; }, false, false},
      {"latitude below -90", [](ChartInfo& c) { c.GeoLat = -91; }, false, false},
      {"longitude infinite", [](ChartInfo& c) { c.GeoLon = -kInf; }, false, false},
      {"sidereal mode 23", [](ChartInfo& c) { c.Ayanamsa.Mode = 23; }, false, false},
      {"sidereal Julian day not a number",
       [](ChartInfo& c) {
         c.Ayanamsa.Mode = 3;
         c.Ayanamsa.JD = kNaN;
       },
       false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ChartInfo ci = good;
    c.Spoil(ci);
    double vertex = kCuspUntouched, cusps[13];
    std::fill(std::begin(cusps), std::end(cusps), kCuspUntouched);
    const HouseFrame f =
        GetHouses(ci, c.NullVertex ? nullptr : &vertex, c.NullCusps ? nullptr : cusps);
    EXPECT_EQ(f.Status, numHousesBadInput);
    EXPECT_EQ(vertex, kCuspUntouched);
    for (const double x : cusps) EXPECT_EQ(x, kCuspUntouched);
    HouseFrame zero{};
    zero.Status = numHousesBadInput;
    EXPECT_EQ(std::memcmp(&f, &zero, sizeof f), 0);
  }
}

}  // namespace
