// The program's own planet theory and Moon series against the Swiss Ephemeris: each body
// group within the accuracy its model allows, measured over a table of dates.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/math/angle_math.h"
#include "core/astro/theory/moon_series.h"
#include "core/astro/theory/orbit_elements.h"
#include "core/astro/theory/outer_perturbations.h"
#include "core/astro/theory/own_positions.h"
#include "core/model/base/errors.h"
#include "core/model/chart/objects.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/state/helio_coords.h"

namespace kes {
namespace {

constexpr double kJD1900 = 2415020.0;

// Tolerances in degrees, measured over 1600..2400 (the Moon, planets and Uranian points) or
// 1950..2050 (Chiron and the asteroids) against the Swiss Ephemeris files.
// Sun, Mercury, Venus: Kepler orbits of mean elements; their perturbations of a few
// arc-minutes are not modelled (largest error 0.034).
constexpr double kInnerTolerance = 0.05;
// Mars: Jupiter's perturbations are not modelled (0.15).
constexpr double kMarsTolerance = 0.2;
// Jupiter to Pluto with the fitted periodic corrections; Saturn's five terms leave 0.55.
constexpr double kOuterTolerance = 0.6;
// The Moon's sixteen-term series (0.13).
constexpr double kMoonTolerance = 0.15;
// The true node's five-term correction (0.32).
constexpr double kNodeTolerance = 0.35;
// Chiron and Ceres: fixed elements without perturbations (3.2 and 2.5 within 1950..2050,
// growing to tens of degrees over the centuries).
constexpr double kChironCeresTolerance = 4.0;
// Pallas, Juno, Vesta: their fixed elements drift even near the epoch (up to 14).
constexpr double kMinorAsteroidTolerance = 15.0;
// Uranian points: Kepler circles of mean elements against the Swiss Ephemeris' own elements
// with inclinations (0.97 in longitude, 1.13 in latitude).
constexpr double kUranianTolerance = 1.0;
constexpr double kUranianLatTolerance = 1.2;
// Latitudes of the planets (Pluto's 0.08 the largest) and of the Moon (0.037).
constexpr double kPlanetLatTolerance = 0.1;
constexpr double kMoonLatTolerance = 0.05;
// Daily motion of the planets, degrees per day (Mercury's 0.007 the largest).
constexpr double kPlanetSpeedTolerance = 0.01;

double Diff(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::fabs(d);
}

struct TSweCall {
  double x[6] = {};
};

TSweCall Swe(double jd, int32_t body, int32_t flags) {
  TSweCall r;
  char serr[AS_MAXCH] = "";
  EXPECT_GE(swe_calc_ut(jd, body, flags, r.x, serr), 0) << serr;
  return r;
}

// The chart the chart calculation hands to the own theory.
TAstroChart OwnChart(double jd, uint8_t centre = 0) {
  TAstroChart c;
  c.JD = jd;
  c.T = (jd - kJD1900) / 36525;
  c.Centre = centre;
  c.Uranian = 1;
  c.ObjOn.assign(kObjectCount, 1);
  CalcOwnPositions(c);
  CalcMoonAndNodes(c);
  return c;
}

double Deg(double radiansPerDay) {
  return radiansPerDay * kRadToDeg;
}

// 1600..2400 in steps of about 23 years, away from round numbers so that every phase of
// the outer planets' terms is met.
std::vector<double> PlanetDates() {
  std::vector<double> dates;
  for (double jd = 2305447.5 + 123.4; jd < 2597641.5; jd += 8437.3) dates.push_back(jd);
  return dates;
}

struct TGroup {
  const char* name;
  std::vector<int> objects;
  int32_t (*body)(int);
  double lonTolerance;
};

int32_t PlanetBody(int obj) {
  return SE_SUN + obj - obSun;
}
int32_t AsteroidBody(int obj) {
  return obj == obChiron ? SE_CHIRON : SE_CERES + obj - obCeres;
}
int32_t UranianBody(int obj) {
  return SE_CUPIDO + obj - obCupido;
}

TEST(OwnTheory, PlanetsWithinTheirModelsAccuracy) {
  const TGroup groups[] = {
      {"Sun, Mercury, Venus", {obSun, obMercury, obVenus}, PlanetBody, kInnerTolerance},
      {"Mars", {obMars}, PlanetBody, kMarsTolerance},
      {"Jupiter to Pluto",
       {obJupiter, obSaturn, obUranus, obNeptune, obPluto},
       PlanetBody,
       kOuterTolerance},
      {"Uranian points", {33, 34, 35, 36, 37, 38, 39, 40}, UranianBody, kUranianTolerance},
  };
  for (const double jd : PlanetDates()) {
    const TAstroChart c = OwnChart(jd);
    for (const TGroup& g : groups) {
      for (const int obj : g.objects) {
        SCOPED_TRACE(std::string(g.name) + ", object " + std::to_string(obj) + ", jd " +
                     std::to_string(jd));
        const TSweCall ref = Swe(jd, g.body(obj), SEFLG_SWIEPH | SEFLG_SPEED);
        EXPECT_LT(Diff(c.ObjLon[obj], ref.x[0]), g.lonTolerance);
        if (obj >= 33) {
          EXPECT_LT(std::fabs(c.ObjLat[obj] - ref.x[1]), kUranianLatTolerance);
          continue;
        }
        EXPECT_LT(std::fabs(c.ObjLat[obj] - ref.x[1]), kPlanetLatTolerance);
        EXPECT_LT(std::fabs(Deg(c.ObjSpeed[obj]) - ref.x[3]), kPlanetSpeedTolerance);
      }
    }
  }
}

TEST(OwnTheory, MoonAndTrueNodeWithinTheSeriesAccuracy) {
  for (const double jd : PlanetDates()) {
    SCOPED_TRACE(jd);
    const TAstroChart c = OwnChart(jd);
    const TSweCall moon = Swe(jd, SE_MOON, SEFLG_SWIEPH | SEFLG_SPEED);
    EXPECT_LT(Diff(c.ObjLon[obMoon], moon.x[0]), kMoonTolerance);
    EXPECT_LT(std::fabs(c.ObjLat[obMoon] - moon.x[1]), kMoonLatTolerance);
    EXPECT_EQ(MoonLongitude(jd), c.ObjLon[obMoon]);
    EXPECT_LT(Diff(c.ObjLon[obNorthNode], Swe(jd, SE_TRUE_NODE, SEFLG_SWIEPH).x[0]),
              kNodeTolerance);
    EXPECT_EQ(c.ObjLon[obSouthNode], Norm360(c.ObjLon[obNorthNode] + 180));
  }
}

TEST(OwnTheory, MoonLongitudeOverTheCenturies) {
  // Every 1,000 days from 1800 to 2200, including the mean-node switch of the chart.
  for (double jd = 2378496.5; jd < 2524593.5; jd += 1000.25) {
    const double lon = MoonLongitude(jd);
    EXPECT_GE(lon, 0);
    EXPECT_LT(lon, 360);
    EXPECT_LT(Diff(lon, Swe(jd, SE_MOON, SEFLG_SWIEPH).x[0]), kMoonTolerance) << jd;
  }
}

TEST(OwnTheory, ChironAndAsteroidsNearTheirEpoch) {
  const TGroup groups[] = {
      {"Chiron, Ceres", {obChiron, obCeres}, AsteroidBody, kChironCeresTolerance},
      {"Pallas, Juno, Vesta", {obPallas, obJuno, obVesta}, AsteroidBody, kMinorAsteroidTolerance},
  };
  for (double jd = 2433282.5 + 17.7; jd < 2469807.5; jd += 1461.3) {  // 1950..2050
    const TAstroChart c = OwnChart(jd);
    for (const TGroup& g : groups) {
      for (const int obj : g.objects) {
        SCOPED_TRACE(std::string(g.name) + ", object " + std::to_string(obj) + ", jd " +
                     std::to_string(jd));
        EXPECT_LT(Diff(c.ObjLon[obj], Swe(jd, g.body(obj), SEFLG_SWIEPH).x[0]), g.lonTolerance);
      }
    }
  }
}

TEST(OwnTheory, HeliocentricChartsAndTheEarth) {
  for (const double jd : {2378496.5 + 40.1, 2451545.0, 2488069.5 - 77.7}) {
    SCOPED_TRACE(jd);
    const TAstroChart c = OwnChart(jd, obSun);
    const TSweCall earth = Swe(jd, SE_EARTH, SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_SPEED);
    EXPECT_LT(Diff(c.ObjLon[obEarth], earth.x[0]), kInnerTolerance);
    EXPECT_LT(std::fabs(Deg(c.ObjSpeed[obEarth]) - earth.x[3]), kPlanetSpeedTolerance);
    EXPECT_EQ(c.ObjLon[obSun], 0);
    EXPECT_EQ(c.ObjLat[obSun], 0);
    EXPECT_EQ(c.ObjSpeed[obSun], 0);  // the centre stands still
    for (int obj = obMercury; obj <= obPluto; ++obj) {
      const TSweCall ref = Swe(jd, PlanetBody(obj), SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_SPEED);
      const double tolerance = obj == obMars      ? kMarsTolerance
                               : obj >= obJupiter ? kOuterTolerance
                                                  : kInnerTolerance;
      EXPECT_LT(Diff(c.ObjLon[obj], ref.x[0]), tolerance) << obj;
      EXPECT_LT(std::fabs(Deg(c.ObjSpeed[obj]) - ref.x[3]), kPlanetSpeedTolerance) << obj;
    }
    // The work arrays hold the heliocentric coordinates; the centre's are cleared.
    EXPECT_EQ(HelioX[obSun], 0);
    EXPECT_NEAR(std::hypot(HelioX[obEarth], HelioY[obEarth]), 1.0, 0.02);
    EXPECT_NEAR(std::hypot(HelioX[obJupiter], HelioY[obJupiter]), 5.2, 0.3);
  }
}

TEST(OwnTheory, GeocentricWorkArraysAreCentredOnTheEarth) {
  const TAstroChart c = OwnChart(2451545.0);
  EXPECT_EQ(HelioX[obEarth], 0);
  EXPECT_EQ(HelioY[obEarth], 0);
  // The Sun lies opposite the Earth's heliocentric position, one astronomical unit away.
  EXPECT_NEAR(std::hypot(HelioX[obSun], HelioY[obSun]), 0.983, 0.01);
  EXPECT_NEAR(Norm360(std::atan2(HelioY[obSun], HelioX[obSun]) * kRadToDeg), c.ObjLon[obSun], 0.01);
}

TEST(OwnTheory, SiderealOffsetSwitchesAndTheGalacticCenter) {
  const double jd = 2451545.0;
  TAstroChart tropical = OwnChart(jd);
  TAstroChart sidereal;
  sidereal.JD = jd;
  sidereal.T = tropical.T;
  sidereal.AyanOffset = -23.85;
  sidereal.ObjOn.assign(kObjectCount, 0);
  for (const int i : {obMars, obCupido, obGalCenter, obLilith}) sidereal.ObjOn[i] = 1;
  sidereal.ObjLon[obVenus] = -1;  // off: left alone
  CalcOwnPositions(sidereal);
  CalcMoonAndNodes(sidereal);

  for (const int i : {obSun, obMars, obMoon, obNorthNode, obLilith}) {
    EXPECT_NEAR(Norm360(tropical.ObjLon[i] - sidereal.ObjLon[i]), 23.85, 1e-9) << i;
  }
  EXPECT_EQ(sidereal.ObjLon[obVenus], -1);
  EXPECT_EQ(HelioX[obVenus], 0);            // no coordinates left from the chart before
  EXPECT_EQ(sidereal.ObjLon[obCupido], 0);  // Uranian is not set
  EXPECT_EQ(sidereal.ObjLon[obGalCenter], GalacticCenter);
  EXPECT_EQ(tropical.ObjLon[obLilith], Swe(jd, SE_MEAN_APOG, SEFLG_MOSEPH).x[0]);
  EXPECT_NEAR(Deg(tropical.ObjSpeed[obMoon]), 12.5, 1e-12);
  EXPECT_NEAR(Deg(tropical.ObjSpeed[obNorthNode]), -0.053, 1e-12);
}

TEST(OwnTheory, MeanNodeAgainstTheSwissEphemeris) {
  for (const double jd : PlanetDates()) {
    TAstroChart c;
    c.T = (jd - kJD1900) / 36525;
    c.TrueNode = 0;
    CalcMoonAndNodes(c);
    EXPECT_LT(Diff(c.ObjLon[obNorthNode], Swe(jd, SE_MEAN_NODE, SEFLG_SWIEPH).x[0]), 0.01) << jd;
  }
}

TEST(OrbitElements, RowsOfTheObjects) {
  TOrbitElements row{};
  struct Case {
    int obj;
    int row;
  } const cases[] = {{0, 0}, {1, 0}, {3, 1}, {10, 8}, {11, 9}, {15, 13}, {33, 14}, {40, 21}};
  for (const Case& k : cases) {
    GetOrbitElements(row, k.obj);
    EXPECT_EQ(row, OrbitElements[k.row]) << k.obj;
  }
  GetOrbitElements(row, obJupiter);
  EXPECT_EQ(row[0], 225.4928);
  EXPECT_EQ(row[6], 5.2029);
  for (const int bad : {-1, 16, 17, 18, 41, 255}) {
    EXPECT_THROW(GetOrbitElements(row, bad), RangeError) << bad;
  }
}

TEST(OuterPerturbations, LayoutGivenValuesAndObjects) {
  // Jupiter's first block begins with the values the theory gives.
  const double given[] = {-0.001,  -0.0005, 0.0045, 0.0051,  581.7,  -9.7,
                          -0.0005, 2510.7,  -12.5,  -0.0026, 1313.7, -61.4};
  for (size_t i = 0; i < std::size(given); ++i) EXPECT_EQ(OuterPerturbationTable[i], given[i]) << i;

  // Block 1 goes to y, block 2 to x, Jupiter has no block 3: at T with only the polynomial
  // of block 1 known, y moves by it.
  double x = 1, y = 2, z = 3;
  OuterPerturbations(obJupiter, x, y, z, 0.0);
  EXPECT_EQ(z, 3);
  EXPECT_NE(x, 1);
  double expectedY = 2 - 0.001;
  for (int j = 0; j < 11; ++j) {
    const double* t = &OuterPerturbationTable[3 + 3 * j];
    expectedY += t[0] * std::cos(t[2] * kDegToRad);
  }
  EXPECT_NEAR(y, expectedY, 1e-15);

  for (int obj = obSaturn; obj <= obPluto; ++obj) {
    double a = 0, b = 0, c = 0;
    OuterPerturbations(obj, a, b, c, 1.0);
    EXPECT_NE(c, 0) << obj;
    EXPECT_LT(std::fabs(a) + std::fabs(b), 2.0) << obj;  // corrections, not positions
  }
  for (const int bad : {5, 11, 0}) {
    EXPECT_THROW(OuterPerturbations(bad, x, y, z, 0.0), RangeError) << bad;
  }
}

TEST(OwnTheory, ACentreBeyondTheWorkArraysIsRefused) {
  TAstroChart c;
  c.Centre = 41;
  c.ObjOn.assign(kObjectCount, 1);
  EXPECT_THROW(CalcOwnPositions(c), RangeError);
}

}  // namespace
}  // namespace kes
