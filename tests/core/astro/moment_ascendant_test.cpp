// The Ascendant of a moment against the Swiss Ephemeris' houses, in its mean and in its
// apparent sidereal time.
#include "core/astro/chart/moment_ascendant.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/math/angle_math.h"

namespace kes {
namespace {

// Degrees. Against the Swiss Ephemeris' houses for the mean sidereal time and the mean
// obliquity of the date: the UT taken in whole seconds (up to 7.5" of sidereal time) and the
// linear obliquity (0.04" in 2000) differ, magnified near the polar circles.
constexpr double kMeanModelTolerance = 0.01;
// Against its houses proper, which use the apparent sidereal time and the true obliquity:
// nutation moves the Ascendant by up to 0.02 degrees.
constexpr double kApparentTolerance = 0.03;

// Up to 60 degrees: nearer the polar circles the Ascendant runs so fast that the sidereal time's
// few seconds of difference move it beyond these tolerances.
constexpr double kLatitudes[] = {0, 23.4, -33.9, 45, 51.5, -55, 60, -60};
constexpr double kLongitudes[] = {0, -74.0, 139.7};

double ArcDistance(double a, double b) {
  const double d = Norm360(a - b);
  return std::min(d, 360 - d);
}

double MeanObliquityOf(double jd) {
  double x[6] = {};
  char serr[AS_MAXCH] = "";
  swe_calc(jd + swe_deltat(jd), SE_ECL_NUT, 0, x, serr);
  return x[1];
}

TEST(AscendantAt, AgreesWithTheSwissEphemerisFrom1900To2100) {
  for (double jd = 2415020.5 + 0.137; jd < 2488070.5; jd += 1461.37) {
    const double eps = MeanObliquityOf(jd);
    const double meanSiderealHours = swe_sidtime0(jd, eps, 0);
    for (const double lat : kLatitudes) {
      for (const double lon : kLongitudes) {
        SCOPED_TRACE(testing::Message() << "jd " << jd << " lat " << lat << " lon " << lon);
        const double asc = AscendantAt(jd, lat, lon, 0);
        double cusps[13], ascmc[10];
        swe_houses_armc(Norm360(meanSiderealHours * 15 + lon), lat, eps, 'P', cusps, ascmc);
        EXPECT_LT(ArcDistance(asc, ascmc[SE_ASC]), kMeanModelTolerance);
        swe_houses(jd, lat, lon, 'P', cusps, ascmc);
        EXPECT_LT(ArcDistance(asc, ascmc[SE_ASC]), kApparentTolerance);
      }
    }
  }
}

TEST(AscendantAt, ExtraTurnsTheSiderealTime) {
  // extra cancels the sidereal time at longitude 0: the meridian stands at 0 Aries and, on
  // the equator, the Ascendant at 90.
  const double jd = 2451545.25;
  const double st = swe_sidtime0(jd, MeanObliquityOf(jd), 0) * 15;
  EXPECT_NEAR(AscendantAt(jd, 0, 0, -st), 90, 1e-3);
  EXPECT_NEAR(AscendantAt(jd, 0, 0, 90 - st), 180, 1e-3);
  EXPECT_DOUBLE_EQ(AscendantAt(jd, 40, 10, 15), AscendantAt(jd, 40, 25, 0));
}

TEST(AscendantAt, MomentThatIsNoNumberIsRefused) {
  EXPECT_ANY_THROW(AscendantAt(std::numeric_limits<double>::quiet_NaN(), 40, 10, 0));
}

TEST(SiderealAscendant, SubtractsTheOffsetOfTheMoment) {
  const double jd = 2460310.75;
  EXPECT_EQ(SiderealAscendant(nullptr, jd, 52, 13), AscendantAt(jd, 52, 13, 0));

  TAyanamsaRec lahiri{};
  lahiri.Mode = 3;
  lahiri.JD = 0;
  const double asc = SiderealAscendant(&lahiri, jd, 52, 13);
  EXPECT_EQ(double(lahiri.JD), jd) << "the record carries the moment it was used for";
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
  EXPECT_NEAR(ArcDistance(asc, AscendantAt(jd, 52, 13, 0) - swe_get_ayanamsa_ut(jd)), 0, 1e-6);

  TAyanamsaRec tropical{};
  EXPECT_EQ(SiderealAscendant(&tropical, jd, 52, 13), AscendantAt(jd, 52, 13, 0));
  TAyanamsaRec unknown{};
  unknown.Mode = 99;
  EXPECT_TRUE(std::isnan(SiderealAscendant(&unknown, jd, 52, 13)));
}

}  // namespace
}  // namespace kes
