// The program's own Sun and Moon theories against the Swiss Ephemeris files and against the
// worked examples of Meeus' Astronomical Algorithms. The theories take their time argument
// as dynamical time, so every reference here is computed for the same number as TT.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/math/angle_math.h"
#include "core/astro/theory/nutation.h"
#include "core/astro/theory/sun_moon_position.h"
#include "core/astro/theory/vsop87.h"
#include "core/astro/time/date_time.h"
#include "tests/core/astro/swe_elongation.h"

namespace kes {
namespace {

using test::AngleDiff;
using test::SwePosition;

constexpr double kArcsec = 1.0 / 3600;

// Tolerances, measured over 1800..2200 against the Swiss Ephemeris (JPL DE431).
// VSOP87D with all its terms: 0.59" in longitude; the theory itself is good to 1".
constexpr double kEarthLonTolerance = 1 * kArcsec;
constexpr double kEarthLatTolerance = 0.1 * kArcsec;
constexpr double kEarthRadiusTolerance = 1.5e-7;  // AU, 12 km measured
// 31 rows of IAU 1980 against the library's IAU 2000B nutation (0.019") and its own mean
// obliquity (0.086" at the ends of the range).
constexpr double kNutationTolerance = 0.05 * kArcsec;
constexpr double kObliquityTolerance = 0.15 * kArcsec;
// The apparent Sun: the Earth's errors plus the fixed aberration constant (0.63" measured).
constexpr double kSunTolerance = 1 * kArcsec;
constexpr double kSunDistanceTolerance = 20;  // km
// Meeus' Moon keeps 60 + 60 of the many terms of ELP 2000: 14.9" in longitude, 4.7" in
// latitude, 7.7" in declination and 48 km in distance measured.
constexpr double kMoonLonTolerance = 18 * kArcsec;
constexpr double kMoonLatTolerance = 6 * kArcsec;
constexpr double kMoonDeclTolerance = 10 * kArcsec;
constexpr double kMoonDistanceTolerance = 60;  // km

// Julian days (TT) from 1800 to 2200, an odd step so that the samples wander over the
// Moon's and the Sun's arguments.
std::vector<double> Dates() {
  std::vector<double> dates;
  for (double jd = 2378496.5 + 0.31; jd < 2524593.5; jd += 61.37) dates.push_back(jd);
  return dates;
}

double RA0To360(double ra) {
  return Norm360(ra);
}

TEST(VSOP87Earth, TermsOfThePublishedSeriesScaledBy1e8) {
  struct TCase {
    const char* name;
    bool (TVSOP::*term)(int, int, TVSOPTerm&) const;
    std::vector<int> counts;
  };
  const TCase cases[] = {
      {"longitude", &TVSOP::LongitudeTerm, {559, 341, 142, 22, 11, 5, 0}},
      {"latitude", &TVSOP::LatitudeTerm, {184, 99, 49, 11, 5, 0, 0}},
      {"radius", &TVSOP::RadiusTerm, {526, 292, 139, 27, 10, 3, 0}},
  };
  const TVSOPEarth earth;
  for (const TCase& c : cases) {
    for (int q = 0; q < static_cast<int>(c.counts.size()); ++q) {
      SCOPED_TRACE(std::string(c.name) + " power " + std::to_string(q));
      TVSOPTerm t;
      const int n = c.counts[q];
      if (n > 0) {
        EXPECT_TRUE((earth.*c.term)(n - 1, q, t));
        EXPECT_NE(t.A, 0);
      }
      EXPECT_FALSE((earth.*c.term)(n, q, t));
      EXPECT_EQ(t.A, 0);
      EXPECT_EQ(t.B, 0);
      EXPECT_EQ(t.C, 0);
    }
  }
  // Meeus' appendix prints the amplitudes x 1e8 rounded: L0 175347046, R0 100013989.
  TVSOPTerm t;
  ASSERT_TRUE(earth.LongitudeTerm(0, 0, t));
  EXPECT_NEAR(t.A, 175347046, 0.5);
  EXPECT_EQ(t.C, 0);
  ASSERT_TRUE(earth.RadiusTerm(0, 0, t));
  EXPECT_NEAR(t.A, 100013989, 0.5);
  EXPECT_FALSE(earth.LongitudeTerm(-1, 0, t));
}

TEST(VSOP87Earth, MillenniaFromJ2000) {
  TVSOPEarth earth;
  earth.SetDate(36526.5);  // 1 January 2000 12h
  EXPECT_EQ(earth.Millennia(), 0);
  earth.SetDate(36526.5 + 365250);
  EXPECT_EQ(earth.Millennia(), 1);
}

TEST(VSOP87Earth, HeliocentricEarthAgainstTheSwissEphemeris) {
  for (const double jd : Dates()) {
    SCOPED_TRACE(jd);
    double lon = 0, lat = 0, radius = 0;
    EarthHelioLBR(lon, lat, radius, JDToDateTime(jd));
    // Geometric position referred to the mean ecliptic and equinox of the date.
    const auto ref = SwePosition(SE_EARTH, jd, SEFLG_HELCTR | SEFLG_TRUEPOS | SEFLG_NONUT);
    EXPECT_GE(lon, 0);
    EXPECT_LT(lon, 360);
    EXPECT_LT(std::fabs(AngleDiff(lon, ref.Lon)), kEarthLonTolerance);
    EXPECT_LT(std::fabs(lat - ref.Lat), kEarthLatTolerance);
    EXPECT_LT(std::fabs(radius * 149597870.7 - ref.DistanceKm),
              kEarthRadiusTolerance * 149597870.7);
  }
}

TEST(VSOP87Earth, AbridgedSeriesStayNearTheWholeSeries) {
  double worstLon = 0, worstLat = 0, worstRadius = 0;
  for (double jd = 2378496.5 + 0.13; jd < 2524593.5; jd += 3.17) {  // 1800..2200
    double lon = 0, lat = 0, radius = 0, lonA = 0, latA = 0, radiusA = 0;
    EarthHelioLBR(lon, lat, radius, JDToDateTime(jd));
    EarthHelioLBRAbridged(lonA, latA, radiusA, JDToDateTime(jd));
    worstLon = std::max(worstLon, std::fabs(AngleDiff(lonA, lon)));
    worstLat = std::max(worstLat, std::fabs(latA - lat));
    worstRadius = std::max(worstRadius, std::fabs(radiusA - radius));
  }
  // The terms left out reach 0.14", 0.028" and 4.2 km at most; some of them do count.
  EXPECT_LT(worstLon, 0.15 * kArcsec);
  EXPECT_LT(worstLat, 0.03 * kArcsec);
  EXPECT_LT(worstRadius * 149597870.7, 5);
  EXPECT_GT(worstLon, 0.01 * kArcsec);
}

TEST(VSOP87Earth, SeriesCosineAgreesWithTheLibrary) {
  const double pi = std::numbers::pi;
  const double cases[] = {0,       1e-9,        pi / 2, pi,        -pi,      2 * pi,
                          3.14159, -3 * pi / 4, 100.25, -2000.125, 84334.66, 123456.789,
                          -7.5e5,  999999.99,   1e-300, -0.5};
  for (const double x : cases) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(SeriesCos(x), std::cos(x), 1e-14);
  }
  EXPECT_TRUE(std::isnan(SeriesCos(std::nan(""))));
  EXPECT_TRUE(std::isnan(SeriesCos(INFINITY)));
}

TEST(Nutation, AgainstTheSwissEphemeris) {
  for (const double jd : Dates()) {
    SCOPED_TRACE(jd);
    double dPsi = 0, eps = 0;
    Nutation(dPsi, eps, JDToDateTime(jd));
    double x[6];
    char err[AS_MAXCH];
    ASSERT_GE(swe_calc(jd, SE_ECL_NUT, 0, x, err), 0) << err;
    EXPECT_LT(std::fabs(dPsi - x[2]), kNutationTolerance);
    EXPECT_LT(std::fabs(eps - x[0]), kObliquityTolerance);
  }
}

TEST(Nutation, MeeusWorkedExample) {
  // 1987 April 10, 0h TD: dPsi = -3.788", true obliquity 23 26' 36.850". The 32 rows left
  // out move dPsi by 0.003".
  double dPsi = 0, eps = 0;
  Nutation(dPsi, eps, JDToDateTime(2446895.5));
  EXPECT_NEAR(dPsi * 3600, -3.788, 0.005);
  EXPECT_NEAR(eps * 3600, (23 * 60 + 26) * 60 + 36.850, 0.005);
}

TEST(SunPosition, ApparentSunAgainstTheSwissEphemeris) {
  for (const double jd : Dates()) {
    SCOPED_TRACE(jd);
    TSunMoonPos sun;
    SunPosition(sun, JDToDateTime(jd));
    const auto ecl = SwePosition(SE_SUN, jd);
    const auto equ = SwePosition(SE_SUN, jd, SEFLG_EQUATORIAL);
    EXPECT_LT(std::fabs(AngleDiff(sun.Lon, ecl.Lon)), kSunTolerance);
    EXPECT_LT(std::fabs(sun.Lat - ecl.Lat), kSunTolerance);
    EXPECT_LT(std::fabs(sun.Distance - ecl.DistanceKm), kSunDistanceTolerance);
    EXPECT_GE(sun.RA, -90);
    EXPECT_LT(sun.RA, 270);
    EXPECT_LT(std::fabs(AngleDiff(RA0To360(sun.RA), equ.Lon)), kSunTolerance);
    EXPECT_LT(std::fabs(sun.Decl - equ.Lat), kSunTolerance);
  }
}

TEST(MoonPosition, ApparentMoonAgainstTheSwissEphemeris) {
  for (const double jd : Dates()) {
    SCOPED_TRACE(jd);
    const double value = JDToDateTime(jd);
    TSunMoonPos moon;
    MoonPosition(moon, value);
    const auto ecl = SwePosition(SE_MOON, jd);
    const auto equ = SwePosition(SE_MOON, jd, SEFLG_EQUATORIAL);
    EXPECT_LT(std::fabs(AngleDiff(moon.Lon, ecl.Lon)), kMoonLonTolerance);
    EXPECT_LT(std::fabs(moon.Lat - ecl.Lat), kMoonLatTolerance);
    EXPECT_LT(std::fabs(moon.Distance - ecl.DistanceKm), kMoonDistanceTolerance);
    EXPECT_GE(moon.RA, -90);
    EXPECT_LT(moon.RA, 270);
    // Right ascension moves up to 1/cos(decl) times the longitude error.
    EXPECT_LT(std::fabs(AngleDiff(RA0To360(moon.RA), equ.Lon)), kMoonLonTolerance / CosD(30));
    EXPECT_LT(std::fabs(moon.Decl - equ.Lat), kMoonDeclTolerance);
    EXPECT_EQ(MoonDistance(value), moon.Distance);
  }
}

TEST(MoonPosition, MeeusWorkedExample) {
  // 1992 April 12, 0h TD: apparent longitude 133.167265, latitude -3.229126, distance
  // 368409.7 km, right ascension 134.688470, declination 13.768368.
  TSunMoonPos moon;
  MoonPosition(moon, JDToDateTime(2448724.5));
  EXPECT_NEAR(moon.Lon, 133.167265, 1e-5);
  EXPECT_NEAR(moon.Lat, -3.229126, 1e-5);
  EXPECT_NEAR(moon.Distance, 368409.7, 0.1);
  EXPECT_NEAR(moon.RA, 134.688470, 1e-5);
  EXPECT_NEAR(moon.Decl, 13.768368, 1e-5);
}

TEST(MoonDistance, StaysBetweenPerigeeAndApogee) {
  double lo = 1e9, hi = 0;
  for (double jd = 2415020.5; jd < 2488069.5; jd += 0.73) {  // 1900..2100
    const double d = MoonDistance(JDToDateTime(jd));
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  // The extremes of these two centuries by the Swiss Ephemeris: about 356,400 km (1930) and
  // 406,700 km (2002).
  EXPECT_GT(lo, 356000);
  EXPECT_LT(lo, 357000);
  EXPECT_GT(hi, 406000);
  EXPECT_LT(hi, 407000);
}

TEST(MoonAge, RunsFromZeroAtNewMoonToAFullSynodicMonth) {
  // New moon of 11 January 2024, 11:57 UT: 11:58:05 TT (Swiss Ephemeris).
  const double newMoon = test::SweElongationTime(2460321.0, 0);
  const double hour = 1.0 / 24;
  EXPECT_NEAR(MoonAgeAt(newMoon + hour), hour, 0.015);  // true speed 0.8..1.25 of mean
  EXPECT_NEAR(MoonAgeAt(newMoon - hour), kSynodicMonth - hour, 0.015);
  EXPECT_LT(MoonAgeAt(newMoon + 60.0 / 86400), 0.002);  // the theory is within 25 s
  // Full moon: half the mean month, whatever the true month's length.
  const double fullMoon = test::SweElongationTime(newMoon + 14.8, 180);
  EXPECT_NEAR(MoonAgeAt(fullMoon), kSynodicMonth / 2, 0.001);
  EXPECT_EQ(MoonAgeAt(fullMoon), MoonAge(JDToDateTime(fullMoon)));
}

}  // namespace
}  // namespace kes
