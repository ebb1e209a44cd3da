#include "core/astro/math/sphere_math.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/math/angle_math.h"
#include "core/model/base/errors.h"

namespace kes {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double kSphereTight = 1e-12;
constexpr double kEps = 23.4392911 * kDegToRad;  // mean obliquity at J2000, radians
constexpr double kArcSecond = 1.0 / 3600;

double AngleDiff(double a, double b, double turn = 360) {
  const double d = std::fmod(std::fabs(a - b), turn);
  return std::min(d, turn - d);
}

TEST(ArcTan2Pos, CoversTheFullTurn) {
  EXPECT_NEAR(ArcTan2Pos(0, -1), 1.5 * pi, kSphereTight);
  EXPECT_NEAR(ArcTan2Pos(0, 1), 0.5 * pi, kSphereTight);
  EXPECT_NEAR(ArcTan2Pos(-1, 0), pi, kSphereTight);
  EXPECT_NEAR(ArcTan2Pos(1, 0), 0, kSphereTight);
  EXPECT_NEAR(ArcTan2Pos(-1, -1), 1.25 * pi, kSphereTight);
  EXPECT_NEAR(ArcTan2Pos(1, -1), 1.75 * pi, kSphereTight);
  EXPECT_NEAR(ArcTan2Pos(-1, 1), 0.75 * pi, kSphereTight);

  double angle = 0, r = 0;
  RectToPolar(angle, r, -1, 0);
  EXPECT_LT(angle, pi);
  EXPECT_NEAR(angle, pi, 1e-8);
  EXPECT_NEAR(r, 1, kSphereTight);
}

TEST(CoorXform, AgreesWithSwissEphemerisBothWays) {
  // swe_cotrans turns ecliptic into equatorial with a negative obliquity.
  for (double lon = 0; lon < 360; lon += 37.5) {
    for (double lat = -80; lat <= 80; lat += 40) {
      SCOPED_TRACE(testing::Message() << "lon " << lon << " lat " << lat);
      double in[3] = {lon, lat, 1}, out[3] = {};
      swe_cotrans(in, out, -kEps * kRadToDeg);
      double a = lon * kDegToRad, b = lat * kDegToRad;
      CoorXform(a, b, kEps);
      EXPECT_LT(AngleDiff(a * kRadToDeg, out[0]), 1e-9);
      EXPECT_NEAR(b * kRadToDeg, out[1], 1e-9);

      CoorXform(a, b, -kEps);  // and back
      EXPECT_LT(AngleDiff(a * kRadToDeg, lon), 1e-9);
      EXPECT_NEAR(b * kRadToDeg, lat, 1e-9);

      double eqLat = lat, eqLon = lon;
      EclToEqu(eqLat, eqLon, kEps * kRadToDeg);
      EXPECT_LT(AngleDiff(eqLon, out[0]), 1e-9);
      EXPECT_NEAR(eqLat, out[1], 1e-9);
      double negLat = lat, negLon = lon;
      EclToEqu(negLat, negLon, -kEps * kRadToDeg);  // the sign of eps does not matter
      EXPECT_EQ(negLon, eqLon);
      EXPECT_EQ(negLat, eqLat);
    }
  }
}

TEST(RotateLongitude, TurningByTheObliquityGivesTheRightAscension) {
  for (double lon = 5; lon < 360; lon += 50) {
    const double lat = 3 * kDegToRad;
    double a = lon * kDegToRad, b = lat;
    CoorXform(a, b, kEps);
    EXPECT_LT(AngleDiff(RotateLongitude(lat, lon * kDegToRad, kEps), a, 2 * pi), 1e-12) << lon;
  }
}

TEST(OrbitToEcliptic, MatchesTheClassicalRotationFormulas) {
  const double omega = 0.7, node = 1.9, incl = 0.3;
  for (double u0 = 0; u0 < 2 * pi; u0 += 0.9) {
    double X = std::cos(u0), Y = std::sin(u0), Z = 0;
    OrbitToEcliptic(X, Y, Z, omega, node, incl);
    const double u = u0 + omega;
    EXPECT_NEAR(X, std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(incl),
                1e-8);
    EXPECT_NEAR(Y, std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(incl),
                1e-8);
    EXPECT_NEAR(Z, std::sin(u) * std::sin(incl), 1e-8);
  }
}

TEST(HorizonCoords, ACelestialEquatorPointOnTheMeridianStandsDueSouth) {
  // A point of the equator at the local sidereal time culminates at altitude 90 - latitude,
  // due south: the program's azimuth convention puts south at 270.
  const double jd = 2451545.25, geoLon = 13.4, geoLat = 52.5;
  const double lst = Norm360(swe_sidtime(jd) * 15 + geoLon);
  double A = 0, B = lst;
  HorizonCoords(A, B, hiEquatorial, geoLat, geoLon, jd);
  EXPECT_NEAR(A, 90 - geoLat, 5 * kArcSecond);
  EXPECT_LT(AngleDiff(B, 270), 5 * kArcSecond);

  // The same point given in ecliptic coordinates lands on the same spot.
  double lon = lst * kDegToRad, lat = 0;
  CoorXform(lon, lat, -kEps);
  double A2 = lat * kRadToDeg, B2 = lon * kRadToDeg;
  EclToHorizon(A2, B2, geoLat, geoLon, jd);
  EXPECT_NEAR(A2, A, 60 * kArcSecond);  // swe uses the true obliquity of date
  EXPECT_LT(AngleDiff(B2, B), 120 * kArcSecond);
}

TEST(AngleToPixel, PutsAriesAtTheLeftAndCancerAtTheTop) {
  int32_t x = 0, y = 0;
  AngleToPixel(x, y, 0, 200, 90);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 100);
  AngleToPixel(x, y, 90, 200, 90);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 10);
  AngleToPixel(x, y, 180, 200, 90);
  EXPECT_EQ(x, 190);
  EXPECT_EQ(y, 100);
  EXPECT_THROW(AngleToPixel(x, y, 0, 200, 1e12), RangeError);
  EXPECT_THROW(AngleToPixel(x, y, 0, 200, std::nan("")), RangeError);
}

}  // namespace
}  // namespace kes
