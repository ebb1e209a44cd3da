// The satellites entry point with the shipped satellite file and with damaged ones; the body
// registry, the look-up by code or name, and the calculator behind it.
#include <sys/stat.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "calc/ephem_file.h"
#include "calc/sat_objects.h"
#include "calc/short_string.h"
#include "numeron.h"
#include "tests/calc/numeron_checks.h"
#include "tests/calc/satellite_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using kes::test::ElementsFile;
using kes::test::TBytes;
using kes::test::TTempDir;

using numeron::test::kJ2000;

constexpr double kUntouched = -7.5;

std::string ShippedFile() {
  return (kes::test::BaseDir() / "SYS" / "BIN.000").string();
}

std::vector<uint8_t> ShippedBytes() {
  std::ifstream in(ShippedFile(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TResult {
  std::string Message;
  std::array<double, numSatelliteCount> Lon;
};

TResult Satellites(const char* file, double jd) {
  TResult r;
  r.Lon.fill(kUntouched);
  TShortString err{};
  err.Text[0] = 9;  // a stale length that a call must overwrite
  EXPECT_EQ(CalcSatellites(&err, file, jd, r.Lon.data()), &err);
  r.Message = std::string(numeron::ReadShortString(err));
  return r;
}

bool Untouched(const TResult& r) {
  for (double lon : r.Lon)
    if (lon != kUntouched) return false;
  return true;
}

// Bytes 0..1687: header, six directory entries of kind 'o' for Mars..Pluto, six headers.
TEST(SatelliteFile, TheShippedFileHoldsSixElementEntries) {
  const std::vector<uint8_t> bytes = ShippedBytes();
  ASSERT_EQ(bytes.size(), 1688u);
  EXPECT_EQ(bytes[30] | bytes[31] << 8, 6);
  const char* names[] = {"Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
  for (size_t i = 0; i < 6; ++i) {
    const uint8_t* dir = bytes.data() + 32 + 32 * i;
    EXPECT_EQ(dir[0] | dir[1] << 8, 'o');
    EXPECT_STREQ(reinterpret_cast<const char*>(dir + 2), names[i]);
    EXPECT_EQ(dir[28] | dir[29] << 8 | dir[30] << 16 | dir[31] << 24, int(224 + 244 * i));
  }
}

// Its planets, read back, against the Swiss Ephemeris: heliocentric, ecliptic of J2000.
TEST(SatelliteFile, TheShippedPlanetsFollowTheSwissEphemeris) {
  std::vector<numeron::ephbuf> entries;
  ASSERT_EQ(numeron::ReadEphemFile(ShippedFile().c_str(), entries), "");
  ASSERT_EQ(entries.size(), 6u);
  const int bodies[] = {SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(bodies[i]);
    double worst = 0;
    for (double jd = 2415020.5; jd <= 2468715.5; jd += 211.7) {
      numeron::TVec3 p{};
      ASSERT_TRUE(numeron::CalcEphemBody(entries[i], (jd - 2415020.0) / 36525, p, nullptr));
      double x[6];
      char serr[AS_MAXCH];
      ASSERT_GE(
          swe_calc(jd, bodies[i], SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_J2000 | SEFLG_NONUT, x, serr),
          0)
          << serr;
      worst = std::max(
          worst, std::fabs(std::remainder(std::atan2(p[1], p[0]) * 180 / M_PI - x[0], 360.0)));
    }
    // Mean elements fitted over 1800..2050: within 0.22 degrees (Neptune).
    EXPECT_LT(worst, 0.25);
  }
}

TEST(CalcSatellites, GivesTheMoonsOfOneMomentTheSameEachTime) {
  const TResult first = Satellites(ShippedFile().c_str(), kJ2000);
  ASSERT_EQ(first.Message, "");
  for (size_t k = 0; k < numSatelliteCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_GE(first.Lon[k], 0.0);
    EXPECT_LT(first.Lon[k], 360.0);
  }
  // Mimas, Hyperion, Phoebe, Nereid and Charon have no theory.
  for (size_t k : {8, 14, 16, 23, 24}) EXPECT_EQ(first.Lon[k], 0.0) << k;
  EXPECT_EQ(Satellites(ShippedFile().c_str(), kJ2000).Lon, first.Lon);
  // Io moves about 8.5 degrees an hour.
  const TResult later = Satellites(ShippedFile().c_str(), kJ2000 + 1.0 / 24);
  EXPECT_NEAR(std::remainder(later.Lon[2] - first.Lon[2], 360.0), 8.5, 1.0);
}

TEST(CalcSatellites, AMissingFileIsNamedAndNothingIsWritten) {
  TTempDir dir;
  const std::string missing = (dir.Path() / "SYS" / "BIN.000").string();
  const TResult r = Satellites(missing.c_str(), kJ2000);
  EXPECT_EQ(r.Message, "Corvex:CalcSatellites\rFile '" + missing + "' not found");
  EXPECT_TRUE(Untouched(r));
  const TResult null_name = Satellites(nullptr, kJ2000);
  EXPECT_EQ(null_name.Message, "Corvex:CalcSatellites\rFile '' not found");
  EXPECT_TRUE(Untouched(null_name));
}

TEST(CalcSatellites, NullBuffersAreRefused) {
  double out[numSatelliteCount] = {};
  EXPECT_EQ(CalcSatellites(nullptr, ShippedFile().c_str(), kJ2000, out), nullptr);
  TShortString err{};
  CalcSatellites(&err, ShippedFile().c_str(), kJ2000, nullptr);
  EXPECT_NE(numeron::ReadShortString(err), "");
}

TEST(CalcSatellites, ALongNameIsCutTo255Characters) {
  const std::string name = "/nonexistent/" + std::string(400, 'x');
  const TResult r = Satellites(name.c_str(), kJ2000);
  EXPECT_EQ(r.Message.size(), 255u);
  EXPECT_EQ(r.Message.rfind("Corvex:CalcSatellites\rFile '/nonexistent/xxx", 0), 0u);
}

// Every damaged file gives the load message; the process goes on and nothing is written.
TEST(CalcSatellites, DamagedFilesGiveTheLoadMessage) {
  const std::vector<uint8_t> shipped = ShippedBytes();
  ASSERT_EQ(shipped.size(), 1688u);
  struct TCase {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  auto cut = [&shipped](size_t n) {
    return std::vector<uint8_t>(shipped.begin(), shipped.begin() + std::ptrdiff_t(n));
  };
  auto patched = [&shipped](size_t at, std::vector<uint8_t> with) {
    std::vector<uint8_t> b = shipped;
    std::copy(with.begin(), with.end(), b.begin() + std::ptrdiff_t(at));
    return b;
  };
  const std::vector<TCase> cases = {
      {"empty", {}},
      {"cut inside the header", cut(31)},
      {"cut inside the directory", cut(100)},
      {"cut after the directory", cut(224)},
      {"cut inside the fourth entry", cut(1000)},
      {"last byte missing", cut(1687)},
      {"no directory entries", patched(30, {0, 0})},
      {"seventeen entries", patched(30, {17, 0})},
      {"unknown kind", patched(32, {'x', 0})},
      {"header offset outside", patched(60, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"step of 0", patched(224 + 8, {0, 0, 0, 0, 0, 0, 0, 0})},
      {"count of 0", patched(224 + 24, {0, 0, 0, 0})},
      {"name without its end", patched(34, std::vector<uint8_t>(26, 'M'))},
      {"unknown planet", patched(34, {'V', 'u', 'l', 'c', 'a', 'n', 0})},
  };
  TTempDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.Write("BIN.000", c.bytes);
    const TResult r = Satellites(file.c_str(), kJ2000);
    EXPECT_EQ(r.Message, "Unable to load file <" + file + ">");
    EXPECT_TRUE(Untouched(r));
  }
  const TResult folder = Satellites(dir.Path().c_str(), kJ2000);
  EXPECT_EQ(folder.Message, "Unable to load file <" + dir.Path().string() + ">");
  const std::string fifo = (dir.Path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(Satellites(fifo.c_str(), kJ2000).Message, "Unable to load file <" + fifo + ">");
}

TEST(CalcSatellites, AFileWithoutAPlanetNamesIt) {
  TTempDir dir;
  const std::string file =
      dir.Write("BIN.000", ElementsFile({"Mars", "Saturn", "Uranus", "Neptune", "Pluto"}).Get());
  const TResult r = Satellites(file.c_str(), kJ2000);
  EXPECT_EQ(r.Message, "Information for JUP not found.");
  EXPECT_TRUE(Untouched(r));
}

// A failed load used to leave the bodies read before the failing entry registered, to be met
// first (by a closed file) on the next call, and to fill the registry's 64 slots.
TEST(CalcSatellites, FailedLoadsLeaveNothingBehind) {
  const TResult good = Satellites(ShippedFile().c_str(), kJ2000);
  ASSERT_EQ(good.Message, "");
  TTempDir dir;
  TBytes bad = ElementsFile({"Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"});
  bad.U16(32 + 32 * 5, 'x');  // the sixth entry fails after five were read
  const std::string file = dir.Write("BIN.000", bad.Get());
  for (int k = 0; k < 100; ++k) {
    ASSERT_EQ(Satellites(file.c_str(), kJ2000).Message, "Unable to load file <" + file + ">");
  }
  EXPECT_EQ(Satellites(ShippedFile().c_str(), kJ2000).Lon, good.Lon);
}

TEST(CalcSatellites, UnusableJulianDaysGiveZeros) {
  for (double jd : {std::numeric_limits<double>::quiet_NaN(), 1e10, -1e10,
                    std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(jd);
    const TResult r = Satellites(ShippedFile().c_str(), jd);
    EXPECT_EQ(r.Message, "");
    for (double lon : r.Lon) EXPECT_EQ(lon, 0.0);
  }
  // Far but usable days stay within one turn.
  for (double lon : Satellites(ShippedFile().c_str(), 9e8).Lon) {
    EXPECT_GE(lon, 0.0);
    EXPECT_LT(lon, 360.0);
  }
}

TEST(CalcSatellites, CallsFromSeveralThreadsAgree) {
  std::vector<double> days;
  std::vector<TResult> expected;
  for (int k = 0; k < 8; ++k) {
    days.push_back(2440000.5 + 1000.3 * k);
    expected.push_back(Satellites(ShippedFile().c_str(), days.back()));
  }
  std::vector<std::vector<TResult>> got(4);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < got.size(); ++t) {
    threads.emplace_back([&days, &got, t] {
      for (int round = 0; round < 10; ++round)
        for (double jd : days) got[t].push_back(Satellites(ShippedFile().c_str(), jd));
    });
  }
  for (std::thread& t : threads) t.join();
  for (const auto& results : got) {
    for (size_t k = 0; k < results.size(); ++k) {
      EXPECT_EQ(results[k].Lon, expected[k % days.size()].Lon);
    }
  }
}

// The registry as the entry point fills it: the shipped file's bodies, the Sun, the moons.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(numeron::LoadEphemFile(ShippedFile().c_str(), registry_), "");
    ASSERT_EQ(numeron::CreateSatellites(registry_), "");
  }
  numeron::TBodyRegistry registry_;
};

TEST_F(Registry, FindsByTwoLetterCodeThenThreeLetterCodeThenName) {
  struct TCase {
    const char* text;
    const char* found;  // name, or null for nothing
  } const cases[] = {
      {"io", "Io"},
      {"ph", "Phobos"},  // registered before Phoebe
      {"ma", "Mars"},
      {"MA", "Mars"},  // file bodies before Miranda
      {"ne", "Neptune"},
      {"phe", "Phoebe"},
      {"mir", "Miranda"},
      {"rhea", "Rhea"},
      {"TiTaN", "Titan"},
      {"tn", "Titan"},
      {"su", "Sun"},
      {"sun", "Sun"},
      {"Jupiter", "Jupiter"},
      {"mo", nullptr},
      {"Moon", nullptr},  // the shipped file has no Moon
      {"x", nullptr},
      {"", nullptr},
      {nullptr, nullptr},
      {"jupiterjupiterjupiterjupiter", nullptr},
      {"\xc3\x89uropa", nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    const numeron::astro_object* body = registry_.FindObject(c.text);
    if (c.found == nullptr) {
      EXPECT_EQ(body, nullptr);
    } else {
      ASSERT_NE(body, nullptr);
      EXPECT_EQ(body->Name(), c.found);
    }
  }
}

TEST_F(Registry, ComputesMoonsFromTheirPlanetOnly) {
  numeron::astrol_calc calc(registry_, 1.0);
  EXPECT_EQ(calc.Centre(), "EAR");
  EXPECT_EQ(calc.SetCentre("Jupiter"), "");
  EXPECT_EQ(calc.Centre(), "JUP");
  numeron::TSpherical io{};
  EXPECT_EQ(calc.CalcObject("Io", &io, nullptr), "");
  EXPECT_GT(io.Dist, 0.0028);
  EXPECT_LT(io.Dist, 0.0029);

  numeron::TSpherical untouched{1, 2, 3};
  EXPECT_EQ(calc.CalcObject("Jupiter", &untouched, nullptr),
            "'Jupiter' cannot be viewed from itself.");
  EXPECT_EQ(calc.CalcObject("Titan", &untouched, nullptr), "'Titan' cannot be viewed from 'JUP'.");
  EXPECT_EQ(calc.CalcObject("Vulcan", &untouched, nullptr), "object 'Vulcan' not recognized.");
  EXPECT_EQ(untouched.Lon, 1.0);
  EXPECT_EQ(untouched.Dist, 3.0);
  EXPECT_EQ(calc.SetCentre("Vulcan"), "object not recognized: 'Vulcan'.");
  EXPECT_EQ(calc.Centre(), "JUP");

  // Planets from the Sun: heliocentric, from the file's elements.
  EXPECT_EQ(calc.SetCentre("Sun"), "");
  numeron::TSpherical saturn{};
  EXPECT_EQ(calc.CalcObject("Saturn", &saturn, nullptr), "");
  EXPECT_NEAR(saturn.Dist, 9.2, 0.3);
}

// Velocities in AU per century: Io's orbital speed of 17.33 km/s, Saturn's of about 9.7 km/s
// (the file's body by differences over six hours). 1 AU per century is 0.0474 km/s.
TEST_F(Registry, VelocitiesHaveTheOrbitalSpeeds) {
  auto speed = [](const numeron::TVec3& v) { return std::hypot(v[0], v[1], v[2]) * 0.047405; };
  numeron::astrol_calc calc(registry_, 1.0);
  numeron::TVec3 v{};
  ASSERT_EQ(calc.SetCentre("JUP"), "");
  ASSERT_EQ(calc.CalcObject("Io", nullptr, &v), "");
  EXPECT_NEAR(speed(v), 17.33, 0.1);
  ASSERT_EQ(calc.SetCentre("SUN"), "");
  ASSERT_EQ(calc.CalcObject("Saturn", nullptr, &v), "");
  EXPECT_NEAR(speed(v), 9.7, 0.6);
}

TEST(BodyRegistry, SixtyFourSlotsReusedFirstEmptyFirst) {
  numeron::TBodyRegistry registry;
  for (size_t k = 0; k < numeron::TBodyRegistry::kSlots; ++k) {
    EXPECT_EQ(registry.Add(std::make_unique<numeron::astro_sun_obj>()), k);
  }
  EXPECT_EQ(registry.Add(std::make_unique<numeron::astro_sun_obj>()), std::nullopt);
  registry.Remove(40);
  registry.Remove(7);
  EXPECT_EQ(registry.Add(std::make_unique<numeron::astro_sun_obj>()), 7u);
  EXPECT_EQ(registry.Add(std::make_unique<numeron::astro_sun_obj>()), 40u);
  registry.DeleteAllObjects();
  EXPECT_EQ(registry.Count(), 64u);
  EXPECT_EQ(registry.FindObject("Sun"), nullptr);
  EXPECT_EQ(registry.Add(std::make_unique<numeron::astro_sun_obj>()), 0u);
}

}  // namespace
