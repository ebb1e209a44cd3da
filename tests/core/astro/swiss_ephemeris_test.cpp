// The gateway to the Swiss Ephemeris against the library called directly: the same answers,
// and every failure told with the library's own text.
#include "core/astro/libswe/swiss_ephemeris.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "tests/support/test_paths.h"

namespace kes {
namespace {

constexpr double kJ2000 = 2451545.0;

class SwissEphemeris : public ::testing::Test {
 protected:
  void SetUp() override { swe_set_ephe_path(test::EphemerisDir().string().data()); }
};

TEST_F(SwissEphemeris, PositionsAreTheLibrarysAndFailuresCarryItsText) {
  struct TCase {
    const char* Name;
    bool UT;
    double JD;
    int32_t Body, Flags;
  } const cases[] = {
      {"Moon, files, speed", true, kJ2000, SE_MOON, SEFLG_SWIEPH | SEFLG_SPEED},
      {"Mars, built-in, equatorial", true, 2460000.5, SE_MARS, SEFLG_MOSEPH | SEFLG_EQUATORIAL},
      {"nutation, ephemeris time", false, kJ2000, SE_ECL_NUT, 0},
      {"Chiron before its range", false, 0.0, SE_CHIRON, SEFLG_MOSEPH},
      {"a minor planet without its file", true, kJ2000, SE_AST_OFFSET + 20000, SEFLG_SWIEPH},
  };
  for (const TCase& c : cases) {
    double x[6] = {};
    char serr[AS_MAXCH] = "";
    const int32_t ret = c.UT ? swe_calc_ut(c.JD, c.Body, c.Flags, x, serr)
                             : swe_calc(c.JD, c.Body, c.Flags, x, serr);
    const swe::TPosition p =
        c.UT ? swe::CalcUT(c.JD, c.Body, c.Flags) : swe::Calc(c.JD, c.Body, c.Flags);
    EXPECT_EQ(p.Ret, ret) << c.Name;
    EXPECT_EQ(p.Ok(), ret >= 0) << c.Name;
    EXPECT_EQ(p.Text, serr) << c.Name;
    if (ret < 0) {
      EXPECT_FALSE(p.Text.empty()) << c.Name;
      continue;
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.X[i], x[i]) << c.Name << " " << i;
  }
}

TEST_F(SwissEphemeris, TimesAndCoordinatesAreTheLibrarys) {
  EXPECT_EQ(swe::DeltaT(kJ2000), swe_deltat(kJ2000));
  char serr[AS_MAXCH] = "";
  std::string text = "old";
  EXPECT_EQ(swe::DeltaT(kJ2000, SEFLG_MOSEPH | SEFLG_SPEED, &text),
            swe_deltat_ex(kJ2000, SEFLG_MOSEPH, serr));
  EXPECT_EQ(text, serr);

  double in[3] = {123.4, -5.6, 1}, out[3] = {};
  swe_cotrans(in, out, -23.44);
  const auto cotrans = swe::Cotrans({123.4, -5.6, 1}, -23.44);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cotrans[i], out[i]);

  double geopos[3] = {13.4, 52.5, 0}, point[3] = {200, 1.5, 0}, hor[3] = {};
  swe_azalt(kJ2000, SE_ECL2HOR, geopos, 0, 0, point, hor);
  const auto azalt = swe::AzAlt(kJ2000, swe::kEclipticToHorizon, {13.4, 52.5, 0}, {200, 1.5, 0});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(azalt[i], hor[i]);
}

TEST_F(SwissEphemeris, SearchesGiveTheLibrarysMomentOrItsFailure) {
  char serr[AS_MAXCH] = "";
  const swe::TMoment sun = swe::SolCrossUT(90, kJ2000, SEFLG_SWIEPH);
  EXPECT_TRUE(sun.Ok()) << sun.Text;
  EXPECT_EQ(sun.JD, swe_solcross_ut(90, kJ2000, SEFLG_SWIEPH, serr));
  const swe::TMoment moon = swe::MoonCrossUT(10, kJ2000, SEFLG_SWIEPH);
  EXPECT_TRUE(moon.Ok());
  EXPECT_EQ(moon.JD, swe_mooncross_ut(10, kJ2000, SEFLG_SWIEPH, serr));
  // Far outside every ephemeris the search fails, and says why.
  const swe::TMoment lost = swe::SolCrossUT(90, -1e7, SEFLG_SWIEPH);
  EXPECT_FALSE(lost.Ok());
  EXPECT_FALSE(lost.Text.empty());

  double geopos[3] = {13.4, 52.5, 30}, t = 0;
  ASSERT_EQ(swe_rise_trans(kJ2000, SE_SUN, nullptr, SEFLG_MOSEPH, SE_CALC_RISE, geopos, 1013.25, 15,
                           &t, serr),
            0);
  const swe::TMoment rise =
      swe::RiseTrans(kJ2000, swe::kSun, SEFLG_MOSEPH, swe::kRise, {13.4, 52.5, 30}, 1013.25, 15);
  EXPECT_EQ(rise.Ret, 0);
  EXPECT_EQ(rise.JD, t);
  // Midsummer at 80 degrees north: the Sun does not set.
  const swe::TMoment polar =
      swe::RiseTrans(2451716.5, swe::kSun, SEFLG_MOSEPH, swe::kSet, {0, 80, 0}, 1013.25, 15);
  EXPECT_EQ(polar.Ret, -2);
}

TEST_F(SwissEphemeris, HousesAndEclipsePlacesAreTheLibrarys) {
  double cusps[13] = {}, ascmc[10] = {};
  ASSERT_EQ(swe_houses_armc(200, 48.2, 23.44, 'P', cusps, ascmc), OK);
  const swe::THouses h = swe::HousesArmc(200, 48.2, 23.44, 'P');
  EXPECT_TRUE(h.Ok);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(h.Cusps[i], cusps[i]) << i;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(h.Angles[i], ascmc[i]) << i;
  // Beyond the polar circle Placidus has no cusps: the library says so.
  EXPECT_FALSE(swe::HousesArmc(200, 75, 23.44, 'P').Ok);

  // The total eclipse of 1999-08-11, at its greatest (11:03 UT) over Romania.
  char serr[AS_MAXCH] = "";
  double geo[10] = {}, attr[20] = {};
  const double greatest = 2451401.9604;
  const int32_t ret = swe_sol_eclipse_where(greatest, SEFLG_SWIEPH, geo, attr, serr);
  const swe::TEclipsePlace e = swe::SolEclipseWhere(greatest, SEFLG_SWIEPH);
  EXPECT_EQ(e.Ret, ret);
  EXPECT_TRUE(e.Ok());
  EXPECT_EQ(e.Place[0], geo[0]);
  EXPECT_EQ(e.Place[1], geo[1]);
  EXPECT_NEAR(e.Place[0], 24.3, 1.0);
  EXPECT_NEAR(e.Place[1], 45.1, 1.0);
}

}  // namespace
}  // namespace kes
