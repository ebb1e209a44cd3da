// The library path of the planet positions against numeron's body request and the Swiss
// Ephemeris called directly, and its handling of missing files and failing bodies.
#include "core/astro/ephemeris/library_positions.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/ephemeris/ephemeris_files.h"
#include "core/astro/math/angle_math.h"
#include "core/model/chart/objects.h"
#include "core/model/state/ephemeris_state.h"
#include "numeron.h"
#include "tests/core/astro/day_units.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

using test::kJ2000;

namespace fs = std::filesystem;

constexpr double kSentinel = -12345.0;
constexpr int kHades = obCupido + 1;

struct TSwe {
  int32_t ret = 0;
  double x[6] = {};
};

TSwe SweCalcUt(double jd, int32_t body, int32_t flags) {
  TSwe r;
  char serr[AS_MAXCH] = "";
  r.ret = swe_calc_ut(jd, body, flags, r.x, serr);
  return r;
}

// A chart with the given objects switched on; position fields hold a sentinel where the
// library path must not write.
TAstroChart MakeChart(double jd, std::initializer_list<int> on) {
  TAstroChart c;
  c.JD = jd;
  c.ObjOn.assign(kObjectCount, 0);
  for (const int i : on) c.ObjOn[i] = 1;
  return c;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

TAstroChart ChartWith(double jd, const std::vector<int>& on) {
  TAstroChart c = MakeChart(jd, {});
  for (const int i : on) c.ObjOn[i] = 1;
  return c;
}

int LineCount(const std::string& s) {
  int n = 0;
  for (size_t p = s.find("\r\n"); p != std::string::npos; p = s.find("\r\n", p + 2)) ++n;
  return n;
}

// Sets the library's ephemeris folder for a test and puts the base folder's back.
class EphemerisFolderTest : public ::testing::Test {
 protected:
  void TearDown() override {
    TShortString err;
    SetEphePath(&err, test::EphemerisDir().c_str());
  }

  // A fresh folder holding links to the named files of the base folder's EPH.
  static fs::path FolderWith(const std::string& name, std::initializer_list<const char*> files) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("kes-eph-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* f : files) fs::create_symlink(test::EphemerisDir() / f, dir / f);
    return dir;
  }

  static void UseFolder(const fs::path& dir) {
    TShortString err;
    ASSERT_EQ(SetEphePath(&err, dir.c_str())->Text[0], 0);
  }
};

TEST(CalcLibraryPositions, FlagWords) {
  TAstroChart c;
  EXPECT_EQ(LibraryFlags(c, emExternal), 258);
  EXPECT_EQ(LibraryFlags(c, emInternal), 260);
  c.Centre = obSun;
  c.Equatorial = 1;
  EXPECT_EQ(LibraryFlags(c, emExternal), 2314);
  EXPECT_EQ(LibraryFlags(c, emInternal), 2316);
}

TEST(CalcLibraryPositions, EveryBodyAndFlagWordAsNumeronAndTheSwissEphemeris) {
  struct Case {
    const char* name;
    uint8_t centre, equatorial, trueNode, modeInUse;
    int32_t ayanamsa;
  } const cases[] = {
      {"tropical, files, true node", 0, 0, 1, emExternal, 0},
      {"tropical, built-in theory, mean node", 0, 0, 0, emInternal, 0},
      {"Lahiri", 0, 0, 1, emExternal, 3},
      {"Fagan/Bradley, mean node", 0, 0, 0, emExternal, 2},
      {"heliocentric", 1, 0, 1, emExternal, 0},
      {"equatorial", 0, 1, 1, emExternal, 0},
      {"equatorial Lahiri: right ascensions stay", 0, 1, 0, emExternal, 3},
      {"heliocentric equatorial, built-in theory", 1, 1, 1, emInternal, 0},
  };
  // 1900, J2000, 2100: all inside the base folder's files and Chiron's range.
  for (const double jd : {2415020.5, kJ2000 + 0.3, 2488069.5}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.name) + ", jd " + std::to_string(jd));
      std::vector<int> on = Range(obSun, obVesta);
      for (const int i : Range(obCupido, obPoseidon)) on.push_back(i);
      on.push_back(obLilith);
      TAstroChart c = ChartWith(jd, on);
      c.Centre = k.centre;
      c.Equatorial = k.equatorial;
      c.TrueNode = k.trueNode;
      c.Ayanamsa.Mode = k.ayanamsa;
      const int32_t flags = LibraryFlags(c, k.modeInUse);
      const std::string messages = CalcLibraryPositions(c, k.modeInUse);
      EXPECT_EQ(messages, "");

      // The offset numeron subtracts, and the one it leaves alone for right ascensions.
      TAyanamsaRec ayan = c.Ayanamsa;
      const bool sidereal = k.ayanamsa != 0 && !k.equatorial;
      ayan.JD = jd;
      const double offset = sidereal ? GetAyanVal(&ayan) : 0;
      if (sidereal) {
        EXPECT_EQ(double(c.Ayanamsa.Value), offset);
      }
      const auto expectLon = [&](double lon) { return sidereal ? Norm360(lon - offset) : lon; };

      for (int i = obSun; i <= obVesta; ++i) {
        SCOPED_TRACE("object " + std::to_string(i));
        TPlanetRec rec{};
        rec.Body = static_cast<uint8_t>(i);
        rec.JD = jd;
        rec.Flags = flags;
        TShortString err;
        TAyanamsaRec own = c.Ayanamsa;
        CalcPlanet(&err, &rec, &own);
        EXPECT_EQ(c.ObjLon[i], double(rec.Lon));
        EXPECT_EQ(c.ObjLat[i], double(rec.Lat));
        EXPECT_EQ(c.ObjSpeed[i], double(rec.Speed));
      }
      for (int i = obCupido; i <= obPoseidon; ++i) {
        const TSwe r = SweCalcUt(jd, SE_CUPIDO + i - obCupido, flags);
        EXPECT_EQ(c.ObjLon[i], expectLon(r.x[0])) << i;
        EXPECT_EQ(c.ObjLat[i], r.x[1]) << i;
        EXPECT_EQ(c.ObjSpeed[i], r.x[3]) << i;
      }
      const TSwe node = SweCalcUt(jd, k.trueNode ? SE_TRUE_NODE : SE_MEAN_NODE, flags);
      EXPECT_EQ(c.ObjLon[obNorthNode], expectLon(node.x[0]));
      EXPECT_EQ(c.ObjLon[obSouthNode], Norm360(c.ObjLon[obNorthNode] + 180));
      const TSwe apogee = SweCalcUt(jd, SE_MEAN_APOG, flags);
      EXPECT_EQ(c.ObjLon[obLilith], expectLon(apogee.x[0]));
      // The nodes take the library's latitude as well (0 on the ecliptic, the declination in
      // equatorial charts), the south node the opposite one. The apogee lies off the
      // ecliptic (the Moon's orbit is inclined about 5 degrees): its latitude or declination
      // is the library's too; its speed stays unfilled.
      EXPECT_EQ(c.ObjLat[obNorthNode], node.x[1]);
      EXPECT_EQ(c.ObjLat[obSouthNode], -node.x[1]);
      if (!k.equatorial) {
        EXPECT_EQ(c.ObjLat[obNorthNode], 0);
      }
      EXPECT_EQ(c.ObjLat[obLilith], apogee.x[1]);
      if (k.centre == 0) {
        // libswe has no heliocentric apogee: its zeros are the library's answer there.
        EXPECT_NE(c.ObjLat[obLilith], 0) << "the apogee is off the ecliptic and the equator";
      }
      EXPECT_EQ(c.ObjSpeed[obLilith], 0);
    }
  }
}

TEST(CalcLibraryPositions, SiderealNodesAndApogeeMoveWithTheBodies) {
  // Lahiri at J2000: about 23.86 degrees between the tropical and the sidereal node.
  TAstroChart tropical = MakeChart(kJ2000, {obSun, obLilith});
  tropical.TrueNode = 0;
  TAstroChart lahiri = tropical;
  lahiri.Ayanamsa.Mode = 3;
  CalcLibraryPositions(tropical, emExternal);
  CalcLibraryPositions(lahiri, emExternal);
  const double ayanamsa = lahiri.Ayanamsa.Value;
  EXPECT_NEAR(ayanamsa, 23.86, 0.01);
  EXPECT_NEAR(tropical.ObjLon[obNorthNode], 125.04, 0.01);
  EXPECT_NEAR(lahiri.ObjLon[obNorthNode], 101.18, 0.01);
  for (const int i : {obSun, obNorthNode, obSouthNode, obLilith}) {
    EXPECT_NEAR(Norm360(tropical.ObjLon[i] - lahiri.ObjLon[i]), ayanamsa, 1e-9) << i;
  }
}

TEST(CalcLibraryPositions, SwitchesDecideWhatIsFilled) {
  TAstroChart c = MakeChart(kJ2000, {obMars, obCupido, obGalCenter});
  c.ObjLon[obSun] = c.ObjLat[obSun] = c.ObjSpeed[obSun] = kSentinel;
  c.ObjLon[kHades] = kSentinel;
  c.ObjLon[obLilith] = kSentinel;
  GalacticCenter = 266.5;
  EXPECT_EQ(CalcLibraryPositions(c, emExternal), "");
  GalacticCenter = 267.0;

  EXPECT_EQ(c.ObjLon[obSun], 0);  // switched off: cleared
  EXPECT_EQ(c.ObjLat[obSun], 0);
  EXPECT_EQ(c.ObjSpeed[obSun], 0);
  EXPECT_NE(c.ObjLon[obMars], 0);
  EXPECT_NE(c.ObjLon[obCupido], 0);
  EXPECT_EQ(c.ObjLon[kHades], kSentinel);    // an Uranian point that is off is not touched
  EXPECT_EQ(c.ObjLon[obLilith], kSentinel);  // nor the apogee
  EXPECT_EQ(c.ObjLon[obGalCenter], 266.5);
  EXPECT_NE(c.ObjLon[obNorthNode], 0);  // the nodes whatever their switches
}

TEST(CalcLibraryPositions, ShortSwitchArraysCountAsOff) {
  TAstroChart c = MakeChart(kJ2000, {});
  c.ObjOn.assign(3, 1);  // Earth, Sun, Moon only
  EXPECT_EQ(CalcLibraryPositions(c, emInternal), "");
  EXPECT_NE(c.ObjLon[obMoon], 0);
  EXPECT_EQ(c.ObjLon[obMercury], 0);
  EXPECT_EQ(c.ObjOn.size(), 3u);
}

// libswe gives Chiron from JD 1967601.5 to 3419437.5 in ephemeris time: in universal time
// the range starts about an hour and ends about six hours earlier. Outside it Chiron is
// switched off without a word; inside it the chart has libswe's Chiron.
TEST(CalcLibraryPositions, ChironIsSwitchedOffWhereTheLibraryHasNone) {
  struct Case {
    const char* name;
    double jd;  // UT
    bool on;
  } const cases[] = {
      {"650 AD, before the range", 1958470.5 + 100, false},
      {"an hour before the start", 1967601.45, false},
      {"the start in ephemeris time", 1967601.47, true},
      {"J2000", kJ2000, true},
      {"the end in ephemeris time", 3419437.2, true},
      {"six hours before the end in universal time", 3419437.3, false},
      {"after the range", 3419438.0, false},
  };
  constexpr double kBuiltInTheoryEnd = 2818000.5;  // libswe's built-in planets end in 3000
  for (const uint8_t mode : {emExternal, emInternal}) {
    for (const Case& k : cases) {
      if (mode == emInternal && k.jd > kBuiltInTheoryEnd) continue;
      SCOPED_TRACE(std::string(k.name) + (mode == emExternal ? ", files" : ", built-in theory"));
      TAstroChart c = MakeChart(k.jd, {obChiron});
      const int32_t flags = LibraryFlags(c, mode);
      ASSERT_EQ(SweCalcUt(k.jd, SE_CHIRON, flags).ret >= 0, k.on) << "libswe itself";
      EXPECT_EQ(CalcLibraryPositions(c, mode), "");
      EXPECT_EQ(IsObjOn(c, obChiron), k.on);
      if (k.on) {
        EXPECT_EQ(c.ObjLon[obChiron], SweCalcUt(k.jd, SE_CHIRON, flags).x[0]);
      } else {
        EXPECT_EQ(c.ObjLon[obChiron], 0);
      }
    }
  }
}

TEST(CalcLibraryPositions, TheMomentMustBeANumber) {
  TAstroChart c = MakeChart(std::nan(""), {obSun});
  EXPECT_NE(CalcLibraryPositions(c, emExternal).find("not a number"), std::string::npos);
  EXPECT_EQ(c.ObjLon[obSun], 0);
}

TEST_F(EphemerisFolderTest, AsteroidsNeedBothAsteroidFilesWithTheBuiltInTheory) {
  struct Case {
    const char* name;
    std::initializer_list<const char*> files;
    uint8_t modeInUse;
    bool asteroidsOn;
  } const cases[] = {
      {"no asteroid file, built-in theory", {"sepl_18.se1", "semo_18.se1"}, emInternal, false},
      {"only seas_00", {"seas_00.se1", "seas_18.se1"}, emInternal, false},
      {"only seas_24", {"seas_24.se1", "seas_18.se1"}, emInternal, false},
      {"both", {"seas_00.se1", "seas_24.se1", "seas_18.se1"}, emInternal, true},
      // Asked all the same, and left out when the library cannot give them.
      {"no asteroid file, ephemeris files", {"sepl_18.se1"}, emExternal, false},
      {"the asteroid file, ephemeris files", {"sepl_18.se1", "seas_18.se1"}, emExternal, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    UseFolder(FolderWith("asteroids", k.files));
    TAstroChart c = ChartWith(kJ2000, Range(obSun, obVesta));
    CalcLibraryPositions(c, k.modeInUse);
    for (int i = obChiron; i <= obVesta; ++i) EXPECT_EQ(c.ObjOn[i] != 0, k.asteroidsOn) << i;
    EXPECT_NE(c.ObjLon[obSun], 0);
  }
}

TEST_F(EphemerisFolderTest, TheFileTestLooksInTheLibraryFolderNotTheWorkingFolder) {
  const fs::path withFiles = FolderWith("cwd", {"seas_00.se1", "seas_24.se1"});
  UseFolder(FolderWith("library", {"sepl_18.se1"}));
  const fs::path old = fs::current_path();
  fs::current_path(withFiles);
  EXPECT_FALSE(EphemerisFileExists("seas_00.se1"));
  TAstroChart c = ChartWith(kJ2000, Range(obSun, obVesta));
  CalcLibraryPositions(c, emInternal);
  fs::current_path(old);
  EXPECT_EQ(c.ObjOn[obCeres], 0);
  EXPECT_EQ(LibraryEphemerisFolder(),
            (fs::path(::testing::TempDir()) / "kes-eph-library").string() + "/");
}

TEST_F(EphemerisFolderTest, BodiesTheLibraryCannotGiveAreLeftOutWithOneLine) {
  // With the ephemeris files asked for, the asteroids are requested and fail without their
  // file; the planets still come. The failed bodies are switched off: no aspect or wheel
  // takes their 0 for a position.
  UseFolder(FolderWith("failing", {"sepl_18.se1", "semo_18.se1"}));
  TAstroChart c = MakeChart(kJ2000, {obSun, obCeres, obPallas});
  const std::string messages = CalcLibraryPositions(c, emExternal);
  EXPECT_EQ(LineCount(messages), 1) << messages;
  EXPECT_NE(messages.find("seas_18.se1"), std::string::npos) << messages;
  EXPECT_NE(messages.find(" 01-01-2000 12:00 : Ceres, Pallas\r\n"), std::string::npos) << messages;
  for (const int i : {obCeres, obPallas}) {
    EXPECT_EQ(c.ObjLon[i], 0) << i;
    EXPECT_EQ(c.ObjOn[i], 0) << i;
  }
  EXPECT_EQ(c.ObjOn[obSun], 1);
  EXPECT_NE(c.ObjLon[obSun], 0);
}

TEST_F(EphemerisFolderTest, AFallbackToTheBuiltInTheoryKeepsThePositionAndWarns) {
  // No planet files: libswe answers the files request with its built-in theory.
  UseFolder(FolderWith("fallback", {}));
  TAstroChart c = MakeChart(kJ2000, {obSun, obMars, obCupido});
  c.Ayanamsa.Mode = 3;
  const std::string messages = CalcLibraryPositions(c, emExternal);

  TAstroChart builtIn = c;
  EXPECT_EQ(CalcLibraryPositions(builtIn, emInternal), "");
  for (const int i : {obSun, obMars, obCupido, obNorthNode}) {
    EXPECT_EQ(c.ObjLon[i], builtIn.ObjLon[i]) << i;
    EXPECT_NE(c.ObjLon[i], 0) << i;
  }
  // One line per report, without libswe's own line break: the Sun and Mars (the planets'
  // file), the true node (the Moon's file) and Cupido (its elements file).
  EXPECT_EQ(LineCount(messages), 3) << messages;
  EXPECT_EQ(messages.find('\n'), messages.find("\r\n") + 1) << messages;
  // libswe names its folder list: the ephemeris folder alone.
  EXPECT_NE(messages.find("not found in PATH '" + LibraryEphemerisFolder() +
                          "' using Moshier eph.; 01-01-2000 12:00 : Sun, Mars\r\n"),
            std::string::npos)
      << messages;
  for (const char* name : {": N.Node\r\n", ": Cupido\r\n"}) {
    EXPECT_NE(messages.find(name), std::string::npos) << name << messages;
  }
}

}  // namespace
}  // namespace kes
