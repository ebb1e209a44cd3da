// numeron's body and sidereal-offset entry points against the Swiss Ephemeris called
// directly. This program links only numeron: swe_* reach it through numeron's interface.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "calc/short_string.h"
#include "numeron.h"
#include "tests/calc/numeron_checks.h"
#include "tests/support/test_paths.h"

namespace {

using numeron::test::kJ2000;
using numeron::test::Text;

// Every output field is filled with this before a call, so a check can tell a field left untouched
// from one that was written.
constexpr double kSentinel = -12345.0;
// One arc-second in degrees: the tolerance allowed between a position read from the ephemeris
// files and the Moshier fallback.
constexpr double kArcSecond = 1.0 / 3600;

// Fields of the packed records are read by value (a reference would be misaligned).
// The published map of the program's object numbers onto Swiss Ephemeris bodies.
int32_t SweBodyOf(int body) {
  // Worked through the branches: 5 gives SE_SUN + 4 (Mars, as the tropical-mode test expects), and
  // 12..15 give Ceres to Vesta. Any other number, 17..69 as well as above 70, falls through to the
  // Moon, which is what the body-40 check in CalcPLon relies on.
  if (body == 0) return SE_EARTH;
  if (body <= 10) return SE_SUN + body - 1;
  if (body == 11) return SE_CHIRON;
  if (body <= 15) return SE_CERES + body - 12;
  if (body == 16) return SE_TRUE_NODE;
  if (body == 70) return SE_OSCU_APOG;
  return SE_MOON;
}

// Swiss mode of the program's sidereal modes 1..22.
int32_t SweModeOf(int mode) {
  // Mode 1 is the user-defined zodiac; 2..22 shift down by two, so mode 3 becomes Swiss mode 1,
  // the SE_SIDM_LAHIRI used by the CalcPLon test.
  return mode == 1 ? SE_SIDM_USER : mode - 2;
}

// The raw answer of one direct swe_calc_ut call: the returned flag word, the six coordinates (x[0]
// longitude, x[1] latitude, x[3] longitude speed) and the library's message.
struct Direct {
  int32_t ret = 0;
  double x[6] = {};
  std::string serr;
};

Direct SweCalcUt(double jd, int32_t ipl, int32_t flags) {
  Direct d;
  // Starts empty, so serr stays "" whenever the library writes no message.
  char serr[AS_MAXCH] = "";
  d.ret = swe_calc_ut(jd, ipl, flags, d.x, serr);
  d.serr = serr;
  return d;
}

double ReferenceReduce360(double x) {
  // fmod keeps the sign of x, so a negative remainder is lifted by 360: -10 gives 350, and 370
  // gives 10.
  double r = std::fmod(x, 360.0);
  return r < 0 ? r + 360.0 : r;
}

TPlanetRec Request(int body, double jd, int32_t flags) {
  TPlanetRec rec{};
  // Body is a byte, so a test can pass 255 but nothing larger.
  rec.Body = static_cast<uint8_t>(body);
  rec.JD = jd;
  rec.Lat = rec.Lon = rec.Speed = kSentinel;
  rec.Flags = flags;
  return rec;
}

class EphemerisFolder : public ::testing::Test {
 protected:
  // Restores the real folder after each test in this fixture, so later tests in the same process
  // still read the files.
  void TearDown() override {
    TShortString err;
    SetEphePath(&err, kes::test::EphemerisDir().c_str());
  }
};

TEST(CalcPlanet, EveryBodyAndFlagWordMatchesSwissEphemeris) {
  // 1500 (Julian calendar, standard data), 1900, J2000, 2100; files, Moshier, heliocentric,
  // equatorial and both together.
  const double dates[] = {2268923.5, 2415020.5, kJ2000, 2488069.5};
  // 258 is speed (256) with the Swiss files (2). Adding 2 selects Moshier, 8 heliocentric and 2048
  // equatorial, giving every combination the comment above names.
  const int32_t flagWords[] = {258, 260, 266, 268, 2306, 2308, 2314, 2316};
  for (const double jd : dates) {
    for (const int32_t flags : flagWords) {
      // Covers all 71 accepted numbers, including the 17..69 that SweBodyOf maps to the Moon.
      for (int body = 0; body <= 70; ++body) {
        SCOPED_TRACE("jd " + std::to_string(jd) + " flags " + std::to_string(flags) + " body " +
                     std::to_string(body));
        TShortString err;
        TPlanetRec rec = Request(body, jd, flags);
        // On success CalcPlanet hands back the message buffer it was given.
        ASSERT_EQ(CalcPlanet(&err, &rec, nullptr), &err);
        const Direct d = SweCalcUt(jd, SweBodyOf(body), flags);
        // Exact equality: the results must pass through unchanged, not be recomputed.
        EXPECT_EQ(double(rec.Lon), d.x[0]);
        EXPECT_EQ(double(rec.Lat), d.x[1]);
        EXPECT_EQ(double(rec.Speed), d.x[3]);
        // A returned flag word equal to the request means no message. Otherwise the library's own
        // text is expected, which may itself be empty.
        EXPECT_EQ(Text(err), d.ret == flags ? std::string() : d.serr);
      }
    }
  }
}

TEST(CalcPlanet, HeliocentricPlanetsSucceedWithEmptyMessage) {
  // The Swiss Ephemeris answers 266 with 1802: a changed flag word is not an error.
  for (int body = 3; body <= 10; ++body) {
    TShortString err;
    TPlanetRec rec = Request(body, kJ2000, 266);
    CalcPlanet(&err, &rec, nullptr);
    EXPECT_EQ(Text(err), "") << body;
  }
}

TEST(CalcPlanet, SiderealModesSubtractTheOffsetAndFillTheRecord) {
  for (int mode = 1; mode <= 22; ++mode) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    TAyanamsaRec ayan{};
    ayan.Mode = mode;
    // The sentinel proves that CalcPlanet stamps the record with the request's JD.
    ayan.JD = kSentinel;
    // T0 and AyanT0 only matter for mode 1, the user-defined zodiac.
    ayan.T0 = kJ2000;
    ayan.AyanT0 = 24.0;
    TShortString err;
    TPlanetRec rec = Request(1, kJ2000 + 1234.5, 258);
    CalcPlanet(&err, &rec, &ayan);

    const Direct tropical = SweCalcUt(rec.JD, SE_SUN, 258);
    // The sidereal mode must be set before swe_get_ayanamsa. The tropical reference uses flag word
    // 258 without the sidereal bit, so this order does not affect it.
    swe_set_sid_mode(SweModeOf(mode), ayan.T0, ayan.AyanT0);
    const double offset = swe_get_ayanamsa(rec.JD);
    EXPECT_EQ(Text(err), "");
    EXPECT_EQ(int32_t(ayan.Mode), mode);
    EXPECT_EQ(double(ayan.JD), double(rec.JD));
    EXPECT_EQ(double(ayan.Value), offset);
    // A tolerance rather than equality, since the subtraction and the 0..360 reduction may round
    // differently.
    EXPECT_NEAR(double(rec.Lon), ReferenceReduce360(tropical.x[0] - offset), 1e-9);
    EXPECT_GE(double(rec.Lon), 0.0);
    EXPECT_LT(double(rec.Lon), 360.0);
    EXPECT_EQ(double(rec.Lat), tropical.x[1]);
  }
}

TEST(CalcPlanet, TropicalModesLeaveTheOffsetRecordAlone) {
  // Modes below 1 are the tropical zodiac, as GetAyanVal takes them.
  for (const int32_t mode : {0, -1, -5}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    TAyanamsaRec ayan{};
    ayan.Mode = mode;
    ayan.JD = ayan.Value = kSentinel;
    TShortString err;
    TPlanetRec rec = Request(5, kJ2000, 258);
    CalcPlanet(&err, &rec, &ayan);
    EXPECT_EQ(double(rec.Lon), SweCalcUt(kJ2000, SE_MARS, 258).x[0]);
    EXPECT_EQ(double(ayan.JD), kSentinel);
    EXPECT_EQ(double(ayan.Value), kSentinel);
  }
}

TEST(CalcPlanet, EquatorialRequestKeepsTheRightAscension) {
  // Subtracting an ecliptic offset from a right ascension gives no meaningful value.
  TAyanamsaRec ayan{};
  ayan.Mode = 3;
  ayan.JD = ayan.Value = kSentinel;
  TShortString err;
  // Mode 3 is active, but the equatorial flag must keep the offset from being applied or recorded.
  TPlanetRec rec = Request(1, kJ2000, 258 + 2048);
  CalcPlanet(&err, &rec, &ayan);
  EXPECT_EQ(double(rec.Lon), SweCalcUt(kJ2000, SE_SUN, 258 + 2048).x[0]);
  EXPECT_EQ(double(ayan.JD), kSentinel);
  EXPECT_EQ(double(ayan.Value), kSentinel);
}

TEST(CalcPlanet, BadRequestsGiveAMessageAndTouchNothing) {
  struct Case {
    const char* name;
    int body;
    int32_t mode;
    const char* message;
  } const cases[] = {
      {"body 71", 71, 0, "outside 0..70"},
      {"body 255", 255, 0, "outside 0..70"},
      {"mode 23", 1, 23, "outside 0..22"},
      {"mode 258 (Swiss option bits)", 1, 258, "outside 0..22"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TAyanamsaRec ayan{};
    ayan.Mode = c.mode;
    ayan.JD = ayan.Value = kSentinel;
    TShortString err;
    TPlanetRec rec = Request(c.body, kJ2000, 258);
    CalcPlanet(&err, &rec, &ayan);
    EXPECT_NE(Text(err).find(c.message), std::string::npos) << Text(err);
    EXPECT_EQ(double(rec.Lon), kSentinel);
    EXPECT_EQ(double(rec.Lat), kSentinel);
    EXPECT_EQ(double(rec.Speed), kSentinel);
    EXPECT_EQ(double(ayan.Value), kSentinel);
  }
  TShortString err;
  // The result is dereferenced, so even a null record must still return the message buffer.
  EXPECT_NE(Text(*CalcPlanet(&err, nullptr, nullptr)), "");
  TPlanetRec rec = Request(1, kJ2000, 258);
  // Without a buffer to write to, the call returns null and leaves the record as it was.
  EXPECT_EQ(CalcPlanet(nullptr, &rec, nullptr), nullptr);
  EXPECT_EQ(double(rec.Lon), kSentinel);
}

TEST(CalcPLon, TropicalSiderealAndOutOfRange) {
  const double jd = kJ2000 + 100;
  const double tropical = SweCalcUt(jd, SE_JUPITER, 258).x[0];
  EXPECT_EQ(CalcPLon(jd, 6, nullptr), tropical);

  TAyanamsaRec tropicalMode{};
  // A zeroed record is mode 0, the tropical zodiac, so only the 0..360 reduction applies.
  EXPECT_EQ(CalcPLon(jd, 6, &tropicalMode), ReferenceReduce360(tropical));

  // The offset is taken at the record's own JD, not at jd.
  TAyanamsaRec lahiri{};
  lahiri.Mode = 3;
  lahiri.JD = kJ2000 - 5000;
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
  const double offset = swe_get_ayanamsa(lahiri.JD);
  EXPECT_NEAR(CalcPLon(jd, 6, &lahiri), ReferenceReduce360(tropical - offset), 1e-9);
  // Unlike CalcPlanet, CalcPLon leaves the record's JD as it was.
  EXPECT_EQ(double(lahiri.JD), kJ2000 - 5000);

  EXPECT_EQ(CalcPLon(jd, 40, nullptr), SweCalcUt(jd, SE_MOON, 258).x[0]);
  // Numbers outside 0..70 and modes above 22 are reported as NaN, since there is no message
  // buffer.
  EXPECT_TRUE(std::isnan(CalcPLon(jd, 71, nullptr)));
  TAyanamsaRec bad{};
  bad.Mode = 23;
  EXPECT_TRUE(std::isnan(CalcPLon(jd, 6, &bad)));
}

TEST(GetAyanVal, ModesBelowOneAreTropicalAndBadModesAreRefused) {
  for (const int32_t mode : {0, -1, -100}) {
    TAyanamsaRec ayan{};
    ayan.Mode = mode;
    ayan.JD = kJ2000;
    ayan.Value = kSentinel;
    // Modes 0 and below return 0 and leave Value unwritten.
    EXPECT_EQ(GetAyanVal(&ayan), 0.0);
    EXPECT_EQ(double(ayan.Value), kSentinel);
  }
  TAyanamsaRec bad{};
  bad.Mode = 23;
  bad.Value = kSentinel;
  EXPECT_TRUE(std::isnan(GetAyanVal(&bad)));
  EXPECT_EQ(double(bad.Value), kSentinel);
  EXPECT_TRUE(std::isnan(GetAyanVal(nullptr)));
}

TEST(GetAyanVal, UserDefinedModeStartsFromItsEpochValue) {
  TAyanamsaRec ayan{};
  ayan.Mode = 1;
  ayan.T0 = kJ2000;
  ayan.AyanT0 = 24.0;
  ayan.JD = kJ2000;
  // At its own epoch the user-defined zodiac returns the epoch value it was given.
  EXPECT_NEAR(GetAyanVal(&ayan), 24.0, 1e-6);
  // Value is written with the same number the call returns.
  EXPECT_EQ(double(ayan.Value), GetAyanVal(&ayan));
}

TEST_F(EphemerisFolder, MissingFilesGiveTheFallbackNoticeAndAUsablePosition) {
  TShortString err;
  TPlanetRec withFiles = Request(1, kJ2000, 258);
  CalcPlanet(&err, &withFiles, nullptr);
  // This first call, made with the files, must produce no notice. The later Moshier call then has
  // a clean position to be compared with.
  ASSERT_EQ(Text(err), "");

  const auto empty = std::filesystem::path(::testing::TempDir()) / "no-ephemeris";
  // The folder exists but is empty, so SetEphePath accepts it and the failure only appears when a
  // body is computed.
  std::filesystem::create_directories(empty);
  ASSERT_EQ(Text(*SetEphePath(&err, empty.c_str())), "");
  TPlanetRec fallback = Request(1, kJ2000, 258);
  CalcPlanet(&err, &fallback, nullptr);
  EXPECT_NE(Text(err).find("Moshier"), std::string::npos) << Text(err);
  EXPECT_NEAR(double(fallback.Lon), double(withFiles.Lon), kArcSecond);
}

TEST_F(EphemerisFolder, SetAndGetTheFolder) {
  TShortString err, buf;
  ASSERT_EQ(Text(*SetEphePath(&err, kes::test::EphemerisDir().c_str())), "");
  const std::string folder = kes::test::EphemerisDir().string() + "/";
  // The folder is reported back with a trailing slash.
  EXPECT_EQ(Text(*get_ephe_path(&buf)), folder);

  // The Swiss Ephemeris ignores paths beyond 242 bytes silently and reads ':' and ';' as list
  // separators.
  EXPECT_NE(Text(*SetEphePath(&err, std::string(243, 'x').c_str())), "");
  EXPECT_NE(Text(*SetEphePath(&err, "/tmp/a:b")), "");
  EXPECT_NE(Text(*SetEphePath(&err, "/tmp/a;b")), "");
  // A refused path leaves the earlier folder in place.
  EXPECT_EQ(Text(*get_ephe_path(&buf)), folder);

  // The longest folder the library takes is tested with the star catalogue's folder list.
  const std::string longFolder = "/" + std::string(199, 'y');
  // 200 bytes in all: a single "/" followed by 199 characters.
  EXPECT_EQ(Text(*SetEphePath(&err, longFolder.c_str())), "");
  EXPECT_EQ(Text(*get_ephe_path(&buf)), longFolder + "/");
}

TEST(ShortString, TextsAreCutAt255Characters) {
  TShortString s;
  numeron::WriteShortString(&s, std::string(300, 'm'));
  // Text[0] holds the length, so 300 characters are cut down to 255, and an empty text gives a
  // length of 0.
  EXPECT_EQ(s.Text[0], 255);
  EXPECT_EQ(Text(s), std::string(255, 'm'));
  numeron::WriteShortString(&s, "");
  EXPECT_EQ(s.Text[0], 0);
}

}  // namespace
