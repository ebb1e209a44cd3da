// _EclToHor against the Swiss Ephemeris' swe_azalt, and _WhatHouseIn against hand-made cusps.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "numeron.h"

namespace {

// Ours counts the azimuth from the east through the north, libswe's from the south through
// the west: ours = 270 - Swiss (mod 360).
double SwissAzimuthToOurs(double swiss) {
  const double a = std::fmod(270.0 - swiss, 360.0);
  return a < 0 ? a + 360 : a;
}

TEST(EclToHor, EqualsSwissAzaltWithoutRefraction) {
  struct Place {
    const char* name;
    double lat, lon;
  } const places[] = {{"Berlin", 52.52, 13.405},
                      {"Sydney", -33.87, 151.21},
                      {"Quito", -0.18, -78.47},
                      {"Tromsø", 69.65, 18.96},
                      {"near the south pole", -89.5, 0}};
  const double moments[] = {2451545.0, 2460400.3, 2415020.75, 2305447.5};
  for (const auto& p : places) {
    for (const double jd : moments) {
      for (double lon = 0; lon < 360; lon += 37.5) {
        for (const double lat : {-5.0, 0.0, 3.25}) {
          SCOPED_TRACE(std::string(p.name) + " " + std::to_string(jd) + " " + std::to_string(lon) +
                       " " + std::to_string(lat));
          double geo[3] = {p.lon, p.lat, 0};
          double in[3] = {lon, lat, 1}, out[3] = {};
          swe_azalt(jd, SE_ECL2HOR, geo, 0, 0, in, out);
          double ourLat = lat, ourLon = lon;
          EclToHor(jd, &ourLat, &ourLon, p.lat, p.lon);
          EXPECT_NEAR(ourLat, out[1], 1e-9);  // the true altitude
          if (std::fabs(out[1]) < 89.999) {
            EXPECT_NEAR(std::remainder(ourLon - SwissAzimuthToOurs(out[0]), 360), 0, 1e-9);
          }
        }
      }
    }
  }
}

TEST(EclToHor, APointOnTheMeridianAtTheZenith) {
  // The ecliptic point whose equator position is the meridian's right ascension and the
  // place's latitude as declination stands at the zenith.
  const double jd = 2451545.0, geoLat = 23.0, geoLon = 10.0;
  const double armc = swe_degnorm(swe_sidtime(jd) * 15 + geoLon);
  double nut[6] = {};
  char serr[AS_MAXCH];
  swe_calc(jd + swe_deltat(jd), SE_ECL_NUT, 0, nut, serr);
  double equ[3] = {armc, geoLat, 1}, ecl[3] = {};
  swe_cotrans(equ, ecl, nut[0]);
  double lat = ecl[1], lon = ecl[0];
  EclToHor(jd, &lat, &lon, geoLat, geoLon);
  EXPECT_NEAR(lat, 90, 1e-9);
}

TEST(EclToHor, BadInput) {
  double lat = 1, lon = 2;
  EclToHor(std::numeric_limits<double>::quiet_NaN(), &lat, &lon, 50, 10);
  EXPECT_TRUE(std::isnan(lat) && std::isnan(lon));
  lat = 1, lon = 2;
  EclToHor(1e12, &lat, &lon, 50, 10);
  EXPECT_TRUE(std::isnan(lat) && std::isnan(lon));
  lat = 1, lon = 2;
  EclToHor(2451545.0, nullptr, &lon, 50, 10);
  EclToHor(2451545.0, &lat, nullptr, 50, 10);
  EXPECT_EQ(lat, 1);
  EXPECT_EQ(lon, 2);
}

TEST(WhatHouseIn, CuspsHalfAnArcSecondAndTheWrapThroughZeroAries) {
  // Element 0 is not read; cusp 12 at 350 and cusp 1 at 10 degrees put 0 Aries in house 12.
  const double cusps[13] = {-999, 10, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 350};
  constexpr double kOneArcSecond = 1.0 / 3600;
  struct Case {
    const char* name;
    double lon;
    int expected;
  } const cases[] = {
      {"exactly on cusp 5", 130, 5},
      {"0.4 arc-second before cusp 5", 130 - 0.4 * kOneArcSecond, 5},
      {"0.6 arc-second before cusp 5", 130 - 0.6 * kOneArcSecond, 4},
      {"355 in house 12", 355, 12},
      {"5 in house 12", 5, 12},
      {"on cusp 1", 10, 1},
      {"just past cusp 12", 350.001, 12},
      {"339.9 in house 11", 339.9, 11},
      {"unreduced 370 is 10", 370, 1},
      {"negative -5 is 355", -5, 12},
      {"half an arc-second before 0 Aries", 360 - 0.5 * kOneArcSecond, 12},
  };
  for (const auto& c : cases) EXPECT_EQ(numWhatHouseIn(c.lon, cusps), c.expected) << c.name;

  // House 1 spanning 0 Aries.
  const double wrapped[13] = {0, 345, 15, 45, 75, 105, 135, 165, 195, 225, 255, 285, 315};
  EXPECT_EQ(numWhatHouseIn(359, wrapped), 1);
  EXPECT_EQ(numWhatHouseIn(14.9, wrapped), 1);
  EXPECT_EQ(numWhatHouseIn(15, wrapped), 2);
  EXPECT_EQ(numWhatHouseIn(344.9, wrapped), 12);

  EXPECT_EQ(numWhatHouseIn(100, nullptr), 0);
  EXPECT_EQ(numWhatHouseIn(std::numeric_limits<double>::quiet_NaN(), cusps), 0);
  EXPECT_EQ(numWhatHouseIn(std::numeric_limits<double>::infinity(), cusps), 0);
}

}  // namespace
