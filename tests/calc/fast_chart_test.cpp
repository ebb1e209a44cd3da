// numeron's fast chart (_CastChartFast, the library's own theory) against the Swiss Ephemeris,
// its settings and transformations, and _TemperMorin.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "calc/fast_stars.h"
#include "calc/fast_tables.h"
#include "numeron.h"
#include "tests/calc/chart_view.h"
#include "tests/calc/numeron_checks.h"

namespace {

using numeron::test::TChartView;

using numeron::test::Apart;
using numeron::test::kJ2000;
using numeron::test::kNaN;
using numeron::test::kRad;

constexpr double kTwoPi = 2 * M_PI;

struct TFast {
  std::array<uint8_t, numObjectCount> Ignore{};
  FastRequest Req{};

  TFast(double jd, double lat = 48.14, double lon = 11.58) {
    Req.Info.JD = jd;
    Req.Info.GeoLat = lat;
    Req.Info.GeoLon = lon;
    Req.Info.HouseSystem = numHousePlacidus;
    Req.Settings.TrueNode = 1;
    Req.Settings.Uranian = 1;
    Req.Settings.Stars = 1;
    Req.Settings.KeepCuspObjects = 1;
  }

  TChartView Cast() {
    Req.Ignore = Ignore.data();
    ChartData out;
    std::memset(&out, 0xAB, sizeof out);  // nothing of it may stay
    EXPECT_EQ(CastChartFast(&out, Req), &out);
    return numeron::test::View(out);
  }
};

struct TSwissBody {
  double Lon = 0, Lat = 0, Speed = 0;  // degrees, degrees per day
};

TSwissBody SwissBody(double jd, int32_t body, int32_t flags = SEFLG_SWIEPH | SEFLG_SPEED) {
  double x[6] = {};
  char serr[AS_MAXCH] = "";
  EXPECT_GE(swe_calc_ut(jd, body, flags, x, serr), 0) << serr;
  return {x[0], x[1], x[3]};
}

// 1800..2399, some 530 days apart and off round numbers, so that every phase of the outer
// planets' terms and the ends of the range are met.
std::vector<double> Dates() {
  std::vector<double> d;
  for (double jd = 2378496.5 + 3.3; jd < 2597640.5; jd += 531.7) d.push_back(jd);
  d.push_back(2597640.25);  // 31 December 2399
  return d;
}

struct TBody {
  const char* Name;
  int Object;
  int32_t Body;
  double LonTolerance, LatTolerance, SpeedTolerance;  // degrees, degrees per day
};

// Longitude, latitude (degrees) and speed (degrees per day), measured over 1800..2399 against
// the Swiss Ephemeris' apparent positions (with nutation, which the theory leaves out), with
// some room:
// - Sun and inner planets: fitted Kepler orbits; the planets' pull on each other is left out
//   (largest: Mars 0.058).
// - Jupiter to Pluto: the fitted orbits and periodic terms; Saturn's five terms leave 0.33 near
//   1800, about 0.1 from 1900 on.
// - The Moon: its sixteen-term series, tied to Universal Time (delta T grows to 9 minutes by
//   2399): 0.13; the node: five terms of the true node (0.31).
// - Chiron and the asteroids: a Kepler orbit fitted over six centuries, without the planets'
//   pull; Chiron's orbit changed at its close approaches to Saturn (30 degrees off in 1800).
// - Uranian points: circles; the Swiss Ephemeris gives Cupido to Kronos small eccentricities
//   and inclinations (latitudes up to 1.1 degrees).
const TBody kBodies[] = {
    {"Sun", 1, SE_SUN, 0.015, 0.001, 0.001},
    {"Moon", 2, SE_MOON, 0.14, 0.04, 0.04},
    {"Mercury", 3, SE_MERCURY, 0.02, 0.003, 0.002},
    {"Venus", 4, SE_VENUS, 0.025, 0.003, 0.002},
    {"Mars", 5, SE_MARS, 0.07, 0.005, 0.002},
    {"Jupiter", 6, SE_JUPITER, 0.08, 0.006, 0.001},
    {"Saturn", 7, SE_SATURN, 0.4, 0.02, 0.001},
    {"Uranus", 8, SE_URANUS, 0.04, 0.002, 0.001},
    {"Neptune", 9, SE_NEPTUNE, 0.015, 0.002, 0.001},
    {"Pluto", 10, SE_PLUTO, 0.02, 0.005, 0.001},
    {"Chiron", 11, SE_CHIRON, 32, 3.2, 0.05},
    {"Ceres", 12, SE_CERES, 0.8, 0.13, 0.006},
    {"Pallas", 13, SE_PALLAS, 4.8, 1.9, 0.04},
    {"Juno", 14, SE_JUNO, 1.5, 0.4, 0.015},
    {"Vesta", 15, SE_VESTA, 0.7, 0.08, 0.005},
    {"true node", 16, SE_TRUE_NODE, 0.32, 0, 0.045},
    {"Cupido", 33, SE_CUPIDO, 0.7, 1.2, 0.001},
    {"Hades", 34, SE_HADES, 0.35, 1.2, 0.001},
    {"Zeus", 35, SE_ZEUS, 0.2, 0.07, 0.006},
    {"Kronos", 36, SE_KRONOS, 0.45, 0.06, 0.004},
    {"Apollon", 37, SE_APOLLON, 0.01, 0.07, 0.006},
    {"Admetos", 38, SE_ADMETOS, 0.01, 0.07, 0.004},
    {"Vulkanus", 39, SE_VULKANUS, 0.01, 0.06, 0.004},
    {"Poseidon", 40, SE_POSEIDON, 0.01, 0.06, 0.015},
};

TEST(CastChartFast, EveryBodyWithinItsToleranceOfTheSwissEphemeris) {
  std::array<double, numObjectCount> worst{};
  for (const double jd : Dates()) {
    TFast f(jd);
    f.Req.Settings.MoonSpeedsFromSeries = 1;
    const TChartView c = f.Cast();
    ASSERT_EQ(c.Cast, 1);
    for (const TBody& b : kBodies) {
      SCOPED_TRACE(std::string(b.Name) + " at JD " + std::to_string(jd));
      const TSwissBody s = SwissBody(jd, b.Body);
      const double lon = c.Lon[b.Object], lat = c.Lat[b.Object], speed = c.Speed[b.Object];
      worst[b.Object] = std::max(worst[b.Object], Apart(lon, s.Lon));
      EXPECT_NEAR(Apart(lon, s.Lon), 0, b.LonTolerance);
      EXPECT_NEAR(lat, s.Lat, b.LatTolerance + 1e-12);
      EXPECT_NEAR(speed * kRad, s.Speed, b.SpeedTolerance);  // radians per day
    }
  }
  for (const TBody& b : kBodies) {
    RecordProperty(b.Name, std::to_string(worst[b.Object]));
  }
}

TEST(CastChartFast, HeliocentricPlanets) {
  for (const double jd : {2378500.5, kJ2000, 2597000.5}) {
    TFast f(jd);
    f.Req.Settings.Centre = 1;
    const TChartView c = f.Cast();
    EXPECT_EQ(c.Lon[1], 0.0);  // the Sun is the origin
    // The Earth: its heliocentric position, as every chart gives it.
    const TSwissBody earth = SwissBody(jd, SE_EARTH, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_HELCTR);
    EXPECT_NEAR(Apart(c.Lon[0], earth.Lon), 0, 0.015);
    for (const TBody& b : kBodies) {
      if (b.Object < 3 || b.Object > 10) continue;
      SCOPED_TRACE(std::string(b.Name) + " at JD " + std::to_string(jd));
      const TSwissBody s = SwissBody(jd, b.Body, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_HELCTR);
      EXPECT_NEAR(Apart(c.Lon[b.Object], s.Lon), 0, b.LonTolerance);
      EXPECT_NEAR(c.Speed[b.Object] * kRad, s.Speed, 0.002);
    }
  }
}

TEST(CastChartFast, FixedStarsWithinAFewTenthsOfTheStarFile) {
  // Positions of 2000 without proper motion, precessed in longitude only: the stars of fast
  // motion drift most (Rigel Kentaurus 0.56 degrees in longitude by 2399, Arcturus 0.28 in
  // latitude).
  double worst = 0;
  for (const double jd : {2378500.5, 2415020.5, kJ2000, 2488070.5, 2597000.5}) {
    TFast f(jd);
    const TChartView c = f.Cast();
    for (int r = 0; r < numStarCount; ++r) {
      std::string star = ",";
      star += numeron::StarTable[r].Designation;
      char name[SE_MAX_STNAME * 2 + 1] = {};
      std::snprintf(name, sizeof name, "%s", star.c_str());
      double x[6] = {};
      char serr[AS_MAXCH] = "";
      ASSERT_GE(swe_fixstar2_ut(name, jd, SEFLG_SWIEPH, x, serr), 0) << star << serr;
      const double d = Apart(c.Lon[41 + r], x[0]);
      worst = std::max(worst, d);
      EXPECT_NEAR(d, 0, 0.6) << star << " at " << jd;
      EXPECT_NEAR(c.Lat[41 + r], x[1], 0.3) << star << " at " << jd;
      EXPECT_NEAR(c.Speed[41 + r], 6.616316861137879e-07, 1e-20);
    }
  }
  RecordProperty("worst", std::to_string(worst));
  // Achernar at J2000: ecliptic coordinates of the star file's position, within the rounding
  // of the fixed obliquity of the stars (the Swiss Ephemeris gives 345.303, -59.383).
  TFast f(kJ2000);
  const TChartView c = f.Cast();
  EXPECT_NEAR(c.Lon[41], 345.30, 0.01);
  EXPECT_NEAR(c.Lat[41], -59.38, 0.01);
}

TEST(CastChartFast, StarTableRows) {
  using numeron::StarTable;
  EXPECT_EQ(StarTable[0].Name, "Achernar");
  EXPECT_NEAR(numeron::StarRA(StarTable[0]), 15 * (1 + 37 / 60.0 + 42.9 / 3600), 0.001);
  EXPECT_NEAR(numeron::StarDec(StarTable[0]), -(57 + 14 / 60.0 + 12 / 3600.0), 0.001);
  // Rows 25..46 are the library's object names 66..87, Regulus to the Andromeda galaxy.
  EXPECT_EQ(StarTable[25].Name, "Regulus");
  EXPECT_EQ(StarTable[35].Name, "Rigel Kent.");
  EXPECT_EQ(StarTable[46].Name, "Andromeda");
  EXPECT_EQ(StarTable[46].Designation, "M31");
  // Right ascension rises from Achernar round to the Andromeda galaxy; rows 1..24 lie between
  // Achernar and Regulus and are no fainter than magnitude 2.
  for (int r = 1; r < 46; ++r) {
    EXPECT_LT(numeron::StarRA(StarTable[r - 1]), numeron::StarRA(StarTable[r])) << r;
  }
  for (int r = 1; r <= 24; ++r) EXPECT_LE(StarTable[r].Magnitude, 2.0) << StarTable[r].Name;
  // A southern declination of less than a degree keeps its sign: Alnilam, -1 12' 07''.
  for (const auto& s : StarTable) {
    if (s.Designation == "epOri") {
      EXPECT_NEAR(numeron::StarDec(s), -1.2019, 0.0001);
    }
  }
}

TEST(CastChartFast, StarDisplayOrders) {
  std::array<double, numStarCount> lat{}, lon{};
  for (int r = 0; r < numStarCount; ++r) {
    lat[r] = r % 2 ? r : -r;  // south, north, south, ...
    lon[r] = 359 - 7.0 * r;   // the last row first
  }
  const auto name = [](uint8_t row) { return numeron::StarTable[row].Name; };
  const auto byMagnitude = numeron::StarDisplayOrder(98, lat, lon);
  EXPECT_EQ(name(byMagnitude[0]), "Sirius");
  EXPECT_EQ(name(byMagnitude[1]), "Canopus");
  EXPECT_EQ(name(byMagnitude[numStarCount - 1]), "Andromeda");
  const auto byName = numeron::StarDisplayOrder(110, lat, lon);
  EXPECT_EQ(name(byName[0]), "Achernar");
  EXPECT_EQ(name(byName[1]), "Acrux");
  EXPECT_EQ(name(byName[numStarCount - 1]), "Wezen");
  const auto byLatitude = numeron::StarDisplayOrder(108, lat, lon);
  EXPECT_EQ(int{byLatitude[0]}, 46);  // the most southern: -46
  EXPECT_EQ(int{byLatitude[numStarCount - 1]}, 45);
  const auto byLongitude = numeron::StarDisplayOrder(122, lat, lon);
  EXPECT_EQ(int{byLongitude[0]}, numStarCount - 1);
  // Any other value keeps the catalogue's order.
  const auto other = numeron::StarDisplayOrder(1, lat, lon);
  for (int r = 0; r < numStarCount; ++r) EXPECT_EQ(int{other[r]}, r);
}

TEST(CastChartFast, HousesAnglesAndPointsOfTheFrame) {
  TFast f(2451545.25, 40.7, -74.0);
  f.Req.Settings.KeepCuspObjects = 0;
  const TChartView c = f.Cast();
  // The same cusps as GetHouses for the same moment and place.
  ChartInfo ci = f.Req.Info;
  int32_t y, m, d;
  uint8_t h, mi, s;
  sweJulToDMYT(ci.JD, 1, &y, &m, &d, &h, &mi, &s);
  ci.Time = h + mi / 60.0 + s / 3600.0;
  double vertex, cusps[13];
  const HouseFrame frame = GetHouses(ci, &vertex, cusps);
  for (int i = 1; i <= 12; ++i) EXPECT_NEAR(c.Cusps[i], cusps[i], 1e-9) << i;
  EXPECT_EQ(c.Cusps[0], 0.0);
  EXPECT_NEAR(c.Lon[19], vertex, 1e-9);
  // Objects 21, 24, 27 and 30 hold the angles, the other cusp objects the cusps.
  EXPECT_NEAR(c.Lon[21], frame.Asc, 1e-9);
  EXPECT_NEAR(c.Lon[30], frame.MC, 1e-9);
  EXPECT_NEAR(Apart(c.Lon[27], frame.Asc + 180), 0, 1e-9);
  EXPECT_NEAR(Apart(c.Lon[24], frame.MC + 180), 0, 1e-9);
  EXPECT_NEAR(c.Lon[22], cusps[2], 1e-9);
  // The East Point is the Ascendant of the equator; the Part of Fortune Asc + Moon - Sun.
  double sc[13], ascmc[10];
  swe_houses_armc(frame.RAMC * kRad, 40.7, frame.Obliquity * kRad, 'P', sc, ascmc);
  EXPECT_NEAR(Apart(c.Lon[20], ascmc[SE_EQUASC]), 0, 1e-9);
  EXPECT_NEAR(Apart(c.Lon[18], frame.Asc + c.Lon[2] - c.Lon[1]), 0, 1e-9);
  for (int obj = 18; obj <= 32; ++obj) {
    EXPECT_NEAR(c.Speed[obj], kTwoPi, 1e-15) << obj;
    EXPECT_EQ(c.Lat[obj], 0.0) << obj;
  }
  // House bytes by the cusps, half an arc-second forward.
  for (int obj = 0; obj < numObjectCount; ++obj) {
    EXPECT_EQ(c.House[obj], numWhatHouseIn(c.Lon[obj], cusps)) << obj;
  }
  for (int obj = 0; obj < numObjectCount; ++obj) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(c.Rect[obj][k], 0);
  }
  for (int k = 0; k < 7; ++k) EXPECT_EQ(c.Spare[k], 0.0);
}

TEST(CastChartFast, ReversedFortune) {
  TFast f(kJ2000);
  f.Req.Settings.Fortune = -1;
  const TChartView c = f.Cast();
  ChartInfo ci = f.Req.Info;
  ci.Time = 12;
  double v, cusps[13];
  const HouseFrame frame = GetHouses(ci, &v, cusps);
  EXPECT_NEAR(Apart(c.Lon[18], frame.Asc - c.Lon[2] + c.Lon[1]), 0, 1e-9);
}

TEST(CastChartFast, SkippedObjectsStayEmpty) {
  TFast f(kJ2000);
  f.Req.Settings.Uranian = 0;
  f.Req.Settings.Stars = 0;
  for (int obj = 1; obj <= 15; ++obj) f.Ignore[obj] = 1;
  for (const int obj : {2, 16, 17, 18}) f.Ignore[obj] = 1;
  const TChartView c = f.Cast();
  // The Sun is always computed; the planets, the Moon and its nodes are not.
  EXPECT_NEAR(Apart(c.Lon[1], SwissBody(kJ2000, SE_SUN).Lon), 0, 0.015);
  for (int obj = 2; obj <= 18; ++obj) {
    EXPECT_EQ(c.Lon[obj], 0.0) << obj;
    EXPECT_EQ(c.Speed[obj], 0.0) << obj;
  }
  for (int obj = 33; obj < numObjectCount; ++obj) {
    EXPECT_EQ(c.Lon[obj], 0.0) << obj;
    EXPECT_EQ(c.Lat[obj], 0.0) << obj;
    EXPECT_EQ(c.Speed[obj], 0.0) << obj;
  }
  // The Part of Fortune alone brings the Moon.
  f.Ignore[18] = 0;
  const TChartView fortune = f.Cast();
  EXPECT_NEAR(Apart(fortune.Lon[2], SwissBody(kJ2000, SE_MOON).Lon), 0, 0.14);
}

TEST(CastChartFast, MeanAndSeriesSpeedsOfTheMoonAndNodes) {
  TFast f(kJ2000);
  f.Req.Settings.TrueNode = 0;
  const TChartView mean = f.Cast();
  // The south node is always opposite the north node.
  EXPECT_NEAR(Apart(mean.Lon[17], mean.Lon[16] + 180), 0, 1e-9);
  EXPECT_NEAR(Apart(mean.Lon[16], SwissBody(kJ2000, SE_MEAN_NODE).Lon), 0, 0.015);
  EXPECT_EQ(mean.Speed[2], 0.2181661565);
  EXPECT_EQ(mean.Speed[16], -0.000925);
  EXPECT_EQ(mean.Speed[17], -0.000925);

  f.Req.Settings.MoonSpeedsFromSeries = 1;
  for (const double jd : {kJ2000, kJ2000 + 7.3, kJ2000 + 15.1}) {
    f.Req.Info.JD = jd;
    const TChartView series = f.Cast();
    EXPECT_NEAR(Apart(series.Lon[17], series.Lon[16] + 180), 0, 1e-9);
    EXPECT_NEAR(series.Speed[2] * kRad, SwissBody(jd, SE_MOON).Speed, 0.03);
    EXPECT_NEAR(series.Speed[16] * kRad, SwissBody(jd, SE_MEAN_NODE).Speed, 0.001);
    EXPECT_EQ(series.Speed[17], series.Speed[16]);
  }
}

TEST(CastChartFast, DatesBeforeTheGregorianReform) {
  // The Julian day itself gives the time: 1500 and 1582 as well as later dates.
  for (const double jd : {2268923.5 /* 1500 */, 2298883.5 /* 1582 */, 2305447.5 /* 1600 */}) {
    TFast f(jd);
    const TChartView c = f.Cast();
    EXPECT_NEAR(Apart(c.Lon[1], SwissBody(jd, SE_SUN).Lon), 0, 0.03) << jd;
    EXPECT_NEAR(Apart(c.Lon[2], SwissBody(jd, SE_MOON).Lon), 0, 0.5) << jd;
  }
}

TEST(CastChartFast, GeodeticHousesTakeTheEastLongitude) {
  // New York: the geodetic Midheaven is 15 Capricorn, not 15 Gemini.
  TFast f(kJ2000, 40.7, -74.0);
  f.Req.Settings.Geodetic = 1;
  f.Req.Info.HouseSystem = numHouseEqualMC;
  const TChartView c = f.Cast();
  EXPECT_NEAR(c.Cusps[10], 284.7, 0.05);
  EXPECT_EQ(c.House[30], 10);
}

TEST(CastChartFast, SiderealCharts) {
  TAyanamsaRec lahiri{};
  lahiri.Mode = 3;
  lahiri.JD = kJ2000;
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
  const double ayanamsa = swe_get_ayanamsa(kJ2000);

  TFast tropical(kJ2000), sidereal(kJ2000);
  sidereal.Req.Info.Ayanamsa = lahiri;
  const TChartView t = tropical.Cast();
  const TChartView s = sidereal.Cast();
  for (const int obj : {1, 2, 3, 10, 16, 17, 18, 19, 20, 21, 33, 41, 87}) {
    EXPECT_NEAR(Apart(s.Lon[obj], t.Lon[obj] - ayanamsa), 0, 1e-9) << obj;
  }
  for (int i = 1; i <= 12; ++i) EXPECT_NEAR(Apart(s.Cusps[i], t.Cusps[i] - ayanamsa), 0, 1e-9);

  // Equatorial and horizon coordinates are those of the tropical positions.
  for (const int32_t mode : {numCoordEquatorial, numCoordHorizon}) {
    tropical.Req.Info.CoordMode = sidereal.Req.Info.CoordMode = mode;
    tropical.Req.Info.HouseSystem = sidereal.Req.Info.HouseSystem = numHouseEqual;
    const TChartView te = tropical.Cast();
    const TChartView se = sidereal.Cast();
    for (const int obj : {1, 2, 5, 16, 41}) {
      EXPECT_NEAR(Apart(se.Lon[obj], te.Lon[obj]), 0, 1e-9) << mode << " " << obj;
      EXPECT_NEAR(se.Lat[obj], te.Lat[obj], 1e-9) << mode << " " << obj;
    }
  }

  // The built-in sidereal shift: near Fagan and Bradley's zodiac.
  TFast builtIn(kJ2000);
  builtIn.Req.Settings.BuiltInSidereal = 1;
  const TChartView b = builtIn.Cast();
  swe_set_sid_mode(SE_SIDM_FAGAN_BRADLEY, 0, 0);
  EXPECT_NEAR(Apart(b.Lon[1], t.Lon[1] - swe_get_ayanamsa(kJ2000)), 0, 0.01);
  // Its stars take the same shift as the planets, and stay at their sidereal places: the
  // same longitudes a century later.
  EXPECT_NEAR(Apart(b.Lon[41] - t.Lon[41], b.Lon[1] - t.Lon[1]), 0, 1e-9);
  TFast later(kJ2000 + 36525);
  later.Req.Settings.BuiltInSidereal = 1;
  const TChartView l = later.Cast();
  for (const int star : {41, 66, 87}) EXPECT_NEAR(l.Lon[star], b.Lon[star], 1e-9) << star;
}

TEST(CastChartFast, EquatorialAndHorizonCoordinates) {
  TFast f(kJ2000);
  const TChartView ecliptic = f.Cast();
  f.Req.Info.CoordMode = numCoordEquatorial;
  const TChartView eq = f.Cast();
  // The Sun turned by the fixed obliquity.
  double lon = ecliptic.Lon[1] / kRad, lat = ecliptic.Lat[1] / kRad;
  numCoorXform(&lon, &lat, 0.4092062118580066);
  EXPECT_NEAR(eq.Lon[1], lon * kRad, 1e-9);
  EXPECT_NEAR(eq.Lat[1], lat * kRad, 1e-9);
  // The cusps follow their objects.
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(eq.Cusps[i], eq.Lon[20 + i]) << i;

  // The horizon: the On sign cusp system from Aries, each cusp turned like every object, and
  // GetHouses starts at Aries afterwards.
  f.Req.Info.CoordMode = numCoordHorizon;
  f.Req.Info.HouseSystem = numHousePlacidus;
  const TChartView hor = f.Cast();
  for (int i = 1; i <= 12; ++i) {
    double cuspLat = 0, cuspLon = 30.0 * (i - 1);
    EclToHor(kJ2000, &cuspLat, &cuspLon, 48.14, 11.58);
    EXPECT_NEAR(Apart(hor.Cusps[i], cuspLon), 0, 1e-9) << i;
  }
  double sunLat = ecliptic.Lat[1], sunLon = ecliptic.Lon[1];
  EclToHor(kJ2000, &sunLat, &sunLon, 48.14, 11.58);
  EXPECT_NEAR(Apart(hor.Lon[1], sunLon), 0, 1e-9);
  EXPECT_NEAR(hor.Lat[1], sunLat, 1e-9);
  ChartInfo ci = f.Req.Info;
  ci.HouseSystem = numHouseOnSignCusp;
  double v, cusps[13];
  GetHouses(ci, &v, cusps);
  EXPECT_EQ(cusps[1], 0.0);
  EXPECT_EQ(cusps[2], 30.0);
}

TEST(CastChartFast, OnSignCuspFromTheStartSign) {
  TFast f(kJ2000);
  f.Req.Info.HouseSystem = numHouseOnSignCusp;
  f.Req.Settings.StartSign = 4;  // Cancer
  const TChartView c = f.Cast();
  EXPECT_EQ(c.Cusps[1], 90.0);
  EXPECT_EQ(c.Cusps[12], 60.0);
  // Later house requests start there too.
  ChartInfo ci = f.Req.Info;
  double v, cusps[13];
  GetHouses(ci, &v, cusps);
  EXPECT_EQ(cusps[1], 90.0);
}

TEST(CastChartFast, HarmonicProgressionRotationAndDecanates) {
  TFast f(kJ2000);
  const TChartView base = f.Cast();

  // Harmonic 2: twice every longitude; cusp 1 twice, the others moved as far.
  f.Req.Info.Harmonic = 2;
  const TChartView h = f.Cast();
  for (const int obj : {1, 2, 7, 21, 41}) {
    EXPECT_NEAR(Apart(h.Lon[obj], 2 * base.Lon[obj]), 0, 1e-9) << obj;
  }
  const double moved = 2 * base.Cusps[1] - base.Lon[21];
  for (int i = 2; i <= 12; ++i) EXPECT_NEAR(Apart(h.Cusps[i], base.Cusps[i] + moved), 0, 1e-9);
  f.Req.Info.Harmonic = 0;

  // Progression of the time: the positions of the day that stands for the progressed year.
  const double P = kJ2000 + 30 * 365.25;
  f.Req.Settings.Progression = 1;
  f.Req.Settings.ProgressionJD = P;
  const TChartView progressed = f.Cast();
  TFast day(kJ2000 + 30);
  const TChartView d = day.Cast();
  EXPECT_NEAR(Apart(progressed.Lon[1], d.Lon[1]), 0, 1e-9);
  EXPECT_NEAR(Apart(progressed.Lon[2], d.Lon[2]), 0, 1e-9);

  // Progression as a shift: (P - JD) / d degrees on every position and cusp.
  f.Req.Settings.ShiftPositions = 1;
  f.Req.Settings.ProgressionDivisor = 365.25;
  const TChartView shifted = f.Cast();
  for (const int obj : {1, 5, 19, 41}) {
    EXPECT_NEAR(Apart(shifted.Lon[obj], base.Lon[obj] + 30), 0, 1e-9) << obj;
  }
  EXPECT_NEAR(Apart(shifted.Cusps[7], base.Cusps[7] + 30), 0, 1e-9);
  f.Req.Settings.Progression = f.Req.Settings.ShiftPositions = 0;

  // House rotation: cusp 1 onto the Moon, cusp 10 onto Mars; numbers beyond the objects do
  // nothing.
  f.Req.Settings.HouseRotation = 2;
  const TChartView r1 = f.Cast();
  EXPECT_NEAR(r1.Cusps[1], base.Lon[2], 1e-9);
  EXPECT_NEAR(Apart(r1.Cusps[4], base.Cusps[4] + base.Lon[2] - base.Lon[21]), 0, 1e-9);
  f.Req.Settings.HouseRotation = -5;
  EXPECT_NEAR(f.Cast().Cusps[10], base.Lon[5], 1e-9);
  for (const int32_t k : {0, 100, -100, 5000, -2147483647 - 1}) {
    f.Req.Settings.HouseRotation = k;
    const TChartView r = f.Cast();
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(r.Cusps[i], base.Cusps[i]) << k;
  }
  f.Req.Settings.HouseRotation = 0;

  // Decanates: 15 Aries is in the second decan, which belongs to Leo: 15 Leo.
  f.Req.Settings.Decanates = 1;
  const TChartView dec = f.Cast();
  for (const int obj : {1, 2, 3, 4, 5, 6, 7}) {
    const double x = base.Lon[obj];
    const int sign = static_cast<int>(x / 30);
    const double b = x - 30 * sign;
    const int q = static_cast<int>(b / 10);
    const int newSign = (4 * q + sign) % 12;
    EXPECT_NEAR(dec.Lon[obj], 30 * newSign + 3 * (b - 10 * q), 1e-9) << obj;
    EXPECT_EQ(dec.House[obj], numWhatHouseIn(dec.Lon[obj], base.Cusps.data())) << obj;
  }
}

TEST(CastChartFast, PolarLatitudeGivesEqualHouses) {
  TFast f(kJ2000, 70.0, 20.0);
  for (const int32_t system : {numHousePlacidus, numHouseKoch}) {
    f.Req.Info.HouseSystem = system;
    const TChartView c = f.Cast();
    int houses12 = 0;
    for (int i = 1; i <= 12; ++i) {
      EXPECT_TRUE(std::isfinite(c.Cusps[i]));
      EXPECT_NEAR(Apart(c.Cusps[i], c.Cusps[1] + 30 * (i - 1)), 0, 1e-9);
    }
    for (int obj = 1; obj <= 10; ++obj) houses12 += c.House[obj] == 12;
    EXPECT_LT(houses12, 10);
  }
}

TEST(CastChartFast, RelativeSpeeds) {
  TFast helio(kJ2000);
  helio.Req.Settings.Centre = 1;
  helio.Req.Settings.RelativeSpeeds = 1;
  const TChartView h = helio.Cast();
  for (const int obj : {0, 3, 5, 9}) EXPECT_NEAR(h.Speed[obj], M_PI / 180, 1e-15) << obj;

  // Geocentric: the speed over the heliocentric one, in degrees as radians: retrograde
  // planets below 0, the Sun at its mean rate.
  TFast geo(kJ2000);
  geo.Req.Settings.RelativeSpeeds = 1;
  const TChartView g = geo.Cast();
  TFast plainGeo(kJ2000);
  const TChartView p = plainGeo.Cast();
  TFast plainHelio(kJ2000);
  plainHelio.Req.Settings.Centre = 1;
  const TChartView ph = plainHelio.Cast();
  for (const int obj : {3, 4, 5, 6}) {
    EXPECT_NEAR(g.Speed[obj], p.Speed[obj] / ph.Speed[obj] * M_PI / 180, 1e-12) << obj;
  }
  EXPECT_NEAR(g.Speed[1], M_PI / 180, 1e-12);
  EXPECT_TRUE(std::isfinite(g.Speed[1]));
}

TEST(CastChartFast, OtherCentres) {
  // Seen from Mars: the Earth's position relative to Mars is the opposite of Mars from the
  // Earth in heliocentric rectangular terms, so Earth and Mars lie 180 degrees apart in
  // longitude (without the light time).
  TFast f(kJ2000);
  f.Req.Settings.Centre = 5;
  const TChartView c = f.Cast();
  TFast helio(kJ2000);
  helio.Req.Settings.Centre = 1;
  const TChartView h = helio.Cast();
  EXPECT_NEAR(c.Lon[5], h.Lon[5], 1e-9);  // the centre keeps its heliocentric place
  // The Sun seen from Mars is opposite Mars seen from the Sun.
  EXPECT_NEAR(Apart(c.Lon[1], h.Lon[5] + 180), 0, 1e-9);
  // A centre that the request skips is computed for the others all the same.
  f.Ignore[5] = 1;
  const TChartView skipped = f.Cast();
  EXPECT_EQ(skipped.Lon[5], 0.0);
  EXPECT_NEAR(skipped.Lon[1], c.Lon[1], 1e-12);
}

TEST(CastChartFast, RefusedRequests) {
  struct TCase {
    const char* Name;
    void (*Spoil)(TFast&);
  } const cases[] = {
      {"null Ignore", [](TFast& f) { f.Req.Ignore = nullptr; }},
      {"JD not a number", [](TFast& f) { f.Req.Info.JD = kNaN; }},
      {"JD beyond 1e9", [](TFast& f) { f.Req.Info.JD = -3e9; }},
      {"latitude beyond the pole", [](TFast& f) { f.Req.Info.GeoLat = 95; }},
      {"latitude not a number", [](TFast& f) { f.Req.Info.GeoLat = kNaN; }},
      {"longitude infinite", [](TFast& f) { f.Req.Info.GeoLon = INFINITY; }},
      {"sidereal mode 40", [](TFast& f) { f.Req.Info.Ayanamsa.Mode = 40; }},
      {"centre 100", [](TFast& f) { f.Req.Settings.Centre = 100; }},
      {"centre -1", [](TFast& f) { f.Req.Settings.Centre = -1; }},
      {"progression to no date",
       [](TFast& f) {
         f.Req.Settings.Progression = 1;
         f.Req.Settings.ProgressionJD = kNaN;
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFast f(kJ2000);
    f.Req.Ignore = f.Ignore.data();
    c.Spoil(f);
    ChartData out;
    std::memset(&out, 0xAB, sizeof out);
    EXPECT_EQ(CastChartFast(&out, f.Req), &out);
    ChartData zero;
    std::memset(&zero, 0, sizeof zero);
    EXPECT_EQ(std::memcmp(&out, &zero, sizeof out), 0);
  }
  TFast f(kJ2000);
  f.Req.Ignore = f.Ignore.data();
  EXPECT_EQ(CastChartFast(nullptr, f.Req), nullptr);
}

TEST(TemperMorin, CountsSignsHousesAndTheAscendant) {
  ChartData c;
  std::memset(&c, 0, sizeof c);
  // Sun 10 Aries (fire, cardinal) in house 1 (angular), Moon 45 Taurus (earth, fixed) in
  // house 2 (succedent), Mercury 75 Gemini (air, mutable) in house 3 (cadent), the others in
  // Cancer (water, cardinal) in house 12 (cadent); the Ascendant in Leo (fire, fixed), house 1.
  const double lon[11] = {0, 10, 45, 75, 100, 100, 100, 100, 100, 100, 100};
  const uint8_t house[11] = {0, 1, 2, 3, 12, 12, 12, 12, 12, 12, 12};
  for (int obj = 1; obj <= 10; ++obj) {
    c.Lon[obj] = lon[obj];
    c.House[obj] = house[obj];
  }
  c.Lon[21] = 130;
  c.House[21] = 1;

  // A fast chart that counts the Ascendant sets the switch for the calls after it.
  TFast f(kJ2000);
  f.Cast();
  int32_t elements[4] = {9, 9, 9, 9}, qualities[4] = {9, 9, 9, 9};
  TemperMorin(elements, qualities, c);
  EXPECT_EQ(elements[0], 2 + 2);  // fire: the Sun, the Ascendant
  EXPECT_EQ(elements[1], 2);      // earth: the Moon
  EXPECT_EQ(elements[2], 2);      // air: Mercury
  EXPECT_EQ(elements[3], 7);      // water: Venus .. Pluto
  // Cardinal: the Sun (2), Venus .. Pluto (7); angular: the Sun (2), the Ascendant (2).
  EXPECT_EQ(qualities[0], 2 + 7 + 2 + 2);
  // Fixed: the Moon (2), the Ascendant (2); succedent: the Moon (2).
  EXPECT_EQ(qualities[1], 2 + 2 + 2);
  // Mutable: Mercury (2); cadent: Mercury (2), Venus .. Pluto (7).
  EXPECT_EQ(qualities[2], 2 + 2 + 7);
  EXPECT_EQ(qualities[3], 0);

  f.Req.Settings.TemperNoAscendant = 1;
  f.Cast();
  TemperMorin(elements, qualities, c);
  EXPECT_EQ(elements[0], 2);
  EXPECT_EQ(qualities[0], 2 + 7 + 2);

  // Positions that are no longitudes and houses outside 1..12 count nothing.
  c.Lon[1] = kNaN;
  c.House[1] = 0;
  c.Lon[2] = 720;
  c.House[2] = 13;
  TemperMorin(elements, qualities, c);
  EXPECT_EQ(elements[0] + elements[1] + elements[2] + elements[3], 2 + 7);
  TemperMorin(nullptr, qualities, c);
  TemperMorin(elements, nullptr, c);
}

}  // namespace
