// numeron's full chart (_CastChart) against the Swiss Ephemeris called directly and the
// library's own house routine, and the chart's summary line (_CIToStr).
#include <array>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "calc/short_string.h"
#include "numeron.h"
#include "tests/calc/chart_view.h"
#include "tests/calc/numeron_checks.h"

namespace {

using numeron::test::TChartView;

using numeron::test::Apart;
using numeron::test::kNaN;
using numeron::test::Text;

constexpr double kJD = 2451545.0 + 1234.567;  // 2003 May 20, 1:36 UT

struct TFull {
  std::array<uint8_t, numObjectCount> Ignore{};
  std::array<BodyResult, numObjectCount> Messages{};
  FullRequest Req{};

  explicit TFull(double jd, double lat = 52.52, double lon = 13.40) {
    Req.Info.JD = jd;
    Req.Info.GeoLat = lat;
    Req.Info.GeoLon = lon;
    Req.Info.EphFlags = numFlagsFiles;
    Req.Info.HouseSystem = numHouseKoch;
    Req.Settings.TrueNode = 1;
    for (auto& m : Messages) {
      m.Value = -99;
      numeron::WriteShortString(&m.Text, "untouched");
    }
  }

  TChartView Cast() {
    Req.Ignore = Ignore.data();
    Req.Messages = Messages.data();
    ChartData out;
    std::memset(&out, 0xAB, sizeof out);
    EXPECT_EQ(CastChart(&out, Req), &out);
    return numeron::test::View(out);
  }

  // The house routine on the request as the chart hands it over (the time of day from JD).
  HouseFrame Houses(double& vertex, double cusps[13]) const {
    ChartInfo ci = Req.Info;
    int32_t y, m, d;
    uint8_t h, mi, s;
    sweJulToDMYT(ci.JD, 1, &y, &m, &d, &h, &mi, &s);
    ci.Time = h + mi / 60.0 + s / 3600.0;
    return GetHouses(ci, &vertex, cusps);
  }
};

struct TSwiss {
  int32_t Ret = 0;
  double X[6] = {};
  std::string Message;
};

TSwiss Swiss(double jd, int32_t body, int32_t flags) {
  TSwiss s;
  char serr[AS_MAXCH] = "";
  s.Ret = swe_calc_ut(jd, body, flags, s.X, serr);
  s.Message = serr;
  return s;
}

// Objects of the Swiss Ephemeris bodies the chart computes.
struct TBody {
  int Object;
  int32_t Body;
};
const TBody kBodies[] = {
    {1, SE_SUN},        {2, SE_MOON},       {3, SE_MERCURY},    {4, SE_VENUS},      {5, SE_MARS},
    {6, SE_JUPITER},    {7, SE_SATURN},     {8, SE_URANUS},     {9, SE_NEPTUNE},    {10, SE_PLUTO},
    {88, SE_MEAN_NODE}, {16, SE_TRUE_NODE}, {89, SE_MEAN_APOG}, {90, SE_OSCU_APOG}, {0, SE_EARTH},
    {11, SE_CHIRON},    {91, SE_PHOLUS},    {12, SE_CERES},     {13, SE_PALLAS},    {14, SE_JUNO},
    {15, SE_VESTA},     {33, SE_CUPIDO},    {34, SE_HADES},     {35, SE_ZEUS},      {36, SE_KRONOS},
    {37, SE_APOLLON},   {38, SE_ADMETOS},   {39, SE_VULKANUS},  {40, SE_POSEIDON},
};

TEST(CastChart, BodiesAreTheSwissEphemerisPositions) {
  TFull f(kJD);
  const TChartView c = f.Cast();
  ASSERT_EQ(c.Cast, 1);
  for (const TBody& b : kBodies) {
    SCOPED_TRACE(b.Object);
    const TSwiss s = Swiss(kJD, b.Body, numFlagsFiles);
    EXPECT_EQ(c.Lon[b.Object], s.X[0]);
    EXPECT_EQ(c.Lat[b.Object], s.X[1]);
    EXPECT_EQ(c.Speed[b.Object], s.X[3]);  // degrees per day
    EXPECT_EQ(f.Messages[b.Object].Value, s.Ret);
    EXPECT_EQ(Text(f.Messages[b.Object].Text), s.Message);
  }
  // The Earth's record is its own, not that of the bodies without an object.
  EXPECT_EQ(f.Messages[0].Value, numFlagsFiles);
  EXPECT_EQ(Text(f.Messages[0].Text), "");
  EXPECT_NEAR(Apart(c.Lon[17], c.Lon[16] + 180), 0, 1e-9);
  // Slots the chart does not compute stay empty.
  for (int obj = 41; obj <= 87; ++obj) EXPECT_EQ(c.Lon[obj], 0.0) << obj;
  for (int obj = 92; obj < numObjectCount; ++obj) EXPECT_EQ(c.Lon[obj], 0.0) << obj;
}

TEST(CastChart, HousesAnglesAndPoints) {
  TFull f(kJD);
  f.Req.Settings.Fortune = 0;
  const TChartView c = f.Cast();
  double vertex, cusps[13];
  const HouseFrame frame = f.Houses(vertex, cusps);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(c.Cusps[i], cusps[i]) << i;
  EXPECT_EQ(c.Cusps[0], 0.0);
  EXPECT_EQ(c.Lon[19], vertex);
  EXPECT_EQ(c.Lon[21], double{frame.Asc});
  EXPECT_EQ(c.Lon[30], double{frame.MC});
  EXPECT_NEAR(Apart(c.Lon[27], frame.Asc + 180), 0, 1e-12);
  EXPECT_NEAR(Apart(c.Lon[24], frame.MC + 180), 0, 1e-12);
  EXPECT_EQ(c.Lon[23], cusps[3]);
  EXPECT_NEAR(Apart(c.Lon[18], frame.Asc + c.Lon[2] - c.Lon[1]), 0, 1e-9);
  double sc[13], ascmc[10];
  swe_houses_armc(frame.RAMC * 180 / M_PI, 52.52, frame.Obliquity * 180 / M_PI, 'K', sc, ascmc);
  EXPECT_NEAR(Apart(c.Lon[20], ascmc[SE_EQUASC]), 0, 1e-9);
  for (int obj = 0; obj < numObjectCount; ++obj) {
    EXPECT_EQ(c.House[obj], numWhatHouseIn(c.Lon[obj], cusps)) << obj;
  }
  for (int k = 0; k < 7; ++k) EXPECT_EQ(c.Spare[k], 0.0);

  f.Req.Settings.Fortune = -3;
  EXPECT_NEAR(Apart(f.Cast().Lon[18], frame.Asc - c.Lon[2] + c.Lon[1]), 0, 1e-9);
}

TEST(CastChart, MeanNodeWhenTheTrueNodeIsOff) {
  TFull f(kJD);
  f.Req.Settings.TrueNode = 0;
  const TChartView c = f.Cast();
  const TSwiss mean = Swiss(kJD, SE_MEAN_NODE, numFlagsFiles);
  EXPECT_EQ(c.Lon[16], mean.X[0]);
  EXPECT_EQ(c.Lon[88], mean.X[0]);
  EXPECT_NEAR(Apart(c.Lon[17], mean.X[0] + 180), 0, 1e-9);
}

TEST(CastChart, SkippedObjects) {
  TFull f(kJD);
  f.Ignore[1] = f.Ignore[2] = 1;  // never skipped
  f.Ignore[5] = f.Ignore[88] = f.Ignore[0] = 1;
  const TChartView c = f.Cast();
  EXPECT_EQ(f.Ignore[1], 0);
  EXPECT_EQ(f.Ignore[2], 0);
  EXPECT_EQ(c.Lon[1], Swiss(kJD, SE_SUN, numFlagsFiles).X[0]);
  for (const int obj : {5, 88, 0}) {
    EXPECT_EQ(c.Lon[obj], 0.0) << obj;
    EXPECT_EQ(Text(f.Messages[obj].Text), "ign") << obj;
  }
  // Without the north node there is no south node.
  f.Ignore[16] = 1;
  const TChartView noNode = f.Cast();
  EXPECT_EQ(noNode.Lon[17], 0.0);
  EXPECT_EQ(Text(f.Messages[16].Text), "ign");
  // Records of objects the chart never computes are left as they were.
  EXPECT_EQ(Text(f.Messages[50].Text), "untouched");
  EXPECT_EQ(f.Messages[50].Value, -99);
}

TEST(CastChart, SiderealChartShiftsWhatItComputedOnce) {
  TAyanamsaRec lahiri{};
  lahiri.Mode = 3;
  lahiri.JD = kJD - 100;  // the offset is taken at the sidereal record's own moment
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
  const double ayanamsa = swe_get_ayanamsa(lahiri.JD);

  TFull tropical(kJD), sidereal(kJD);
  sidereal.Req.Info.Ayanamsa = lahiri;
  const TChartView t = tropical.Cast();
  const TChartView s = sidereal.Cast();
  for (const TBody& b : kBodies) {
    if (b.Object == 0) continue;  // the Earth stands at 0 geocentric, shifted as any position
    EXPECT_NEAR(Apart(s.Lon[b.Object], t.Lon[b.Object] - ayanamsa), 0, 1e-9) << b.Object;
  }
  for (const int obj : {17, 18, 19, 20, 21, 30}) {
    EXPECT_NEAR(Apart(s.Lon[obj], t.Lon[obj] - ayanamsa), 0, 1e-9) << obj;
  }
  for (int i = 1; i <= 12; ++i) EXPECT_NEAR(Apart(s.Cusps[i], t.Cusps[i] - ayanamsa), 0, 1e-9);
  // Empty slots stay empty.
  for (int obj = 41; obj <= 87; ++obj) EXPECT_EQ(s.Lon[obj], 0.0) << obj;
  for (int obj = 92; obj < numObjectCount; ++obj) EXPECT_EQ(s.Lon[obj], 0.0) << obj;
}

// Fortune, the Vertex and the East Point of the tropical ecliptic chart (degrees), the points
// that other coordinates turn.
std::array<std::pair<int, double>, 3> TropicalPoints() {
  TFull f(kJD);
  const TChartView c = f.Cast();
  return {{{18, c.Lon[18]}, {19, c.Lon[19]}, {20, c.Lon[20]}}};
}

TEST(CastChart, EquatorialCoordinates) {
  TAyanamsaRec lahiri{};
  lahiri.Mode = 3;
  lahiri.JD = kJD;
  for (const bool sidereal : {false, true}) {
    SCOPED_TRACE(sidereal ? "sidereal" : "tropical");
    TFull f(kJD);
    f.Req.Info.CoordMode = numCoordEquatorial;
    if (sidereal) f.Req.Info.Ayanamsa = lahiri;
    const TChartView c = f.Cast();
    const TSwiss sun = Swiss(kJD, SE_SUN, numFlagsFiles | SEFLG_EQUATORIAL);
    EXPECT_EQ(c.Lon[1], sun.X[0]);
    EXPECT_EQ(c.Lat[1], sun.X[1]);
    // The tropical cusps turned by the mean obliquity of the date.
    double vertex, cusps[13];
    const HouseFrame frame = f.Houses(vertex, cusps);
    double nut[6];
    char serr[AS_MAXCH];
    swe_calc(kJD, SE_ECL_NUT, 0, nut, serr);
    for (int i = 1; i <= 12; ++i) {
      double ecl[3] = {cusps[i] - frame.AyanOffset, 0, 1}, equ[3];
      swe_cotrans(ecl, equ, -nut[1]);
      EXPECT_NEAR(Apart(c.Cusps[i], equ[0]), 0, 1e-9) << i;
      EXPECT_EQ(c.Lon[20 + i], c.Cusps[i]) << i;
      EXPECT_NEAR(c.Lat[20 + i], equ[1], 1e-9) << i;
    }
    // Fortune, the Vertex and the East Point: their tropical longitudes turned like the cusps.
    for (const auto& [obj, lon] : TropicalPoints()) {
      double ecl[3] = {lon, 0, 1}, equ[3];
      swe_cotrans(ecl, equ, -nut[1]);
      EXPECT_NEAR(Apart(c.Lon[obj], equ[0]), 0, 1e-9) << obj;
      EXPECT_NEAR(c.Lat[obj], equ[1], 1e-9) << obj;
    }
  }
}

TEST(CastChart, HorizonCoordinates) {
  TAyanamsaRec lahiri{};
  lahiri.Mode = 3;
  lahiri.JD = kJD;
  for (const bool sidereal : {false, true}) {
    SCOPED_TRACE(sidereal ? "sidereal" : "tropical");
    TFull f(kJD);
    f.Req.Info.CoordMode = numCoordHorizon;
    f.Req.Info.EphFlags = numFlagsFiles | SEFLG_EQUATORIAL;  // cleared for the horizon
    if (sidereal) f.Req.Info.Ayanamsa = lahiri;
    const TChartView c = f.Cast();
    for (const int32_t body : {SE_SUN, SE_MOON, SE_MARS}) {
      const TSwiss s = Swiss(kJD, body, numFlagsFiles);
      double geo[3] = {13.40, 52.52, 0}, in[3] = {s.X[0], s.X[1], 0}, hor[3];
      swe_azalt(kJD, SE_ECL2HOR, geo, 0, 0, in, hor);
      // Azimuth from the east through the north; the true altitude.
      EXPECT_NEAR(Apart(c.Lon[body + 1], 270 - hor[0]), 0, 1e-9) << body;
      EXPECT_NEAR(c.Lat[body + 1], hor[1], 1e-9) << body;
    }
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(c.Cusps[i], 30.0 * (i - 1)) << i;
    for (const auto& [obj, lon] : TropicalPoints()) {
      double geo[3] = {13.40, 52.52, 0}, in[3] = {lon, 0, 0}, hor[3];
      swe_azalt(kJD, SE_ECL2HOR, geo, 0, 0, in, hor);
      EXPECT_NEAR(Apart(c.Lon[obj], 270 - hor[0]), 0, 1e-9) << obj;
      EXPECT_NEAR(c.Lat[obj], hor[1], 1e-9) << obj;
    }
  }
}

TEST(CastChart, HeliocentricHarmonicAndPolarHouses) {
  TFull helio(kJD);
  helio.Req.Settings.Centre = 1;
  const TChartView h = helio.Cast();
  EXPECT_EQ(h.Lon[5], Swiss(kJD, SE_MARS, numFlagsFiles | SEFLG_HELCTR).X[0]);

  TFull plain(kJD), harmonic(kJD);
  harmonic.Req.Info.Harmonic = 5;
  const TChartView p = plain.Cast();
  const TChartView five = harmonic.Cast();
  for (const int obj : {1, 2, 9, 16, 19}) {
    EXPECT_NEAR(Apart(five.Lon[obj], 5 * p.Lon[obj]), 0, 1e-9) << obj;
  }
  EXPECT_NEAR(Apart(five.Cusps[1], 5 * p.Cusps[1]), 0, 1e-9);
  const double moved = 5 * p.Cusps[1] - p.Lon[21];
  for (int i = 2; i <= 12; ++i) EXPECT_NEAR(Apart(five.Cusps[i], p.Cusps[i] + moved), 0, 1e-9);

  // Koch has no cusps at 69 degrees north: Equal cusps, and the cusp objects' records say so.
  TFull polar(kJD, 69.65, 18.96);
  const TChartView c = polar.Cast();
  for (int i = 1; i <= 12; ++i) EXPECT_NEAR(Apart(c.Cusps[i], c.Cusps[1] + 30 * (i - 1)), 0, 1e-9);
  for (int obj = 21; obj <= 32; ++obj) {
    EXPECT_EQ(polar.Messages[obj].Value, numHousesPolarFallback);
    EXPECT_NE(Text(polar.Messages[obj].Text).find("Koch has no cusps beyond the polar circle"),
              std::string::npos);
  }
  EXPECT_EQ(Text(plain.Messages[21].Text), "untouched");
}

TEST(CastChart, RefusedRequests) {
  TFull f(kJD);
  f.Req.Ignore = f.Ignore.data();
  f.Req.Messages = nullptr;
  ChartData out;
  std::memset(&out, 0xAB, sizeof out);
  EXPECT_EQ(CastChart(&out, f.Req), &out);
  EXPECT_EQ(out.Cast, 0);
  EXPECT_EQ(numeron::test::View(out).Lon[1], 0.0);
  f.Req.Messages = f.Messages.data();
  f.Req.Ignore = nullptr;
  std::memset(&out, 0xAB, sizeof out);
  CastChart(&out, f.Req);
  EXPECT_EQ(out.Cast, 0);
  EXPECT_EQ(CastChart(nullptr, f.Req), nullptr);

  struct TCase {
    const char* Name;
    void (*Spoil)(FullRequest&);
    const char* Reason;
  } const cases[] = {
      {"latitude", [](FullRequest& r) { r.Info.GeoLat = -95; }, "latitude"},
      {"JD", [](FullRequest& r) { r.Info.JD = kNaN; }, "Julian day"},
      {"longitude", [](FullRequest& r) { r.Info.GeoLon = kNaN; }, "longitude"},
      {"sidereal mode", [](FullRequest& r) { r.Info.Ayanamsa.Mode = 99; }, "sidereal mode 99"},
      {"sidereal moment",
       [](FullRequest& r) {
         r.Info.Ayanamsa.Mode = 3;
         r.Info.Ayanamsa.JD = kNaN;
       },
       "sidereal offset"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFull bad(kJD);
    c.Spoil(bad.Req);
    const TChartView r = bad.Cast();
    EXPECT_EQ(r.Cast, 0);
    EXPECT_EQ(r.Lon[1], 0.0);
    for (const BodyResult& m : bad.Messages) {
      EXPECT_EQ(m.Value, -1);
      EXPECT_NE(Text(m.Text).find(c.Reason), std::string::npos) << Text(m.Text);
      EXPECT_EQ(Text(m.Text).rfind("CastChart(): ", 0), 0u);
    }
  }
}

// The summary line under a locale's month and weekday names.
class CIToStrTest : public ::testing::Test {
 protected:
  void TearDown() override { std::setlocale(LC_TIME, "C"); }

  static std::string Line(const ChartInfo& ci, size_t cap = 512) {
    char buf[512];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(CIToStr(buf, cap, ci), buf);
    return buf;
  }

  static ChartInfo Chart(const char* name, double time) {
    ChartInfo ci{};
    ci.Name = name;
    ci.Month = 1;
    ci.Day = 1;
    ci.Year = 2000;
    ci.Time = time;
    ci.GeoLat = 52.5;
    ci.GeoLon = -13.4;
    return ci;
  }
};

TEST_F(CIToStrTest, EnglishLine) {
  std::setlocale(LC_TIME, "C");
  EXPECT_EQ(Line(Chart("  Test  ", 12.5)),
            "Test, January 1, 2000 12:30 UT, Saturday, 52°30'00'', -13°24'00''");
  // Minutes without leading zeros, rounded with a carry.
  EXPECT_EQ(Line(Chart("Test", 12.0833)).substr(0, 29), "Test, January 1, 2000 12:5 UT");
  EXPECT_EQ(Line(Chart("Test", 9.9999)).substr(0, 29), "Test, January 1, 2000 10:0 UT");
  // A null name is empty; a month outside 1..12 is its number, without a weekday.
  ChartInfo ci = Chart(nullptr, 0);
  EXPECT_EQ(Line(ci).substr(0, 22), ", January 1, 2000 0:0 ");
  ci.Month = 13;
  EXPECT_EQ(Line(ci), ", 13 1, 2000 0:0 UT, , 52°30'00'', -13°24'00''");
}

TEST_F(CIToStrTest, RussianNames) {
  if (std::setlocale(LC_TIME, "ru_RU.UTF-8") == nullptr) GTEST_SKIP() << "no ru_RU.UTF-8 locale";
  EXPECT_EQ(Line(Chart("Карта", 6)),
            "Карта, января 1, 2000 6:0 UT, Суббота, 52°30'00'', -13°24'00''");
}

TEST_F(CIToStrTest, CutToTheBufferAtACharacter) {
  // "Ж" is two bytes: a cut after 5 bytes keeps two letters, never half of one.
  const std::string line = Line(Chart("ЖЖЖЖ", 12), 6);
  EXPECT_EQ(line, "ЖЖ");
  EXPECT_EQ(Line(Chart("abc", 12), 1), "");
  char untouched[4] = "xyz";
  EXPECT_EQ(CIToStr(untouched, 0, Chart("abc", 12)), untouched);
  EXPECT_EQ(std::string(untouched), "xyz");
  EXPECT_EQ(CIToStr(nullptr, 10, Chart("abc", 12)), nullptr);
  // A name without its terminating zero is read no further than 1024 bytes.
  std::string longName(3000, 'n');
  longName[1500] = '\0';  // the reader must stop long before
  char buf[4096];
  ChartInfo ci = Chart(longName.data(), 12);
  CIToStr(buf, sizeof buf, ci);
  EXPECT_EQ(std::string(buf).find(','), 1024u);
}

}  // namespace
