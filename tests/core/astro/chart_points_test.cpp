// The points a chart derives from its angles: the Vertex and the East Point against the Swiss
// Ephemeris over the whole circle of sidereal times, and the Part of Fortune.
#include "core/astro/chart/chart_points.h"

#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/math/angle_math.h"
#include "tests/core/astro/chart_fixture.h"

namespace kes {
namespace {

using test::Distance;

// Degrees: the same spherical geometry, up to rounding.
constexpr double kTolerance = 1e-9;
constexpr double kObliquity = 23.4392911;  // degrees, J2000

TEST(ChartPoints, VertexWestOfTheMeridianAndEastPoint) {
  // Near the equator the eastern intersection of the prime vertical and the ecliptic is the
  // wrong one for up to half the sidereal times; the polar and southern rows check the sign
  // of the latitude.
  for (double lat : {0.5, 5.0, -5.0, 10.0, 20.0, -23.0, 45.0, -60.0, 70.0, 89.0}) {
    SCOPED_TRACE("latitude " + std::to_string(lat));
    for (double armc = 0.25; armc < 360; armc += 3.7) {
      SCOPED_TRACE("ARMC " + std::to_string(armc));
      double cusps[13], ascmc[10];
      swe_houses_armc(armc, lat, kObliquity, 'P', cusps, ascmc);
      const double R = armc * kDegToRad, eps = kObliquity * kDegToRad;
      EXPECT_LE(Distance(VertexOf(R, eps, lat), ascmc[SE_VERTEX]), kTolerance);
      EXPECT_LE(Distance(EastPointOf(R, eps), ascmc[SE_EQUASC]), kTolerance);
    }
  }
}

TEST(ChartPoints, FortuneByDayAndByNight) {
  EXPECT_EQ(FortuneOf(0, 10, 100, false), 90);
  EXPECT_EQ(FortuneOf(0, 10, 100, true), 270);
  EXPECT_EQ(FortuneOf(350, 100, 10, false), 260);
}

}  // namespace
}  // namespace kes
