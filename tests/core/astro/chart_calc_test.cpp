// CalcChart as a whole against the Swiss Ephemeris called directly for a table of real
// charts, and its answers to input it cannot use.
#include "core/astro/chart/chart_calc.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/chart_placement.h"
#include "core/astro/ephemeris/ephemeris_files.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/time/calendar.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/state/folders.h"
#include "numeron.h"
#include "tests/core/astro/chart_fixture.h"
#include "tests/core/astro/day_units.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

using test::ChartTest;
using test::Distance;
using test::kJ2000;
using test::NewChart;
namespace fs = std::filesystem;

// Degrees: the positions come from the very library requests the chart makes.
constexpr double kPositionTolerance = 1e-9;
// Degrees: the chart's angle and house formulas against the Swiss Ephemeris' at the same
// sidereal time and obliquity; they agree up to rounding.
constexpr double kFormulaTolerance = 1e-9;
// Degrees: the Swiss Ephemeris ends its Placidus iteration sooner than ours (measured up to
// 4.2e-6 at the polar limit).
constexpr double kPlacidusTolerance = 1e-5;

// Degrees. The chart's sidereal time is Newcomb's mean sidereal time: it lacks the equation
// of the equinoxes (up to 0.005) and its century polynomial drifts from the model of the
// Swiss Ephemeris with T squared (measured 0.004 in 1900, 0.1 at the year 0).
double SiderealTimeTolerance(double T) {
  return 0.006 + 0.0003 * T * T;
}
// Degrees. The chart's obliquity is linear in T; the Swiss Ephemeris' mean obliquity has
// higher terms (measured 2e-6 in 2000, 0.0045 at the year 0).
double ObliquityTolerance(double T) {
  return 1e-5 + 1.5e-5 * T * T;
}

// The Swiss Ephemeris letters of the house systems 0..13 (as houses_test pairs them).
constexpr char kLetters[] = "PKBCXROLMTADWN";

struct TChartCase {
  const char* name;
  int day, month, year;
  double hours;  // UT
  double lat, lon;
  int32_t ayanamsa;  // TAyanamsaRec::Mode: 2 Fagan/Bradley, 3 Lahiri
  uint8_t centre;
  uint8_t equatorial;
};

// Each row is a distinct risk.
constexpr TChartCase kCharts[] = {
    {"Berlin 1990, mid-latitude north", 12, 3, 1990, 14.25, 52.52, 13.40, 0, 0, 0},
    {"Sydney 2005, southern hemisphere", 30, 11, 2005, 3.5, -33.87, 151.21, 0, 0, 0},
    {"Quito 2020, equator: the Vertex west of the meridian", 21, 6, 2020, 18.0, -0.22, -78.51, 0, 0,
     0},
    {"Bangkok 1999, tropics: the Vertex flipped here", 5, 8, 1999, 9.75, 13.75, 100.5, 0, 0, 0},
    {"Florence 1450, Julian calendar", 1, 5, 1450, 10.0, 43.77, 11.25, 0, 0, 0},
    {"Athens -400, before the year 0: Chiron off", 15, 7, -400, 6.0, 37.98, 23.73, 0, 0, 0},
    {"Tromso 2021, beyond the polar circle", 21, 12, 2021, 11.0, 69.65, 18.96, 0, 0, 0},
    {"Mumbai 2010, Lahiri", 14, 1, 2010, 2.0, 19.08, 72.88, 3, 0, 0},
    {"Buenos Aires 1975, Fagan/Bradley", 9, 10, 1975, 20.5, -34.60, -58.38, 2, 0, 0},
    {"New York 2030, heliocentric", 4, 7, 2030, 16.0, 40.71, -74.01, 0, 1, 0},
    {"London 2000, equatorial", 1, 1, 2000, 12.0, 51.50, -0.13, 0, 0, 1},
    {"Delhi 2150, equatorial Lahiri", 3, 3, 2150, 7.0, 28.61, 77.21, 3, 0, 1},
};

// The Swiss Ephemeris body of objects 1..15.
int32_t SweBody(int obj) {
  if (obj <= obPluto) return SE_SUN + obj - obSun;
  if (obj == obChiron) return SE_CHIRON;
  return SE_CERES + obj - obCeres;
}

std::array<double, 6> SweCalc(double jd, int32_t body, int32_t flags) {
  std::array<double, 6> x{};
  char serr[AS_MAXCH];
  EXPECT_GE(swe_calc_ut(jd, body, flags, x.data(), serr), 0) << serr;
  return x;
}

struct TSweAngles {
  std::array<double, 13> cusps{};
  std::array<double, 10> ascmc{};
};

TSweAngles SweHouses(char letter, double armcDeg, double lat, double eps) {
  TSweAngles h;
  swe_houses_armc(armcDeg, lat, eps, letter, h.cusps.data(), h.ascmc.data());
  return h;
}

// The point of ecliptic longitude lon (latitude 0) as the chart must give it: sidereal in
// ecliptic charts; in equatorial ones right ascension and declination with the obliquity the
// chart computed its angles and cusps with, its own.
struct TExpectPoint {
  double lon, lat;
};

class ChartFrame {
 public:
  ChartFrame(double jd, const TChartCase& c) : c_(c) {
    if (c.ayanamsa != 0) {
      swe_set_sid_mode(c.ayanamsa - 2, 0, 0);
      ayanamsa_ = swe_get_ayanamsa(jd);
    }
    std::array<double, 6> x{};
    char serr[AS_MAXCH];
    swe_calc_ut(jd, SE_ECL_NUT, 0, x.data(), serr);
    meanObliquity_ = x[1];
  }

  double Ayanamsa() const { return ayanamsa_; }
  double MeanObliquity() const { return meanObliquity_; }
  bool SiderealBodies() const { return c_.ayanamsa != 0 && !c_.equatorial; }

  TExpectPoint Point(double tropicalLon, const TAstroChart& chart) const {
    if (!c_.equatorial) return {Norm360(tropicalLon - ayanamsa_), 0};
    double in[3] = {tropicalLon, 0, 1}, out[3];
    swe_cotrans(in, out, -chart.Obliquity * kRadToDeg);
    return {out[0], out[1]};
  }

 private:
  TChartCase c_;
  double ayanamsa_ = 0;
  double meanObliquity_ = 0;
};

void ExpectPoint(const char* what, double lon, double lat, const TExpectPoint& want,
                 double tolerance) {
  EXPECT_LE(Distance(lon, want.lon), tolerance) << what << ": " << lon << " vs " << want.lon;
  EXPECT_NEAR(lat, want.lat, tolerance) << what;
}

class CalcChartTable : public ChartTest {
 protected:
  void CheckPositions(const TAstroChart& chart, const TChartCase& c, const ChartFrame& frame) {
    const int32_t flags = 258 + (c.centre ? 8 : 0) + (c.equatorial ? 2048 : 0);
    const auto lon = [&](double x) {
      return frame.SiderealBodies() ? Norm360(x - frame.Ayanamsa()) : x;
    };
    for (int i = obSun; i <= obVesta; ++i) {
      SCOPED_TRACE("object " + std::to_string(i));
      if (!IsObjOn(chart, i)) {
        EXPECT_TRUE(i == obChiron && chart.JD < 1958470.5) << "switched off";
        continue;
      }
      const auto x = SweCalc(chart.JD, SweBody(i), flags);
      EXPECT_LE(Distance(chart.ObjLon[i], lon(x[0])), kPositionTolerance);
      EXPECT_NEAR(chart.ObjLat[i], x[1], kPositionTolerance);
      EXPECT_NEAR(chart.ObjSpeed[i], x[3], kPositionTolerance);
    }
    const auto node = SweCalc(chart.JD, SE_TRUE_NODE, flags);
    EXPECT_LE(Distance(chart.ObjLon[obNorthNode], lon(node[0])), kPositionTolerance);
    EXPECT_LE(Distance(chart.ObjLon[obSouthNode], lon(node[0]) + 180), kPositionTolerance);
    const auto lilith = SweCalc(chart.JD, SE_MEAN_APOG, flags);
    EXPECT_LE(Distance(chart.ObjLon[obLilith], lon(lilith[0])), kPositionTolerance);
  }

  // Time, obliquity and offset against the library, with the tolerance the chart's own
  // formulas allow.
  void CheckMoment(const TAstroChart& chart, const TChartCase& c, const ChartFrame& frame) {
    EXPECT_NEAR(chart.T, (chart.JD - 2415020) / 36525, 1e-15);
    EXPECT_LE(Distance(chart.ARMC * kRadToDeg, swe_sidtime(chart.JD) * 15 + c.lon),
              SiderealTimeTolerance(chart.T));
    EXPECT_NEAR(chart.Obliquity * kRadToDeg, frame.MeanObliquity(), ObliquityTolerance(chart.T));
    EXPECT_NEAR(chart.AyanOffset, -frame.Ayanamsa(), 1e-12);
  }

  // The angles against the Swiss Ephemeris at the chart's own sidereal time and obliquity.
  void CheckAngles(const TAstroChart& chart, const TChartCase& c, const ChartFrame& frame) {
    const TSweAngles swe =
        SweHouses('A', chart.ARMC * kRadToDeg, c.lat, chart.Obliquity * kRadToDeg);
    ExpectPoint("MC", chart.MC, 0, {frame.Point(swe.ascmc[SE_MC], chart).lon, 0},
                kFormulaTolerance);
    // Beyond the polar circles the chart keeps its own Ascendant, which may be the Swiss
    // Ephemeris' Descendant.
    if (std::fabs(c.lat) < 66.5) {
      ExpectPoint("Asc", chart.Asc, 0, {frame.Point(swe.ascmc[SE_ASC], chart).lon, 0},
                  kFormulaTolerance);
    }
    ExpectPoint("Vertex", chart.ObjLon[obVertex], chart.ObjLat[obVertex],
                frame.Point(swe.ascmc[SE_VERTEX], chart), kFormulaTolerance);
    ExpectPoint("East Point", chart.ObjLon[obEastPoint], chart.ObjLat[obEastPoint],
                frame.Point(swe.ascmc[SE_EQUASC], chart), kFormulaTolerance);
  }

  // Natural and whole-sign houses stay on the signs of the chart's own zodiac: from the
  // sidereal Ascendant's sign, tropical again by the ayanamsa.
  static double Tropical(const TSweAngles& swe, uint8_t system, int h, const ChartFrame& f) {
    if (system == hsNatural) return swe.cusps[h] + f.Ayanamsa();
    if (system != hsWholeSign) return swe.cusps[h];
    const double sign = std::floor(Norm360(swe.ascmc[SE_ASC] - f.Ayanamsa()) / 30);
    return 30 * (sign + h - 1) + f.Ayanamsa();
  }

  void CheckCusps(const TAstroChart& chart, uint8_t system, const TChartCase& c,
                  const ChartFrame& frame) {
    const TSweAngles swe =
        SweHouses(kLetters[system], chart.ARMC * kRadToDeg, c.lat, chart.Obliquity * kRadToDeg);
    const double tolerance = system == hsPlacidus ? kPlacidusTolerance : kFormulaTolerance;
    for (int h = 1; h <= 12; ++h) {
      SCOPED_TRACE("cusp " + std::to_string(h));
      const TExpectPoint want = frame.Point(Tropical(swe, system, h, frame), chart);
      ExpectPoint("cusp", chart.Cusps[h], chart.ObjLat[CuspObject(h)], want, tolerance);
      EXPECT_EQ(chart.ObjLon[CuspObject(h)], chart.Cusps[h]);
    }
  }
};

TEST_F(CalcChartTable, AgreesWithTheSwissEphemeris) {
  for (const TChartCase& c : kCharts) {
    SCOPED_TRACE(c.name);
    const double jd = JulDay(c.day, c.month, c.year, c.hours);
    const ChartFrame frame(jd, c);
    for (uint8_t system = 0; system < kHouseSystemCount; ++system) {
      SCOPED_TRACE("house system " + std::to_string(system));
      auto chart = NewChart(jd, c.lat, c.lon);
      chart->HouseSystem = system;
      chart->Ayanamsa.Mode = c.ayanamsa;
      chart->Centre = c.centre;
      chart->Equatorial = c.equatorial;
      const bool polar = std::fabs(c.lat) > 66.5;
      const bool givesWay =
          polar && (system == hsPlacidus || system == hsKoch || system == hsAlcabitius);
      const std::string messages = CalcChart(*chart);
      if (givesWay) {
        EXPECT_NE(messages.find("has no cusps beyond the polar circle"), std::string::npos);
      } else {
        EXPECT_EQ(messages, "");
      }
      EXPECT_EQ(chart->JD, jd);
      EXPECT_EQ(EphemerisModeInUse, emExternal);

      if (givesWay) {
        EXPECT_EQ(chart->HouseSystem, hsEqualAsc);
      } else {
        EXPECT_EQ(chart->HouseSystem, system);
        // Beyond the polar circles the Swiss Ephemeris may take the Ascendant from the other
        // side and turns the systems built on it by 180 degrees; the chart keeps its
        // formulas' points. Only the systems free of that choice are compared there.
        const bool freeOfAsc = system == hsMeridian || system == hsMorinus || system == hsEqualMC ||
                               system == hsNatural;
        if (!polar || freeOfAsc) CheckCusps(*chart, system, c, frame);
      }
      if (system == hsPlacidus) {
        CheckPositions(*chart, c, frame);
        CheckMoment(*chart, c, frame);
        CheckAngles(*chart, c, frame);
      }
    }
  }
}

// Houses, signs and rulers of hand-placed points: Equal houses from 10 Cancer.
TEST(PlaceChartPoints, HousesSignsAndRulers) {
  auto chart = std::make_unique<TAstroChart>();
  for (int h = 1; h <= 12; ++h) chart->Cusps[h] = Norm360(100 + 30.0 * (h - 1));
  chart->ObjLon[obSun] = 10;     // exactly on cusp 10: house 10
  chart->ObjLon[obMoon] = 99.9;  // just before cusp 1: house 12
  chart->ObjLon[obMars] = 359.99;
  chart->ObjLon[obVenus] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(PlaceChartPoints(*chart),
            "PlaceChartPoints(): 1 values were not numbers and were set to 0\r\n");

  EXPECT_EQ(chart->ObjHouse[obSun], 10);
  EXPECT_EQ(chart->ObjSign[obSun], 1);
  EXPECT_EQ(chart->ObjHouse[obMoon], 12);
  EXPECT_EQ(chart->ObjSign[obMoon], 4);
  EXPECT_NEAR(chart->ObjDegInSign[obMoon], 9.9, 1e-12);
  EXPECT_EQ(chart->ObjSign[obMars], 12);
  EXPECT_EQ(chart->ObjHouse[obMars], 9);
  // A longitude of 0 is "no position": no house.
  EXPECT_EQ(chart->ObjLon[obVenus], 0);
  EXPECT_EQ(chart->ObjHouse[obVenus], 0);
  EXPECT_EQ(chart->ObjSign[obVenus], 1);

  for (int h = 1; h <= 12; ++h) EXPECT_EQ(chart->ObjLon[CuspObject(h)], chart->Cusps[h]);
  // Cancer on cusp 1 is ruled by the Moon, Leo on cusp 2 by the Sun, Scorpio on cusp 5 by
  // Pluto, Aries on cusp 10 by Mars.
  EXPECT_EQ(chart->HouseRuler[1], obMoon);
  EXPECT_EQ(chart->RulerHouse[1], 12);
  EXPECT_EQ(chart->HouseRuler[2], obSun);
  EXPECT_EQ(chart->RulerHouse[2], 10);
  EXPECT_EQ(chart->HouseRuler[5], obPluto);
  EXPECT_EQ(chart->HouseRuler[10], obMars);
  EXPECT_EQ(chart->RulerHouse[10], 9);
}

// Every number finite, houses 0..12, signs 1..12: what the wheel and the grids may read.
void ExpectSafeToDraw(const TAstroChart& c) {
  for (int i = 0; i < kObjectCount; ++i) {
    SCOPED_TRACE("object " + std::to_string(i));
    EXPECT_TRUE(std::isfinite(c.ObjLon[i]) && std::isfinite(c.ObjLat[i]) &&
                std::isfinite(c.ObjSpeed[i]) && std::isfinite(c.ObjDegInSign[i]));
    EXPECT_TRUE(c.ObjLon[i] >= 0 && c.ObjLon[i] < 360);
    EXPECT_LE(c.ObjHouse[i], 12);
    EXPECT_LE(c.ObjSign[i], 12);
  }
  for (int h = 1; h <= 12; ++h) {
    EXPECT_TRUE(std::isfinite(c.Cusps[h]));
    EXPECT_LE(c.HouseRuler[h], obPluto);
    EXPECT_LE(c.RulerHouse[h], 12);
  }
  for (double v : {c.Asc, c.MC, c.ARMC, c.Obliquity, c.T, c.AyanOffset}) {
    EXPECT_TRUE(std::isfinite(v));
  }
}

int LineCount(const std::string& s) {
  int n = 0;
  for (size_t p = s.find("\r\n"); p != std::string::npos; p = s.find("\r\n", p + 2)) ++n;
  return n;
}

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

using CalcChartInput = ChartTest;

TEST_F(CalcChartInput, AllObjectsOffOnlyClears) {
  auto chart = NewChart(kJ2000, 50, 10);
  chart->ObjOn.assign(kObjectCount, 0);
  chart->ObjLon[obSun] = 123;
  chart->ObjHouse[obSun] = 7;
  EXPECT_EQ(CalcChart(*chart), "CalcChart(): All planets are turned-off\r\n");
  EXPECT_EQ(chart->ObjLon[obSun], 0);
  EXPECT_EQ(chart->ObjHouse[obSun], 0);
  ExpectSafeToDraw(*chart);
}

TEST_F(CalcChartInput, TheEarthAloneCountsAsSwitchedOn) {
  auto chart = NewChart(kJ2000, 50, 10);
  chart->ObjOn.assign(kObjectCount, 0);
  chart->ObjOn[obEarth] = 1;
  EXPECT_EQ(CalcChart(*chart), "");
  EXPECT_NE(chart->Asc, 0);  // angles and houses are cast
  EXPECT_EQ(chart->ObjLon[obSun], 0);
  ExpectSafeToDraw(*chart);
}

TEST_F(CalcChartInput, EveryObjectSwitchedOn) {
  // Slots nothing computes (66..68, the stars, 88..99) stay 0 and have no house.
  auto chart = NewChart(kJ2000, 50, 10);
  chart->ObjOn.assign(kObjectCount, 1);
  EXPECT_EQ(CalcChart(*chart), "");
  EXPECT_NE(chart->ObjLon[obCupido], 0);
  for (int i : {66, 72, 99}) {
    EXPECT_EQ(chart->ObjLon[i], 0);
    EXPECT_EQ(chart->ObjHouse[i], 0);
  }
  ExpectSafeToDraw(*chart);
}

TEST_F(CalcChartInput, SwitchListsLongerOrShorterThanTheObjects) {
  auto chart = NewChart(kJ2000, 50, 10);
  chart->ObjOn.assign(kObjectCount + 1, 1);
  EXPECT_EQ(CalcChart(*chart), "CalcChart(): ObjOn has 101 entries, more than 100\r\n");
  ExpectSafeToDraw(*chart);

  // A shorter list switches the missing objects off.
  chart->ObjOn.assign(3, 1);
  EXPECT_EQ(CalcChart(*chart), "");
  EXPECT_NE(chart->ObjLon[obMoon], 0);
  EXPECT_EQ(chart->ObjLon[obMercury], 0);
  ExpectSafeToDraw(*chart);
}

TEST_F(CalcChartInput, PlacesAndMomentsWithoutAnswers) {
  struct Case {
    const char* name;
    double jd, lat, lon;
    const char* messages;  // expected text, or nullptr where only lines are counted
    int minLines;
  } const cases[] = {
      {"North Pole", kJ2000, 90, 0, nullptr, 0},
      {"South Pole", kJ2000, -90, 0, nullptr, 0},
      {"latitude 95", kJ2000, 95, 0,
       "CalcChart(): latitude 95 is outside -90..90; no angles or houses\r\n", 1},
      {"latitude not a number", kJ2000, kNotANumber, 0,
       "CalcChart(): latitude nan is outside -90..90; no angles or houses\r\n", 1},
      {"longitude not a number", kJ2000, 50, kNotANumber,
       "CalcChart(): the geographic longitude is not a number; no angles or houses\r\n", 1},
      {"moment not a number", kNotANumber, 50, 10, "CalcChart(): the moment is not a number\r\n",
       1},
      // Beyond the files (-5400..5400) and the built-in theory: every body reports, the
      // bodies of one report on one line (the planets, the Moon, the apogee, the node).
      {"year -20000", JulDay(1, 1, -20000, 0), 50, 10, nullptr, 4},
      {"year 30000", JulDay(1, 1, 30000, 0), -35, 150, nullptr, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto chart = NewChart(k.jd, k.lat, k.lon);
    const std::string messages = CalcChart(*chart);
    if (k.messages) {
      EXPECT_EQ(messages, k.messages);
    }
    EXPECT_GE(LineCount(messages), k.minLines) << messages;
    if (k.minLines == 4) {
      for (const char* body : {": Sun, Mercury", "Pluto", ": Moon\r\n", ": N.Node\r\n"}) {
        EXPECT_NE(messages.find(body), std::string::npos) << body;
      }
    }
    EXPECT_TRUE(std::isnan(k.jd) ? std::isnan(chart->JD) : chart->JD == k.jd);
    ExpectSafeToDraw(*chart);
  }
}

TEST_F(CalcChartInput, BodiesStayWhenThePlaceHasNoHouses) {
  auto chart = NewChart(kJ2000, 95, 0);
  CalcChart(*chart);
  auto good = NewChart(kJ2000, 45, 0);
  EXPECT_EQ(CalcChart(*good), "");
  EXPECT_EQ(chart->ObjLon[obMars], good->ObjLon[obMars]);
  EXPECT_EQ(chart->Asc, 0);
  EXPECT_EQ(chart->Cusps[4], 0);
}

TEST_F(CalcChartInput, ZoneOfFourteenHoursChangesNothing) {
  // The moment is UT; the zone only serves the local hours of the optional steps.
  auto plain = NewChart(kJ2000, 50, 10);
  CalcChart(*plain);
  for (double zone : {14.0, -14.0}) {
    SCOPED_TRACE(zone);
    auto chart = NewChart(kJ2000, 50, 10);
    chart->ZoneHours = zone;
    chart->DSTHours = 1;
    EXPECT_EQ(CalcChart(*chart), "");
    EXPECT_EQ(chart->ObjLon, plain->ObjLon);
    EXPECT_EQ(chart->Cusps, plain->Cusps);
    ExpectSafeToDraw(*chart);
  }
}

TEST_F(CalcChartInput, SwitchesOutOfRange) {
  struct Case {
    const char* name;
    void (*set)(TAstroChart&);
    const char* messages;
  } const cases[] = {
      {"house system 20: Equal (Asc)", [](TAstroChart& c) { c.HouseSystem = 20; },
       "CalcHouses(): house system 20 is outside 0..13; Equal (Asc) used\r\n"},
      {"sidereal mode 40", [](TAstroChart& c) { c.Ayanamsa.Mode = 40; },
       "CalcChart(): sidereal mode 40 gives no offset; tropical angles\r\n"
       "CalcLibraryPositions(): sidereal mode 40 is outside 0..22\r\n"},
      {"centre 50 in the own theory",
       [](TAstroChart& c) {
         EphemerisMode = emNone;
         c.Centre = 50;
       },
       nullptr},
      {"progression by MC method 7",
       [](TAstroChart& c) {
         c.ChartKind = ckProgDayYear;
         c.NatalJD = c.JD - 20;
         c.MCMethod = 7;
       },
       "ProgressedHouses(): MC method 7 is outside 0..3; houses of the moment kept\r\n"},
      {"progression with a natal moment that is not a number",
       [](TAstroChart& c) {
         c.ChartKind = ckProgDayYear;
         c.NatalJD = kNotANumber;
         c.MCMethod = mmMeanSun;
       },
       "CalcChart(): the natal moment is not a number; no natal chart\r\n"},
      {"direction to a target that is not a number",
       [](TAstroChart& c) {
         c.ChartKind = ckDirSolarArc;
         c.TargetJD = kNotANumber;
       },
       "DirectChart(): the target or the natal moment is not a number; no direction\r\n"},
      {"element scheme 9",
       [](TAstroChart& c) {
         c.CalcFlags = cfElements;
         c.ElementScheme = 9;
       },
       nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto chart = NewChart(kJ2000, 50, 10);
    k.set(*chart);
    const std::string messages = CalcChart(*chart);
    EphemerisMode = emExternal;
    if (k.messages) {
      EXPECT_EQ(messages, k.messages);
    } else {
      EXPECT_EQ(LineCount(messages), 1) << messages;
    }
    ExpectSafeToDraw(*chart);
  }
}

using EquatorialChart = ChartTest;

// The angles and cusps of an equatorial chart are its own ecliptic points turned into right
// ascension with the obliquity they were computed with: the Midheaven's right ascension is
// then the chart's sidereal time itself, and the East Point's 90 degrees further.
TEST_F(EquatorialChart, AnglesAndCuspsKeepTheChartsOwnObliquity) {
  struct TCase {
    const char* name;
    double jd, lat, lon;
    int32_t mode;
    uint8_t system;
    uint8_t ephemeris;
  } const cases[] = {
      {"J2000, 45 N 10 E, ephemeris files", kJ2000, 45, 10, 0, hsPlacidus, emExternal},
      {"J2000 with Lahiri", kJ2000, 45, 10, 3, hsPlacidus, emExternal},
      {"1900, Koch, 34 S", 2415020.5, -34, 151, 0, hsKoch, emExternal},
      {"2150, Regiomontanus, built-in theory", 2506332.0, 60, -20, 0, hsRegiomontanus, emInternal},
      {"the own theory", kJ2000 + 5000, 52, 13, 0, hsCampanus, emNone},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EphemerisMode = c.ephemeris;
    auto ecliptic = NewChart(c.jd, c.lat, c.lon);
    ecliptic->HouseSystem = c.system;
    ecliptic->Ayanamsa.Mode = c.mode;
    auto equatorial = std::make_unique<TAstroChart>(*ecliptic);
    equatorial->Equatorial = 1;
    ASSERT_EQ(CalcChart(*ecliptic), "");
    ASSERT_EQ(CalcChart(*equatorial), "");

    const double armc = equatorial->ARMC * kRadToDeg;
    EXPECT_LE(Distance(equatorial->Cusps[10], armc), 1e-9);
    EXPECT_LE(Distance(equatorial->MC, armc), 1e-9);
    EXPECT_LE(Distance(equatorial->ObjLon[obEastPoint], armc + 90), 1e-9);
    const double eps = equatorial->Obliquity * kRadToDeg;
    for (int h = 1; h <= 12; ++h) {
      double in[3] = {ecliptic->Cusps[h] - ecliptic->AyanOffset, 0, 1}, out[3];
      swe_cotrans(in, out, -eps);
      EXPECT_LE(Distance(equatorial->Cusps[h], out[0]), 1e-9) << "cusp " << h;
    }
  }
}

// The obliquity an equatorial chart asks libswe for is asked with the chart's own ephemeris:
// asked with the files' flag while the chart's bodies come from the built-in theory, it left
// libswe unable to give Chiron in about one chart in forty after it.
TEST_F(EquatorialChart, ChironStaysWithTheBuiltInTheory) {
  EphemerisMode = emInternal;
  for (int k = 0; k < 400; ++k) {
    auto chart = NewChart(2378496.5 + 547.3 * k, 50, 10);  // 1800 .. 2400
    chart->ObjOn[obChiron] = 1;
    chart->Equatorial = 1;
    EXPECT_EQ(CalcChart(*chart), "") << "JD " << chart->JD;
    EXPECT_TRUE(IsObjOn(*chart, obChiron));
  }
}

using OwnTheoryChart = ChartTest;

TEST_F(OwnTheoryChart, SpeedsInDegreesAndEquatorialWithTheMeanObliquity) {
  EphemerisMode = emNone;
  auto ecliptic = NewChart(kJ2000, 50, 10);
  EXPECT_EQ(CalcChart(*ecliptic), "");
  EXPECT_DOUBLE_EQ(ecliptic->ObjSpeed[obMoon], 12.5);
  EXPECT_DOUBLE_EQ(ecliptic->ObjSpeed[obNorthNode], -0.053);

  auto equatorial = NewChart(kJ2000, 50, 10);
  equatorial->Equatorial = 1;
  EXPECT_EQ(CalcChart(*equatorial), "");
  double x[6];
  char serr[AS_MAXCH];
  swe_calc_ut(kJ2000, SE_ECL_NUT, 0, x, serr);
  for (int i : {int(obSun), int(obMoon), int(obMars), int(obNorthNode)}) {
    SCOPED_TRACE("object " + std::to_string(i));
    double in[3] = {ecliptic->ObjLon[i], ecliptic->ObjLat[i], 1}, out[3];
    swe_cotrans(in, out, -x[1]);
    EXPECT_LE(Distance(equatorial->ObjLon[i], out[0]), 1e-9);
    EXPECT_NEAR(equatorial->ObjLat[i], out[1], 1e-9);
  }
  // The cusps turned with the obliquity they were computed with, the chart's own.
  double in[3] = {ecliptic->Cusps[4], 0, 1}, out[3];
  swe_cotrans(in, out, -equatorial->Obliquity * kRadToDeg);
  EXPECT_LE(Distance(equatorial->Cusps[4], out[0]), 1e-9);
}

TEST(EphemerisFilesOfYear, OnePairPerSixHundredYears) {
  struct Case {
    int year;
    const char* planets;
    const char* moon;
  } const cases[] = {
      {2000, "sepl_18.se1", "semo_18.se1"}, {1450, "sepl_12.se1", "semo_12.se1"},
      {599, "sepl_00.se1", "semo_00.se1"},  {1, "sepl_00.se1", "semo_00.se1"},
      {0, "sepl_00.se1", "semo_00.se1"},    {-1, "seplm06.se1", "semom06.se1"},
      {-100, "seplm06.se1", "semom06.se1"}, {-600, "seplm06.se1", "semom06.se1"},
      {-601, "seplm12.se1", "semom12.se1"}, {-20000, "seplm204.se1", "semom204.se1"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.year);
    const TEphemerisFilePair f = EphemerisFilesOfYear(k.year);
    EXPECT_EQ(f.Planets, k.planets);
    EXPECT_EQ(f.Moon, k.moon);
  }
}

class FileTest : public ChartTest {
 protected:
  void TearDown() override {
    TShortString err;
    SetEphePath(&err, test::EphemerisDir().c_str());
    ChartTest::TearDown();
  }
};

// The file names libswe itself asks for: in an empty folder its message names the planet
// file of the moment (the middle of the year, in the calendar of its day). It asks for the
// planet file before the Moon file, whose name has the same span.
TEST_F(FileTest, FileNamesAreTheOnesTheLibraryReads) {
  const fs::path dir = fs::path(::testing::TempDir()) / "kes-no-eph";
  fs::remove_all(dir);
  fs::create_directories(dir);
  TShortString err;
  ASSERT_EQ(SetEphePath(&err, dir.c_str())->Text[0], 0);
  const auto askedFor = [](double jd, int32_t body) {
    double x[6];
    char serr[AS_MAXCH] = "";
    swe_calc_ut(jd, body, SEFLG_SWIEPH, x, serr);
    const std::string text = serr;
    const size_t open = text.find("file '");
    const size_t close = text.find('\'', open + 6);
    return open == std::string::npos ? text : text.substr(open + 6, close - open - 6);
  };
  for (const int year : {2000, 1800, 1799, 600, 599, 1, 0, -1, -599, -600, -601, -1200, -1201,
                         -5400, -5401, -12000}) {
    SCOPED_TRACE(year);
    const double jd = swe_julday(year, 7, 1, 12, year < 1582 ? SE_JUL_CAL : SE_GREG_CAL);
    const TEphemerisFilePair f = EphemerisFilesOfYear(year);
    EXPECT_EQ(f.Planets, askedFor(jd, SE_MARS));
    EXPECT_EQ(f.Moon, "semo" + f.Planets.substr(4));
  }
}

TEST_F(FileTest, TheMoonFileMissingMeansTheBuiltInTheory) {
  // Only the planet file of 1800..2399 (and the asteroids) where libswe reads.
  const fs::path dir = fs::path(::testing::TempDir()) / "kes-chart-eph";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* f : {"sepl_18.se1", "seas_18.se1"}) {
    fs::create_symlink(test::EphemerisDir() / f, dir / f);
  }
  TShortString err;
  ASSERT_EQ(SetEphePath(&err, dir.c_str())->Text[0], 0);

  auto chart = NewChart(kJ2000, 50, 10);
  chart->ObjOn.assign(kObjectCount, 0);
  chart->ObjOn[obMoon] = chart->ObjOn[obMars] = 1;
  EXPECT_EQ(CalcChart(*chart), "");
  EXPECT_EQ(EphemerisModeInUse, emInternal);
  EXPECT_EQ(EphDir, dir.string() + "/");
  for (const auto& [obj, body] : {std::pair{int(obMoon), SE_MOON}, {int(obMars), SE_MARS}}) {
    double x[6];
    char serr[AS_MAXCH];
    swe_calc_ut(kJ2000, body, 260, x, serr);
    EXPECT_EQ(chart->ObjLon[obj], x[0]);
  }

  // With the Moon file too, the files.
  fs::create_symlink(test::EphemerisDir() / "semo_18.se1", dir / "semo_18.se1");
  EXPECT_EQ(CalcChart(*chart), "");
  EXPECT_EQ(EphemerisModeInUse, emExternal);
}

}  // namespace
}  // namespace kes
