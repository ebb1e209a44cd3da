// The satellites step of the chart calculation: objects 41..65 from the calculation library,
// with the satellite file of the base folder.
#include "core/astro/chart/chart_satellites.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/astro/chart/chart_calc.h"
#include "core/astro/chart/chart_steps.h"
#include "core/astro/chart/rise_set.h"
#include "core/astro/math/house_sign_math.h"
#include "core/astro/math/zodiac.h"
#include "core/astro/vedic/vedic_steps.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "core/model/state/folders.h"
#include "numeron.h"
#include "tests/calc/satellite_fixture.h"
#include "tests/core/astro/chart_fixture.h"
#include "tests/core/astro/day_units.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

using test::kJ2000;

constexpr int kFirstMoon = 41, kLastMoon = 65;

class ChartSatellites : public test::ChartTest {
 protected:
  void SetUp() override {
    test::ChartTest::SetUp();
    savedSysDir_ = SysDir;
    SysDir = (test::BaseDir() / "SYS").string() + "/";
    PlugSatelliteStep();
  }
  void TearDown() override {
    SysDir = savedSysDir_;
    test::ChartTest::TearDown();
  }
  static std::array<double, numSatelliteCount> FromLibrary(double jd) {
    TShortString err{};
    std::array<double, numSatelliteCount> lon{};
    CalcSatellites(&err, (test::BaseDir() / "SYS" / "BIN.000").c_str(), jd, lon.data());
    EXPECT_EQ(err.Text[0], 0);
    return lon;
  }

 private:
  std::string savedSysDir_;
};

TEST_F(ChartSatellites, TheChartCalculationFillsTheMoonsWhenAsked) {
  auto chart = test::NewChart(kJ2000, 50, 10);
  chart->CalcFlags = cfSatellites;
  EXPECT_EQ(CalcChart(*chart).find("Corvex"), std::string::npos);
  const auto expected = FromLibrary(kJ2000);
  for (int i = kFirstMoon; i <= kLastMoon; ++i) {
    EXPECT_EQ(chart->ObjLon[i], expected[i - kFirstMoon]) << i;
  }
  EXPECT_NE(chart->ObjLon[43], 0.0);  // Io

  auto without = test::NewChart(kJ2000, 50, 10);
  CalcChart(*without);
  for (int i = kFirstMoon; i <= kLastMoon; ++i) EXPECT_EQ(without->ObjLon[i], 0.0) << i;
}

TEST_F(ChartSatellites, WithoutTheFileTheMessageIsAddedAndTheMoonsStay) {
  SysDir = "/nonexistent/SYS/";
  auto chart = test::NewChart(kJ2000, 50, 10);
  chart->CalcFlags = cfSatellites;
  EXPECT_NE(CalcChart(*chart).find("Corvex:CalcSatellites\rFile '/nonexistent/SYS/BIN.000' "
                                   "not found\r\n"),
            std::string::npos);
  for (int i = kFirstMoon; i <= kLastMoon; ++i) EXPECT_EQ(chart->ObjLon[i], 0.0) << i;

  chart->ObjLon[50] = 123.0;
  EXPECT_EQ(CalcChartSatellites(*chart, "/nonexistent/BIN.000"),
            "Corvex:CalcSatellites\rFile '/nonexistent/BIN.000' not found\r\n");
  EXPECT_EQ(chart->ObjLon[50], 123.0);

  // Before the folders are set: no name relative to the working folder.
  SysDir.clear();
  EXPECT_EQ(SatelliteStep(*chart), "Corvex:CalcSatellites\rFile '' not found\r\n");
}

// A system folder that is not absolute would be looked up in the working folder, whatever it
// is: the step names no file then, even where the working folder holds one.
TEST_F(ChartSatellites, ARelativeSystemFolderIsNotLookedUpInTheWorkingFolder) {
  const test::TTempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  std::filesystem::create_directory(dir.Path() / "SYS");
  std::filesystem::copy_file(test::BaseDir() / "SYS" / "BIN.000", dir.Path() / "SYS" / "BIN.000");
  const std::filesystem::path working = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  SysDir = "SYS/";
  auto chart = test::NewChart(kJ2000, 50, 10);
  chart->CalcFlags = cfSatellites;
  const std::string m = CalcChart(*chart);
  std::filesystem::current_path(working);
  EXPECT_EQ(m, "Corvex:CalcSatellites\rFile '' not found\r\n");
  for (int i = kFirstMoon; i <= kLastMoon; ++i) EXPECT_EQ(chart->ObjLon[i], 0.0) << i;
}

// The moons come after the houses and signs of the other points are set: they get theirs too.
TEST_F(ChartSatellites, TheMoonsHaveTheirHousesSignsAndDegrees) {
  auto chart = test::NewChart(kJ2000, 50, 10);
  chart->CalcFlags = cfSatellites;
  for (int i = kFirstMoon; i <= kLastMoon; ++i) chart->ObjOn[i] = 1;
  EXPECT_EQ(CalcChart(*chart), "");
  int housed = 0;
  for (int i = kFirstMoon; i <= kLastMoon; ++i) {
    SCOPED_TRACE(i);
    const double lon = chart->ObjLon[i];
    EXPECT_EQ(chart->ObjSign[i], SignOf(lon));
    EXPECT_EQ(chart->ObjDegInSign[i], DegInSign(lon));
    EXPECT_EQ(chart->ObjHouse[i], WhatHouseIn(chart->Cusps, lon));
    housed += chart->ObjHouse[i] != 0;
  }
  // Five moons have no theory and stay at 0, which has no house; the twenty others have one.
  EXPECT_EQ(housed, 20);
  EXPECT_EQ(chart->ObjSign[43], SignOf(chart->ObjLon[43]));  // Io
  EXPECT_NE(chart->ObjSign[43], 0);
}

// In a Vedic chart slots 41..43 hold Kala, Mrityu and Mandi: the moons of Mars and Io are left
// out, the other moons come in.
TEST_F(ChartSatellites, AVedicChartKeepsItsUpagrahas) {
  PlugVedicSteps();
  PlugRiseSetStep();
  const auto cast = [](uint8_t flags) {
    auto c = test::NewChart(kJ2000 + 0.25, 28.61, 77.21);  // Delhi, 11:30 local time
    c->ZoneHours = 5.5;
    c->Ayanamsa.Mode = 3;  // Lahiri
    c->CalcFlags = flags;
    EXPECT_EQ(CalcChart(*c), "");
    return c;
  };
  const auto vedic = cast(cfVedic);
  const auto both = cast(cfVedic | cfSatellites);
  const auto moons = FromLibrary(both->JD);
  for (int u = 41; u <= obLastUpagraha; ++u) {
    EXPECT_EQ(both->ObjLon[u], vedic->ObjLon[u]) << u;
    EXPECT_NE(both->ObjLon[u], moons[u - kFirstMoon]) << u;
  }
  for (int i = obLastUpagraha + 1; i <= kLastMoon; ++i) {
    EXPECT_EQ(both->ObjLon[i], moons[i - kFirstMoon]) << i;
  }
  // Without the Vedic switch the three slots are moons again.
  const auto plain = cast(cfSatellites);
  for (int i = kFirstMoon; i <= kLastMoon; ++i) {
    EXPECT_EQ(plain->ObjLon[i], moons[i - kFirstMoon]) << i;
  }
}

// A satellite file cut short is a message of the chart; the program goes on and the moons stay.
TEST_F(ChartSatellites, AFileCutShortIsAMessage) {
  std::ifstream in(test::BaseDir() / "SYS" / "BIN.000", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GT(bytes.size(), 200u);
  const test::TTempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  SysDir = dir.Path().string() + "/";
  for (const size_t size : {size_t(10), size_t(100), bytes.size() - 1}) {
    SCOPED_TRACE(size);
    dir.Write("BIN.000", {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)});
    auto chart = test::NewChart(kJ2000, 50, 10);
    chart->CalcFlags = cfSatellites;
    for (int i = kFirstMoon; i <= kLastMoon; ++i) chart->ObjLon[i] = 7;
    const std::string m = CalcChart(*chart);
    EXPECT_EQ(m, "Unable to load file <" + SysDir + "BIN.000>\r\n");
    // Cleared with every other position, and not filled.
    for (int i = kFirstMoon; i <= kLastMoon; ++i) EXPECT_EQ(chart->ObjLon[i], 0.0) << i;
  }
}

}  // namespace
}  // namespace kes
