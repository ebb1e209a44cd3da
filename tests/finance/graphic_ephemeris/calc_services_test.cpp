// The calculation services the graphic ephemeris and the eclipse map rely on, reached through
// numeron's link interface: positions with the file flags, the ephemeris folder, the central
// line of a solar eclipse, the mean obliquity, the Julian day of a calendar date, and what a
// missing minor-planet file looks like.
#include <swephexp.h>

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/astro/ephemeris/ephemeris_files.h"
#include "core/astro/time/calendar.h"
#include "numeron.h"
#include "tests/support/test_paths.h"

namespace kes::test {
namespace {

const double kJ2000 = 2451545.0;

TEST(CalcServices, PositionsReportTheFlagsUsed) {
  double x[6];
  char serr[AS_MAXCH] = "";
  // Ephemeris time: the flags come back as asked, the message stays empty.
  EXPECT_EQ(swe_calc(kJ2000, SE_MARS, numFlagsFiles, x, serr), numFlagsFiles);
  EXPECT_STREQ(serr, "");
  // With further flags the answer is those flags, not 258: callers test for failure only.
  EXPECT_EQ(swe_calc(kJ2000, SE_MARS, numFlagsFiles | numFlagEquatorial, x, serr),
            numFlagsFiles | numFlagEquatorial);
  // Universal time: the same body a delta T later in ephemeris time.
  double ut[6];
  swe_calc_ut(kJ2000, SE_MARS, numFlagsFiles, ut, serr);
  const double deltaT = swe_deltat(kJ2000);
  double tt[6];
  swe_calc(kJ2000 + deltaT, SE_MARS, numFlagsFiles, tt, serr);
  EXPECT_NEAR(ut[0], tt[0], 1e-9);
  EXPECT_NEAR(deltaT * 86400, 63.8, 0.1);  // seconds, at J2000
}

TEST(CalcServices, EphemerisFolderIsSetThroughNumeron) {
  TShortString err;
  const std::string folder = EphemerisDir().string();
  SetEphePath(&err, folder.c_str());
  EXPECT_EQ(err.Text[0], 0);
  const std::string withSlash = folder.back() == '/' ? folder : folder + "/";
  EXPECT_EQ(LibraryEphemerisFolder(), withSlash);
  EXPECT_TRUE(EphemerisFileExists("sepl_18.se1"));
}

TEST(CalcServices, CentralLineOfASolarEclipse) {
  double geopos[10], attr[20];
  char serr[AS_MAXCH] = "";
  // Greatest eclipse of 8 April 2024, 18:17:20 UT: 25.3 N, 104.1 W (published).
  const double greatest = JulDayGregorian(8, 4, 2024, 18 + 17 / 60.0 + 20 / 3600.0);
  EXPECT_GT(swe_sol_eclipse_where(greatest, SEFLG_SWIEPH, geopos, attr, serr), 0) << serr;
  EXPECT_NEAR(geopos[0], -104.1, 0.1);
  EXPECT_NEAR(geopos[1], 25.3, 0.1);
  // A day later there is no eclipse: the answer is 0, yet the position is filled.
  const int ret = swe_sol_eclipse_where(greatest + 1, SEFLG_SWIEPH, geopos, attr, serr);
  EXPECT_EQ(ret, 0);
}

TEST(CalcServices, MeanObliquityInDegrees) {
  double x[6];
  char serr[AS_MAXCH] = "";
  ASSERT_GE(swe_calc(kJ2000, SE_ECL_NUT, 0, x, serr), 0) << serr;
  // 84381.406 arc seconds (IAU 2006) at J2000.
  EXPECT_NEAR(x[1], 84381.406 / 3600, 1e-6);
}

TEST(CalcServices, JulianDayOfAGregorianDate) {
  // The date axis takes 1 January of a year from this.
  EXPECT_DOUBLE_EQ(swe_julday(2024, 1, 1, 0, SE_GREG_CAL), 2460310.5);
  EXPECT_DOUBLE_EQ(JulDayGregorian(1, 1, 2024, 0), 2460310.5);
  EXPECT_DOUBLE_EQ(swe_julday(1000, 1, 1, 12, SE_GREG_CAL), JulDayGregorian(1, 1, 1000, 12));
}

TEST(CalcServices, MissingMinorPlanetFileIsAFailureNamingTheFile) {
  double x[6];
  char serr[AS_MAXCH] = "";
  const int ret = swe_calc_ut(kJ2000, 20000 + SE_AST_OFFSET, numFlagsFiles, x, serr);
  EXPECT_LT(ret, 0);
  EXPECT_NE(std::string(serr).find("se20000s.se1"), std::string::npos) << serr;
}

}  // namespace
}  // namespace kes::test
