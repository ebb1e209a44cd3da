// The astronomy of the satellite module against the Swiss Ephemeris and published values:
// precession and the ecliptic of the date, the planets' equatorial frames, the Moon of the
// file's lunar entries, and the moons' theories against the Swiss Ephemeris' moon files.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "calc/sat_frames.h"
#include "calc/sat_moon.h"
#include "calc/sat_tables.h"
#include "calc/sat_theories.h"
#include "calc/short_string.h"
#include "numeron.h"
#include "tests/calc/numeron_checks.h"
#include "tests/support/test_paths.h"

namespace {

using numeron::TMat3;
using numeron::operator*;
using numeron::TVec3;

using numeron::test::kDeg;

constexpr double kJulianDay1900 = 2415020.0;

double Centuries(double jd) {
  return (jd - kJulianDay1900) / 36525;
}

// Angle between two directions, degrees.
double Separation(const TVec3& a, const TVec3& b) {
  const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  const double na = std::hypot(a[0], a[1], a[2]), nb = std::hypot(b[0], b[1], b[2]);
  return std::acos(std::clamp(dot / (na * nb), -1.0, 1.0)) / kDeg;
}

TVec3 Direction(double lon_deg, double lat_deg) {
  return {std::cos(lat_deg * kDeg) * std::cos(lon_deg * kDeg),
          std::cos(lat_deg * kDeg) * std::sin(lon_deg * kDeg), std::sin(lat_deg * kDeg)};
}

// A body's geometric geocentric position from the Swiss Ephemeris, rectangular.
TVec3 SwissXyz(double jd, int body, int32_t frame_flags) {
  double x[6] = {};
  char serr[AS_MAXCH] = "";
  EXPECT_GE(swe_calc(jd, body, SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NONUT | SEFLG_XYZ | frame_flags,
                     x, serr),
            0)
      << serr;
  return {x[0], x[1], x[2]};
}

// Dates across the range the moons are checked over, 1900..2045, and beyond it.
const std::array<double, 6> kDates = {2378496.5, 2415020.5, 2433282.5,
                                      2451545.0, 2468715.5, 2524593.5};

TEST(SatelliteFrames, AtJ2000PrecessionIsNoneAndTheObliquityIsTheIauOne) {
  const TMat3& p = numeron::PrecessionMatrix(1.0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(p[i][j], i == j ? 1.0 : 0.0);
  EXPECT_NEAR(numeron::MeanObliquity(1.0) / kDeg, 23.439291, 1e-12);
}

// The ecliptic of the date from the ecliptic of J2000, against the Swiss Ephemeris' own
// precession: Jupiter's direction in both frames.
TEST(SatelliteFrames, EclipticOfTheDateFollowsTheSwissEphemeris) {
  for (double jd : kDates) {
    SCOPED_TRACE(jd);
    const TVec3 j2000 = SwissXyz(jd, SE_JUPITER, SEFLG_J2000);
    const TVec3 of_date = SwissXyz(jd, SE_JUPITER, 0);
    // IAU 1976 against the Swiss Ephemeris' newer model: 0.6" at 1800 and 2200.
    EXPECT_LT(Separation(numeron::EclipticOfDateMatrix(Centuries(jd)) * j2000, of_date) * 3600,
              1.0);
  }
}

// Each frame turns the Earth's equator into the planet's about their line of nodes (right
// ascension alpha + 90 degrees): the z axis goes to the planet's pole, and the x axis (the
// equinox) to the point of the planet's equator as far before the node as the equinox lies
// before it on the Earth's equator. Both checked in the ecliptic of J2000.
TEST(SatelliteFrames, PlanetFramesTiltTheEquatorAboutTheNodes) {
  const std::map<std::string, std::pair<double, double>> poles = {
      {"MAR", {317.681 - 0.108, 52.886 - 0.061}},
      {"JUP", {268.05 - 0.009, 64.49 + 0.003}},
      {"SAT", {40.66 - 0.036, 83.52 - 0.004}},
      {"URA", {257.43, -15.10}},
      {"NEP", {295.33, 40.65}},
      {"PLU", {311.63, 4.18}}};
  auto ecliptic = [](const TVec3& equatorial) {
    double in[3] = {std::atan2(equatorial[1], equatorial[0]) / kDeg,
                    std::asin(equatorial[2]) / kDeg, 1};
    double out[3];
    swe_cotrans(in, out, 23.4392911);
    return Direction(out[0], out[1]);
  };
  for (const auto& [code, pole] : poles) {
    SCOPED_TRACE(code);
    const TMat3* f = numeron::PlanetFrame(code);
    ASSERT_NE(f, nullptr);
    const double a = pole.first * kDeg, d = pole.second * kDeg;
    const TVec3 p = {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
    const TVec3 node = {-std::sin(a), std::cos(a), 0};
    const TVec3 across = {p[1] * node[2] - p[2] * node[1], p[2] * node[0] - p[0] * node[2],
                          p[0] * node[1] - p[1] * node[0]};  // pole x node, in the equator
    const double phi = -(a + M_PI / 2);
    const TVec3 origin = {std::cos(phi) * node[0] + std::sin(phi) * across[0],
                          std::cos(phi) * node[1] + std::sin(phi) * across[1],
                          std::cos(phi) * node[2] + std::sin(phi) * across[2]};
    EXPECT_LT(Separation(*f * TVec3{0, 0, 1}, ecliptic(p)) * 3600, 0.5);
    EXPECT_LT(Separation(*f * TVec3{1, 0, 0}, ecliptic(origin)) * 3600, 0.5);
  }
  EXPECT_EQ(numeron::PlanetFrame("EAR"), nullptr);
}

// The Moon of the file's lunar entries (a 16 + 11 term series) and the Moon that turns the
// barycentre into the Earth, against the Swiss Ephemeris.
TEST(SatelliteMoon, SeriesAndLowPrecisionMoonFollowTheSwissEphemeris) {
  double worst_lon = 0, worst_lat = 0, worst_low = 0, worst_dist = 0, worst_node = 0;
  for (double jd = 2415020.5; jd < 2468715.5; jd += 97.3) {
    double x[6] = {}, node[6] = {};
    char serr[AS_MAXCH] = "";
    ASSERT_GE(swe_calc(jd, SE_MOON, SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NONUT, x, serr), 0);
    ASSERT_GE(swe_calc(jd, SE_MEAN_NODE, SEFLG_SWIEPH | SEFLG_NONUT, node, serr), 0);
    const double T = Centuries(jd);
    const numeron::TSpherical series = numeron::CalcMoonSeries(T);
    const numeron::TSpherical low = numeron::LowPrecisionMoon(T);
    worst_lon = std::max(worst_lon, std::fabs(std::remainder(series.Lon / kDeg - x[0], 360.0)));
    worst_lat = std::max(worst_lat, std::fabs(series.Lat / kDeg - x[1]));
    worst_low = std::max(worst_low, std::fabs(std::remainder(low.Lon / kDeg - x[0], 360.0)));
    worst_dist = std::max(worst_dist, std::fabs(series.Dist / x[2] - 1));
    worst_node = std::max(worst_node,
                          std::fabs(std::remainder(numeron::MoonNode(T) / kDeg - node[0], 360.0)));
  }
  // 1900..2045: 0.07 and 0.03 degrees, 0.3% in distance; three terms of the low-precision
  // Moon 0.7 degrees; the node 0.002 degrees.
  EXPECT_LT(worst_lon, 0.1) << "series longitude";
  EXPECT_LT(worst_lat, 0.05) << "series latitude";
  EXPECT_LT(worst_low, 0.8) << "low-precision longitude";
  EXPECT_LT(worst_dist, 0.005) << "distance";
  EXPECT_LT(worst_node, 0.003) << "mean node";
}

// The longitudes of the moons against the Swiss Ephemeris' moon files (committed reference
// table, tools/make_moon_reference). Each theory has its own accuracy: Error is the largest
// angle between its direction and the reference's, measured every 7.3 days over 1900..2045
// with some margin. A longitude may be off by more than that angle where the moon stands high
// above or below the ecliptic (the Uranus moons often do): the allowance grows with the
// reference latitude.
struct TReference {
  const char* Moon;
  double JD;  // dynamical time, which the theories read
  double Lon, Lat;
};
const TReference kReference[] = {
#include "tests/calc/moon_reference.inc"
#include "tests/calc/numeron_checks.h"
};

struct TAccuracy {
  size_t Slot;   // index in the entry point's output
  double Error;  // degrees
};
const std::map<std::string, TAccuracy> kAccuracy = {
    // Mean motion 0.0007 deg/day short and no secular acceleration: 0 in 1900, 24 degrees
    // in 2023. The reference file fails after mid-2029.
    {"Phobos", {0, 30}},
    {"Deimos", {1, 2.5}},
    {"Io", {2, 0.2}},
    {"Europa", {3, 0.4}},
    {"Ganymede", {4, 0.7}},
    {"Callisto", {5, 0.4}},
    {"Enceladus", {9, 3}},
    // A long-period error of up to 8 degrees (the Mimas-Tethys libration is not in it).
    {"Tethys", {10, 9}},
    {"Rhea", {11, 0.25}},
    {"Dione", {12, 0.3}},
    {"Titan", {13, 0.2}},
    {"Iapetus", {15, 0.7}},
    // Mean motions off by 1e-4 to 7e-4 deg/day: the errors grow from 1900 on.
    {"Ariel", {17, 14}},
    {"Umbriel", {18, 6}},
    {"Titania", {19, 1.4}},
    {"Oberon", {20, 0.7}},
    {"Miranda", {21, 35}},
    {"Triton", {22, 4}},
};

// The largest longitude difference of a direction within `error` degrees of one at latitude
// `lat`.
double LongitudeAllowance(double error, double lat) {
  if (error >= 90 - std::fabs(lat)) return 180;
  return std::asin(std::sin(error * kDeg) / std::cos(lat * kDeg)) / kDeg;
}

TEST(SatelliteTheories, MoonsFollowTheSwissEphemerisWithinEachTheorysAccuracy) {
  const std::string file = (kes::test::BaseDir() / "SYS" / "BIN.000").string();
  std::map<std::string, int> rows;
  for (const TReference& r : kReference) {
    SCOPED_TRACE(std::string(r.Moon) + " at " + std::to_string(r.JD));
    const TAccuracy& accuracy = kAccuracy.at(r.Moon);
    TShortString err{};
    double out[numSatelliteCount] = {};
    CalcSatellites(&err, file.c_str(), r.JD, out);
    ASSERT_EQ(numeron::ReadShortString(err), "");
    EXPECT_LE(std::fabs(std::remainder(out[accuracy.Slot] - r.Lon, 360.0)),
              LongitudeAllowance(accuracy.Error, r.Lat));
    ++rows[r.Moon];
  }
  EXPECT_EQ(rows.size(), kAccuracy.size());
}

// Amalthea and Himalia have no moon files here: their rates and radii against the published
// sidereal periods (0.49817943 and 250.5662 days) and semi-major axes (181366 and 11461000
// km; 1 AU = 149597870.7 km).
TEST(SatelliteTheories, AmaltheaAndHimaliaMoveAtTheirPublishedRates) {
  struct TCase {
    size_t row;
    double period_days, axis_km;
  } const cases[] = {{6, 0.49817943, 181366}, {7, 250.5662, 11461000}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(numeron::SatelliteTable[c.row].Name);
    const numeron::TTheoryOutput th = numeron::MoonTheory(c.row, 1.0);
    EXPECT_NEAR(th.N, 2 * M_PI / c.period_days * 36525, 2 * M_PI / c.period_days * 36525 * 1e-5);
    EXPECT_NEAR(th.R * 149597870.7 / c.axis_km, 1.0, 0.005);
  }
}

}  // namespace
