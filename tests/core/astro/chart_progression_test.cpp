// Progressed houses, directions and harmonic charts against values worked out by hand from
// their rules, with the Swiss Ephemeris called directly for the positions they start from.
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/chart_calc.h"
#include "core/astro/chart/chart_progression.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/time/calendar.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "tests/core/astro/chart_fixture.h"

namespace kes {
namespace {

using test::ChartTest;
using test::Distance;
using test::NewChart;

// Degrees: the expected values come from the same library calls in another order.
constexpr double kProgressionTolerance = 1e-9;

// Paris, 15 June 1985, 8:30 UT; progressed 30 days (years) later.
const double kNatalJD = JulDay(15, 6, 1985, 8.5);
constexpr double kParisLat = 48.85, kParisLon = 2.35;
constexpr double kDaysOfLife = 30;
constexpr int32_t kLahiriMode = 3;

double MeanObliquity(double jd) {
  double x[6] = {};
  char serr[AS_MAXCH];
  swe_calc_ut(jd, SE_ECL_NUT, 0, x, serr);
  return x[1];
}

double RightAscension(double lon, double eps) {
  double in[3] = {lon, 0, 1}, out[3];
  swe_cotrans(in, out, -eps);
  return out[0];
}

double Ayanamsa(int32_t mode, double jd) {
  swe_set_sid_mode(mode - 2, 0, 0);
  return swe_get_ayanamsa(jd);
}

// The Sun's longitude and latitude by the Swiss Ephemeris, sidereal for a mode above 0.
std::array<double, 2> SweSun(double jd, int32_t flags, int32_t mode) {
  double x[6] = {};
  char serr[AS_MAXCH];
  swe_calc_ut(jd, SE_SUN, flags, x, serr);
  const double lon = mode ? Norm360(x[0] - Ayanamsa(mode, jd)) : x[0];
  return {lon, x[1]};
}

std::unique_ptr<TAstroChart> Cast(std::unique_ptr<TAstroChart> chart) {
  EXPECT_EQ(CalcChart(*chart), "");
  return chart;
}

std::unique_ptr<TAstroChart> Progressed(uint8_t method, int32_t mode = 0, double lat = kParisLat) {
  auto c = NewChart(kNatalJD + kDaysOfLife, lat, kParisLon);
  c->ChartKind = ckProgDayYear;
  c->NatalJD = kNatalJD;
  c->MCMethod = method;
  c->Ayanamsa.Mode = mode;
  return c;
}

void ExpectCusps(const TAstroChart& chart, const std::array<double, 13>& cusps, double off) {
  for (int h = 1; h <= 12; ++h) {
    SCOPED_TRACE("cusp " + std::to_string(h));
    EXPECT_LE(Distance(chart.Cusps[h], cusps[h] + off), kProgressionTolerance);
    EXPECT_EQ(chart.ObjLon[CuspObject(h)], chart.Cusps[h]);
  }
}

std::array<double, 13> PlacidusOfRA(double ra, double lat, double eps) {
  std::array<double, 13> cusps{};
  double ascmc[10];
  swe_houses_armc(ra, lat, eps, 'P', cusps.data(), ascmc);
  return cusps;
}

using ProgressedHouses = ChartTest;

TEST_F(ProgressedHouses, EachMethodFromTheNatalMidheaven) {
  auto natal = Cast(NewChart(kNatalJD, kParisLat, kParisLon));
  const double epsN = MeanObliquity(kNatalJD);
  const double meanSunArc = 0.98564733459779960714 * kDaysOfLife;
  const double solarArc =
      Norm360(SweSun(kNatalJD + kDaysOfLife, 258, 0)[0] - SweSun(kNatalJD, 258, 0)[0]);
  struct Case {
    const char* rule;
    uint8_t method;
    double ra;
  } const cases[] = {
      {"Mean Sun: natal MC + 0.98564733 x days, into RA", mmMeanSun,
       RightAscension(natal->MC + meanSunArc, epsN)},
      {"Solar Arc: natal MC + (progressed Sun - natal Sun), into RA", mmSolarArc,
       RightAscension(natal->MC + solarArc, epsN)},
      {"Naibod in RA: RA of the natal MC + 0.98564733 x days", mmNaibodRA,
       Norm360(RightAscension(natal->MC, epsN) + meanSunArc)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rule);
    auto chart = Cast(Progressed(k.method));
    ExpectCusps(*chart, PlacidusOfRA(k.ra, kParisLat, epsN), 0);
    EXPECT_EQ(chart->HouseSystem, hsPlacidus);
    EXPECT_LE(Distance(chart->Asc, chart->Cusps[1]), kProgressionTolerance);
    EXPECT_LE(Distance(chart->MC, chart->Cusps[10]), kProgressionTolerance);
    EXPECT_EQ(chart->JD, kNatalJD + kDaysOfLife);
  }
}

// In an equatorial chart the progressed cusps are turned into right ascension with the
// obliquity they were computed with: the progressed Midheaven is then the progressed right
// ascension itself, for every method.
TEST_F(ProgressedHouses, EquatorialMidheavenIsTheProgressedRightAscension) {
  auto natal = Cast(NewChart(kNatalJD, kParisLat, kParisLon));
  const double epsN = MeanObliquity(kNatalJD);
  const double meanSunArc = 0.98564733459779960714 * kDaysOfLife;
  struct Case {
    const char* rule;
    uint8_t method;
    double ra;
  } const cases[] = {
      {"Mean Sun", mmMeanSun, RightAscension(natal->MC + meanSunArc, epsN)},
      {"Naibod in RA", mmNaibodRA, Norm360(RightAscension(natal->MC, epsN) + meanSunArc)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rule);
    auto chart = Progressed(k.method);
    chart->Equatorial = 1;
    chart = Cast(std::move(chart));
    EXPECT_LE(Distance(chart->Cusps[10], k.ra), kProgressionTolerance);
    EXPECT_LE(Distance(chart->MC, k.ra), kProgressionTolerance);
  }
}

TEST_F(ProgressedHouses, SiderealFromTheTropicalMidheaven) {
  // Lahiri, solar arc: the arc between the sidereal Suns, added to the tropical natal MC;
  // the offset of the progressed moment on every cusp.
  auto natal = NewChart(kNatalJD, kParisLat, kParisLon);
  natal->Ayanamsa.Mode = kLahiriMode;
  natal = Cast(std::move(natal));
  const double epsN = MeanObliquity(kNatalJD);
  const double progressedJD = kNatalJD + kDaysOfLife;
  const double arc =
      Norm360(SweSun(progressedJD, 258, kLahiriMode)[0] - SweSun(kNatalJD, 258, kLahiriMode)[0]);
  const double tropicalMC = natal->MC + Ayanamsa(kLahiriMode, kNatalJD);
  const double ra = RightAscension(tropicalMC + arc, epsN);

  auto chart = Cast(Progressed(mmSolarArc, kLahiriMode));
  ExpectCusps(*chart, PlacidusOfRA(ra, kParisLat, epsN), -Ayanamsa(kLahiriMode, progressedJD));
}

TEST_F(ProgressedHouses, SystemsAndTheMomentMethod) {
  // Time: the houses of the progressed moment, as a natal chart cast for it.
  auto moment = Cast(NewChart(kNatalJD + kDaysOfLife, kParisLat, kParisLon));
  auto byTime = Progressed(mmTime);
  byTime->HouseSystem = hsAlcabitius;
  moment->HouseSystem = hsAlcabitius;
  moment = Cast(std::move(moment));
  byTime = Cast(std::move(byTime));
  EXPECT_EQ(byTime->Cusps, moment->Cusps);
  EXPECT_EQ(byTime->HouseSystem, hsAlcabitius);

  // From the MC: Alcabitius becomes Placidus; Regiomontanus is kept, with Placidus cusps.
  for (uint8_t system : {hsAlcabitius, hsRegiomontanus}) {
    auto chart = Progressed(mmMeanSun);
    chart->HouseSystem = system;
    chart = Cast(std::move(chart));
    EXPECT_EQ(chart->HouseSystem, system == hsAlcabitius ? hsPlacidus : hsRegiomontanus);
    auto placidus = Cast(Progressed(mmMeanSun));
    EXPECT_EQ(chart->Cusps, placidus->Cusps);
  }
}

constexpr const char* kPlacidusAt70 =
    "CalcHouses(): Placidus has no cusps beyond the polar circle, at latitude 70; Equal (Asc) "
    "used\r\n";

TEST_F(ProgressedHouses, BeyondThePolarCircleEqualHousesAsInTheNatalChart) {
  constexpr double kLat = 70;
  auto natal = NewChart(kNatalJD, kLat, kParisLon);
  EXPECT_EQ(CalcChart(*natal), kPlacidusAt70);
  EXPECT_EQ(natal->HouseSystem, hsEqualAsc);
  auto chart = Progressed(mmMeanSun, 0, kLat);
  EXPECT_EQ(CalcChart(*chart), kPlacidusAt70);
  EXPECT_EQ(chart->HouseSystem, hsEqualAsc);

  // The Ascendant of the progressed sidereal time by the chart's own formula.
  const double epsN = MeanObliquity(kNatalJD) * kDegToRad;
  const double R =
      RightAscension(natal->MC + 0.98564733459779960714 * kDaysOfLife, epsN * kRadToDeg) *
      kDegToRad;
  const double asc =
      Norm360(std::atan2(std::cos(R), -(std::sin(R) * std::cos(epsN) +
                                        std::sin(epsN) * std::tan(kLat * kDegToRad))) *
              kRadToDeg);
  for (int h = 1; h <= 12; ++h) {
    EXPECT_LE(Distance(chart->Cusps[h], asc + 30.0 * (h - 1)), kProgressionTolerance)
        << "cusp " << h;
  }
}

// Beyond the polar circle a chart whose houses give way to Equal (Asc) says so once, also
// when a progression casts its natal chart and its progressed houses as well.
TEST_F(ProgressedHouses, ThePolarFallbackIsToldOncePerChart) {
  const std::string progressedPlacidus =
      "ProgressedHouses(): Placidus has no cusps beyond the polar circle, at latitude 70; Equal "
      "(Asc) used\r\n";
  struct TCase {
    const char* name;
    bool progressed;
    uint8_t system;
    double lat;
    std::string told;
  } const cases[] = {
      {"natal Placidus at 70", false, hsPlacidus, 70, kPlacidusAt70},
      {"natal Koch at 70", false, hsKoch, 70,
       "CalcHouses(): Koch has no cusps beyond the polar circle, at latitude 70; Equal (Asc) "
       "used\r\n"},
      {"natal Regiomontanus at 70 keeps its formula", false, hsRegiomontanus, 70, ""},
      {"natal Placidus at 60", false, hsPlacidus, 60, ""},
      {"progressed Placidus at 70", true, hsPlacidus, 70, kPlacidusAt70},
      {"progressed Campanus at 70: its progressed houses are Placidus's", true, hsCampanus, 70,
       progressedPlacidus},
      {"progressed Meridian at 70 becomes Placidus there", true, hsMeridian, 70,
       progressedPlacidus},
      {"progressed Placidus at 60", true, hsPlacidus, 60, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto chart = c.progressed ? Progressed(mmMeanSun, 0, c.lat) : NewChart(kNatalJD, c.lat, 0);
    chart->HouseSystem = c.system;
    EXPECT_EQ(CalcChart(*chart), c.told);
    if (!c.told.empty()) {
      EXPECT_EQ(chart->HouseSystem, hsEqualAsc);
      EXPECT_EQ(CalcChart(*chart), "") << "the chart says Equal (Asc) from now on";
    }
  }
}

TEST_F(ProgressedHouses, TheNatalCastKeepsItsSwitchesToItself) {
  // The natal moment lies before Chiron's range, the progressed one inside the range of
  // Chiron's file.
  auto chart = NewChart(1967601.5 + 10, kParisLat, kParisLon);
  chart->ChartKind = ckProgDayYear;
  chart->NatalJD = 1958470.5 - 10;
  chart->MCMethod = mmMeanSun;
  chart = Cast(std::move(chart));
  EXPECT_TRUE(IsObjOn(*chart, obChiron));
  EXPECT_NE(chart->ObjLon[obChiron], 0);
}

using Directions = ChartTest;

// The chart of the moment itself, for the points that directions move.
std::unique_ptr<TAstroChart> Radix(int32_t mode = 0, uint8_t equatorial = 0) {
  auto c = NewChart(kNatalJD, kParisLat, kParisLon);
  c->Ayanamsa.Mode = mode;
  c->Equatorial = equatorial;
  return Cast(std::move(c));
}

std::unique_ptr<TAstroChart> Directed(uint8_t kind, double years, int32_t mode = 0,
                                      uint8_t equatorial = 0) {
  auto c = NewChart(kNatalJD, kParisLat, kParisLon);
  c->ChartKind = kind;
  c->NatalJD = kNatalJD;
  c->TargetJD = kNatalJD + years * kTropicalYearDays;
  c->Ayanamsa.Mode = mode;
  c->Equatorial = equatorial;
  return Cast(std::move(c));
}

TEST_F(Directions, DegreeForAYearMovesObjectsUpToFortyByOneDegree) {
  auto radix = Radix();
  auto chart = Directed(ckDirDegYear, 1);
  for (int i = 0; i < kObjectCount; ++i) {
    SCOPED_TRACE("object " + std::to_string(i));
    if (i <= obPoseidon) {
      EXPECT_LE(Distance(chart->ObjLon[i], radix->ObjLon[i] + 1), 1e-12);
      EXPECT_EQ(chart->ObjSpeed[i], 1.0);
    } else {
      EXPECT_EQ(chart->ObjLon[i], radix->ObjLon[i]);
    }
  }
  for (int h = 1; h <= 12; ++h) EXPECT_EQ(chart->Cusps[h], chart->ObjLon[CuspObject(h)]);
  EXPECT_EQ(chart->JD, kNatalJD);
}

TEST_F(Directions, SolarArcInTheChartsOwnZodiacAndCoordinates) {
  constexpr double kYears = 25;
  struct Case {
    const char* rule;
    int32_t mode;
    uint8_t equatorial;
    int32_t flags;
  } const cases[] = {
      {"tropical: the Sun's arc in longitude", 0, 0, 258},
      {"Lahiri: the arc between sidereal Suns, no extra ayanamsa", kLahiriMode, 0, 258},
      {"equatorial: the Sun's arc in right ascension", 0, 1, 258 + 2048},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rule);
    // Right ascensions carry no offset.
    const int32_t sidereal = k.equatorial ? 0 : k.mode;
    const auto from = SweSun(kNatalJD, k.flags, sidereal);
    const auto to = SweSun(kNatalJD + kYears, k.flags, sidereal);
    const double arc = to[0] - from[0], latArc = to[1] - from[1];
    auto radix = Radix(k.mode, k.equatorial);
    auto chart = Directed(ckDirSolarArc, kYears, k.mode, k.equatorial);
    int negative = 0;
    for (int i = obSun; i <= obPluto; ++i) {
      SCOPED_TRACE("object " + std::to_string(i));
      EXPECT_LE(Distance(chart->ObjLon[i], radix->ObjLon[i] + arc), kProgressionTolerance);
      // Latitudes move by the Sun's latitude arc, and a negative one stays negative.
      EXPECT_NEAR(chart->ObjLat[i], radix->ObjLat[i] + latArc, kProgressionTolerance);
      negative += radix->ObjLat[i] < -0.1;
    }
    EXPECT_GT(negative, 0);
  }
}

// The chart's Ascendant and Midheaven are directed with its points: libswe's angles of the
// natal moment and place, moved by the direction's arc.
TEST_F(Directions, TheAnglesOfADirectedChartAreDirectedToo) {
  constexpr double kYears = 30;
  double cusps[13], ascmc[10];
  ASSERT_GE(swe_houses(kNatalJD, kParisLat, kParisLon, 'P', cusps, ascmc), 0);
  const auto from = SweSun(kNatalJD, 258, 0);
  const auto to = SweSun(kNatalJD + kYears, 258, 0);
  const struct {
    const char* name;
    uint8_t kind;
    double arc;  // degrees
  } cases[] = {{"a degree for a year", ckDirDegYear, kYears},
               {"the solar arc", ckDirSolarArc, to[0] - from[0]}};
  // The chart's angles come from its mean sidereal time and obliquity, libswe's from the
  // true ones: a few arc-seconds apart.
  constexpr double kAngleTolerance = 15.0 / 3600;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto chart = Directed(c.kind, kYears);
    EXPECT_LE(Distance(chart->Asc, ascmc[SE_ASC] + c.arc), kAngleTolerance);
    EXPECT_LE(Distance(chart->MC, ascmc[SE_MC] + c.arc), kAngleTolerance);
    EXPECT_EQ(chart->Asc, chart->ObjLon[obAsc]);
    EXPECT_EQ(chart->MC, chart->ObjLon[obMC]);
    EXPECT_EQ(chart->Asc, chart->Cusps[1]);
  }
}

TEST(DirectChart, SolarArcLatitudesStayWithinTheSphere) {
  auto chart = NewChart(kNatalJD, kParisLat, kParisLon);
  chart->ChartKind = ckDirSolarArc;
  chart->NatalJD = kNatalJD;
  chart->TargetJD = kNatalJD;  // k = 0: the arc is the Sun's own offset
  chart->ObjLon[obSun] = SweSun(kNatalJD, 258, 0)[0];
  chart->ObjLat[obSun] = 5;  // 5 degrees off the Sun's true latitude
  chart->ObjLat[obMars] = -88;
  chart->ObjLat[obVenus] = -4.5;
  EXPECT_EQ(DirectChart(*chart, 258), "");
  EXPECT_EQ(chart->ObjLat[obMars], -90);
  EXPECT_NEAR(chart->ObjLat[obVenus], -9.5, 1e-3);
}

using HarmonicCharts = ChartTest;

TEST_F(HarmonicCharts, LongitudesMultipliedCuspsKeepTheirDistances) {
  const double jd = JulDay(12, 3, 1990, 14.25);
  for (uint8_t system : {hsPlacidus, hsNatural, hsEqualMC}) {
    SCOPED_TRACE("house system " + std::to_string(system));
    auto base = NewChart(jd, 52.52, 13.4);
    base->HouseSystem = system;
    base = Cast(std::move(base));
    for (uint8_t n : {1, 2, 5}) {
      SCOPED_TRACE("harmonic " + std::to_string(n));
      auto chart = NewChart(jd, 52.52, 13.4);
      chart->HouseSystem = system;
      chart->Harmonic = n;
      chart = Cast(std::move(chart));
      for (int i = obSun; i <= obEastPoint; ++i) {
        EXPECT_LE(Distance(chart->ObjLon[i], n * base->ObjLon[i]), 1e-9) << "object " << i;
      }
      EXPECT_LE(Distance(chart->Cusps[1], n * base->Cusps[1]), 1e-9);
      if (n > 1) {
        EXPECT_EQ(chart->Asc, chart->Cusps[1]);
      }
      for (int h = 2; h <= 12; ++h) {
        EXPECT_NEAR(Norm360(chart->Cusps[h] - chart->Cusps[1]),
                    Norm360(base->Cusps[h] - base->Cusps[1]), 1e-9)
            << "cusp " << h;
      }
    }
  }
}

}  // namespace
}  // namespace kes
