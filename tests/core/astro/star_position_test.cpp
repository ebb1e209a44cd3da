// Fixed stars of the shipped star database carried to dates of 1900..2100, against the Swiss
// Ephemeris' own star positions.
#include "core/astro/chart/star_position.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/math/angle_math.h"
#include "core/store/star_table.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

// Arc seconds. Linear proper motion and the precession series of the star routine against the
// Swiss Ephemeris' space motion and modern precession: measured at most 1.13" over 1900..2100
// for the stars brighter than magnitude 3 (alpha Centauri in 1900, the fastest of them).
constexpr double kStarTolerance = 1.5;
// Barnard's star moves 10" a year; its curved path departs from the linear motion by 6.2"
// within a century of J2000 (measured).
constexpr double kBarnardTolerance = 7;

// The same frame as the routine: mean equator, equinox and ecliptic of the date, geometric
// positions (no nutation, aberration or light deflection).
constexpr int32_t kMeanOfDate =
    SEFLG_SWIEPH | SEFLG_NONUT | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL;

TStars ShippedStars(double limit) {
  TStars stars;
  std::string err;
  ReadStars((test::BaseDir() / "SYS" / "stars.mdb").string(), stars, err, limit);
  EXPECT_EQ(err, "");
  return stars;
}

// Arc seconds between our ecliptic position and the Swiss Ephemeris'.
double Separation(const TStar& star, double jd) {
  // The library writes the star's full name back into the buffer.
  char name[2 * SE_MAX_STNAME + 1] = "";
  std::snprintf(name, sizeof name, ",%s", star.SysName.c_str());
  double x[6] = {};
  char serr[AS_MAXCH] = "";
  EXPECT_GE(swe_fixstar2_ut(name, jd, kMeanOfDate, x, serr), 0) << serr;
  const double dLon = std::remainder(star.EclLon - x[0], 360) * CosD(x[1]);
  return std::hypot(dLon, star.EclLat - x[1]) * 3600;
}

TEST(CalcStarPosition, BrightStarsAgreeWithTheSwissEphemerisOver1900To2100) {
  TStars stars = ShippedStars(3);
  ASSERT_GT(stars.size(), 100u);
  for (const int year : {1900, 1950, 2000, 2050, 2100}) {
    const double jd = swe_julday(year, 1, 1, 0, SE_GREG_CAL);
    // One epoch for every star of the date, as the graphic ephemeris steps.
    const TStarEpoch epoch = StarEpochOf(jd);
    for (TStar& star : stars) {
      SCOPED_TRACE(star.SysName + " in " + std::to_string(year));
      CalcStarPosition(star, epoch, 0, 0);
      EXPECT_LT(Separation(star, jd), kStarTolerance);
    }
  }
}

TEST(CalcStarPosition, FastestProperMotion) {
  for (TStar& star : ShippedStars(99)) {
    if (star.SysName != "V2500Oph") continue;
    for (const int year : {1900, 2100}) {
      const double jd = swe_julday(year, 1, 1, 0, SE_GREG_CAL);
      CalcStarPosition(star, jd, 0, 0);
      EXPECT_LT(Separation(star, jd), kBarnardTolerance) << year;
    }
    return;
  }
  FAIL() << "Barnard's star is missing from the star database";
}

TEST(CalcStarPosition, EveryCallStartsFromTheCataloguePosition) {
  TStars stars = ShippedStars(1);
  ASSERT_FALSE(stars.empty());
  TStar moved = stars[0];
  TStar fresh = stars[0];
  CalcStarPosition(moved, 2415020.5, 0, 0);
  CalcStarPosition(moved, 2488070.5, 0, 0);
  CalcStarPosition(fresh, 2488070.5, 0, 0);
  EXPECT_EQ(moved.RA, fresh.RA);
  EXPECT_EQ(moved.Decl, fresh.Decl);
  EXPECT_EQ(moved.EclLon, fresh.EclLon);
  EXPECT_EQ(moved.CatRA, stars[0].CatRA);
  EXPECT_EQ(moved.CatDecl, stars[0].CatDecl);
}

TEST(CalcStarPosition, AtJ2000WithoutProperMotionTheCataloguePositionStays) {
  TStar star;
  star.CatRA = 201.298;  // about Spica
  star.CatDecl = -11.161;
  CalcStarPosition(star, 2451545.0, 0, 0);
  EXPECT_NEAR(star.RA, 201.298, 1e-12);
  EXPECT_NEAR(star.Decl, -11.161, 1e-12);
  // The ecliptic of J2000: the IAU 2006 mean obliquity, 84381.406".
  double in[3] = {201.298, -11.161, 1}, out[3] = {};
  swe_cotrans(in, out, 84381.406 / 3600);
  EXPECT_NEAR(star.EclLon, out[0], 1e-7);
  EXPECT_NEAR(star.EclLat, out[1], 1e-7);
}

TEST(CalcStarPosition, AtThePoleTheAltitudeIsTheDeclination) {
  // At the north pole the horizon is the equator; the horizon routine works in the true
  // equator of the date, which differs from the mean one by the nutation (< 20").
  for (TStar& star : ShippedStars(1.5)) {
    SCOPED_TRACE(star.SysName);
    CalcStarPosition(star, 2460000.5, 90, 0);
    EXPECT_NEAR(star.Altitude, star.Decl, 0.01);
  }
}

TEST(Poly3, CoefficientsInOrder) {
  EXPECT_EQ(Poly3(1, 2, 3, 4, 0), 1);
  EXPECT_EQ(Poly3(1, 2, 3, 4, 2), 1 + 4 + 12 + 32);
  EXPECT_EQ(Poly3(0, 0, 0, 1, -3), -27);
}

}  // namespace
}  // namespace kes
