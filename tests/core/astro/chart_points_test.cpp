// The points a chart derives from its angles: the Vertex and the East Point against the Swiss
// Ephemeris over the whole circle of sidereal times, and the Part of Fortune.
#include "core/astro/chart/chart_points.h"

#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/chart_calc.h"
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

// At 0 N 0 E at the equinox the Vertex stands exactly at 0 Aries, as libswe's does: it has
// that position and the house its cusps give it, which a body without a position has not.
TEST(ChartPoints, AVertexAtTheEquinoxHasItsPositionAndHouse) {
  const double jd = 2451545.25;
  double cusps[13], ascmc[10];
  ASSERT_GE(swe_houses(jd, 0, 0, 'P', cusps, ascmc), 0);
  ASSERT_EQ(ascmc[SE_VERTEX], 0);
  int house = 12;  // the one whose cusps hold 0 Aries
  for (int h = 1; h <= 11; ++h) {
    if (Norm360(0 - cusps[h]) < Norm360(cusps[h + 1] - cusps[h])) house = h;
  }
  auto chart = test::NewChart(jd, 0, 0);
  ASSERT_EQ(CalcChart(*chart), "");
  EXPECT_EQ(chart->ObjLon[obVertex], 0);
  EXPECT_FALSE(HasNoPosition(*chart, obVertex, chart->ObjLon[obVertex]));
  EXPECT_EQ(chart->ObjHouse[obVertex], house);
  EXPECT_EQ(chart->ObjSign[obVertex], 1);

  // A body left at 0 has none, and no house; nor has a chart with nothing cast.
  EXPECT_TRUE(HasNoPosition(*chart, obChiron, 0));
  auto empty = test::NewChart(jd, 0, 0);
  empty->ObjOn.assign(kObjectCount, 0);
  EXPECT_NE(CalcChart(*empty), "");
  EXPECT_TRUE(HasNoPosition(*empty, obVertex, empty->ObjLon[obVertex]));
}

TEST(ChartPoints, FortuneByDayAndByNight) {
  EXPECT_EQ(FortuneOf(0, 10, 100, false), 90);
  EXPECT_EQ(FortuneOf(0, 10, 100, true), 270);
  EXPECT_EQ(FortuneOf(350, 100, 10, false), 260);
}

}  // namespace
}  // namespace kes
