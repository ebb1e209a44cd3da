// A chart with every optional step of the chart calculation switched on, against the steps'
// modules called one by one on a plain chart and against the Swiss Ephemeris; and the house,
// sign and degree of every point over a table of charts of every kind.
#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/chart_calc.h"
#include "core/astro/chart/chart_satellites.h"
#include "core/astro/chart/element_balance.h"
#include "core/astro/chart/rise_set.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/math/house_sign_math.h"
#include "core/astro/math/zodiac.h"
#include "core/astro/time/calendar.h"
#include "core/astro/vedic/upagrahas.h"
#include "core/astro/vedic/vedic_steps.h"
#include "core/astro/vedic/vedic_tables.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "core/model/state/folders.h"
#include "core/store/prenatal_eclipse.h"
#include "numeron.h"
#include "tests/core/astro/chart_fixture.h"
#include "tests/core/astro/day_units.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

using test::Eclipse2017UT;
using test::kSecond;
using test::NewChart;
using test::SweSunEvent;
using test::SweSunLon;

constexpr int kLahiri = 3;
constexpr uint8_t kAllFlags = cfElements | cfRiseSet | cfVedic | cfSatellites;

// A chart with the moons and the prenatal eclipse's point switched on as well.
std::unique_ptr<TAstroChart> StepChart(double jd, double lat, double lon) {
  auto c = NewChart(jd, lat, lon);
  for (int i = obPhobos; i <= obCharon; ++i) c->ObjOn[i] = 1;
  c->ObjOn[obMeanLilith] = 1;
  c->ObjShown = c->ObjOn;
  return c;
}

// House, sign and degree of every point belong to its final longitude; the cusp points carry
// the cusps.
void ExpectEveryPointPlaced(const TAstroChart& c) {
  for (int i = 0; i < kObjectCount; ++i) {
    SCOPED_TRACE("object " + std::to_string(i));
    const double lon = c.ObjLon[i];
    EXPECT_EQ(c.ObjSign[i], SignOf(lon));
    EXPECT_EQ(c.ObjDegInSign[i], DegInSign(lon));
    // A point of the place at exactly 0 Aries (a whole-sign cusp) has the house that 360,
    // the same longitude, is in; 0 itself is a body's "no position".
    const bool ofThePlace = i >= obFortune && i <= obCusp12;
    EXPECT_EQ(c.ObjHouse[i], WhatHouseIn(c.Cusps, lon == 0 && ofThePlace ? 360.0 : lon));
  }
  for (int h = 1; h <= 12; ++h) {
    EXPECT_EQ(c.ObjLon[CuspObject(h)], c.Cusps[h]) << h;
    EXPECT_EQ(c.ObjHouse[CuspObject(h)], h) << "a cusp begins its house";
  }
}

class AllChartSteps : public test::ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    savedSysDir_ = SysDir;
    SysDir = (test::BaseDir() / "SYS").string() + "/";
    PlugVedicSteps();
    PlugRiseSetStep();
    PlugSatelliteStep();
    PlugPrenatalEclipseStep();
  }
  void TearDown() override {
    SysDir = savedSysDir_;
    ChartTest::TearDown();
  }

 private:
  std::string savedSysDir_;
};

TEST_F(AllChartSteps, EveryStepAgainstItsModuleAndTheLibrary) {
  // Delhi, ten days after the eclipse, just before midnight local time; Lahiri's zodiac.
  const double jd = Eclipse2017UT() + 10;
  const double lat = 28.61, lon = 77.21, zone = 5.5;
  const auto make = [&](uint8_t flags, uint8_t eclipse) {
    auto c = StepChart(jd, lat, lon);
    c->ZoneHours = zone;
    c->Ayanamsa.Mode = kLahiri;
    c->ElementScheme = esEqual;
    c->CalcFlags = flags;
    c->PrenatalEclipse = eclipse;
    return c;
  };
  const auto all = make(kAllFlags, 1);
  ASSERT_EQ(CalcChart(*all), "");
  const auto plain = make(0, 0);
  ASSERT_EQ(CalcChart(*plain), "");

  // The steps leave the bodies, angles and cusps of the plain chart alone.
  for (int i = obSun; i <= obCusp12; ++i) EXPECT_EQ(all->ObjLon[i], plain->ObjLon[i]) << i;
  EXPECT_EQ(all->Cusps, plain->Cusps);

  // Upagrahas 33..43, from the plain chart by the module.
  auto upagrahas = std::make_unique<TAstroChart>(*plain);
  ASSERT_EQ(CalcUpagrahas(*upagrahas), "");
  for (int u = obFirstUpagraha; u <= obLastUpagraha; ++u) {
    EXPECT_EQ(all->ObjLon[u], upagrahas->ObjLon[u]) << u;
  }
  EXPECT_NE(all->ObjLon[obLastUpagraha], 0);  // Mandi

  // The Sun's times of the civil day, and the setting of the day before, from the library.
  const double dayStart = std::floor(jd + zone / 24 + 0.5) - 0.5 - zone / 24;
  EXPECT_NEAR(all->RiseJD[obSun], SweSunEvent(SE_CALC_RISE, dayStart, lat, lon), kSecond);
  EXPECT_NEAR(all->SetJD[obSun], SweSunEvent(SE_CALC_SET, dayStart, lat, lon), kSecond);
  EXPECT_NEAR(all->PrevSetJD[obSun], SweSunEvent(SE_CALC_SET, dayStart - 1, lat, lon), kSecond);

  // The moons 44..65 from numeron; 41..43 stay Kala, Mrityu and Mandi.
  TShortString err{};
  std::array<double, numSatelliteCount> moons{};
  CalcSatellites(&err, (test::BaseDir() / "SYS" / "BIN.000").c_str(), jd, moons.data());
  ASSERT_EQ(err.Text[0], 0);
  for (int i = obLastUpagraha + 1; i <= obCharon; ++i) {
    EXPECT_EQ(all->ObjLon[i], moons[static_cast<size_t>(i - obPhobos)]) << i;
  }

  // The prenatal eclipse: the Sun at the eclipse of 2017-08-21, in Lahiri's zodiac of the
  // chart's moment (the shipped maximum lies within seconds of the canon's).
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
  EXPECT_NEAR(all->ObjLon[obMeanLilith],
              Norm360(SweSunLon(Eclipse2017UT()) - swe_get_ayanamsa_ut(jd)), 1e-4);

  // The Vedic tables and the element count, by their modules on the plain chart.
  auto tables = std::make_unique<TAstroChart>(*plain);
  CalcVedicTables(*tables);
  EXPECT_EQ(all->Vedic.HouseSign, tables->Vedic.HouseSign);
  EXPECT_EQ(all->Vedic.SignPlanets, tables->Vedic.SignPlanets);
  EXPECT_EQ(all->Vedic.Nakshatra, tables->Vedic.Nakshatra);
  EXPECT_EQ(all->VedicStrength.BinduSum, tables->VedicStrength.BinduSum);
  EXPECT_EQ(all->VedicStrength.SignPoints, tables->VedicStrength.SignPoints);
  CalcElements(*tables, esEqual);
  EXPECT_EQ(all->ElementSums, tables->ElementSums);
  EXPECT_EQ(all->ElementMembers, tables->ElementMembers);

  ExpectEveryPointPlaced(*all);
  // Every moon with a theory, and the eclipse's point, stands in a house.
  int housed = 0;
  for (int i = obLastUpagraha + 1; i <= obCharon; ++i) housed += all->ObjHouse[i] != 0;
  // 22 moons less Mimas, Hyperion, Phoebe, Nereid and Charon, which have no theory and stay at 0.
  EXPECT_EQ(housed, 17);
  EXPECT_NE(all->ObjHouse[obMeanLilith], 0);
}

TEST_F(AllChartSteps, EveryPointHasItsHouseSignAndDegreeInEveryKindOfChart) {
  const double jd = Eclipse2017UT() + 100.3;
  struct TCase {
    const char* name;
    void (*set)(TAstroChart&);
  } const cases[] = {
      {"tropical, Placidus", [](TAstroChart&) {}},
      {"sidereal, Lahiri", [](TAstroChart& c) { c.Ayanamsa.Mode = kLahiri; }},
      {"equatorial", [](TAstroChart& c) { c.Equatorial = 1; }},
      {"Vedic, whole signs",
       [](TAstroChart& c) {
         c.Ayanamsa.Mode = kLahiri;
         c.HouseSystem = hsWholeSign;
       }},
      {"ninth division, whole signs",
       [](TAstroChart& c) {
         c.Ayanamsa.Mode = kLahiri;
         c.HouseSystem = hsWholeSign;
         c.Harmonic = 9;
         c.ChartStyle = 2;
       }},
      {"tenth division, Koch",
       [](TAstroChart& c) {
         c.HouseSystem = hsKoch;
         c.Harmonic = 10;
         c.ChartStyle = 3;
       }},
      {"fifth harmonic", [](TAstroChart& c) { c.Harmonic = 5; }},
      {"progression by the mean Sun",
       [](TAstroChart& c) {
         c.ChartKind = ckProgDayYear;
         c.MCMethod = 1;
         c.NatalJD = c.JD - 30;
       }},
      {"solar-arc direction",
       [](TAstroChart& c) {
         c.ChartKind = ckDirSolarArc;
         c.MCMethod = 2;
         c.NatalJD = c.JD - 9000;
         c.TargetJD = c.JD;
       }},
      {"southern hemisphere, Equal",
       [](TAstroChart& c) {
         c.GeoLat = -33.87;
         c.GeoLon = 151.21;
         c.ZoneHours = 10;
         c.HouseSystem = hsEqualAsc;
       }},
  };
  for (const TCase& c : cases) {
    for (const uint8_t flags : {kAllFlags, uint8_t(kAllFlags & ~cfVedic)}) {
      SCOPED_TRACE(std::string(c.name) + ", flags " + std::to_string(flags));
      auto chart = StepChart(jd, 51.5, -0.13);
      chart->CalcFlags = flags;
      chart->ElementScheme = esWeighted;
      chart->PrenatalEclipse = 1;
      c.set(*chart);
      EXPECT_EQ(CalcChart(*chart), "");
      ExpectEveryPointPlaced(*chart);
      EXPECT_NE(chart->ObjHouse[obMeanLilith], 0);
      EXPECT_NE(chart->ObjHouse[43], 0);  // Mandi or Io
    }
  }
}

}  // namespace
}  // namespace kes
