// numeron's GetHouses and kesper's CalcHouses run the same house formulas. Over one grid of
// dates, places, zodiacs and systems they agree to rounding, except where their conventions
// differ on purpose:
// - beyond the polar limit kesper's Alcabitius gives way to Equal (Asc); numeron's keeps the
//   semi-arcs of the Ascendant, which rises everywhere;
// - beyond the polar circle numeron turns its Ascendant where the formula gives the setting
//   point, and Regiomontanus, Campanus and Topocentric turn every cusp with it; kesper's
//   house routine takes the Ascendant it is given and turns nothing;
// - Whole Sign snaps an Ascendant a rounding error from a sign's beginning: numeron below
//   every sign, kesper within 1e-10 of a tropical cardinal point;
// - On sign cusp is numeron's alone.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/astro/houses/houses.h"
#include "core/model/chart/astro_chart.h"
#include "core/model/chart/chart_codes.h"
#include "formulas/house_systems.h"
#include "numeron.h"

namespace kes {
namespace {

namespace F = formulas;

constexpr double kRad = 180 / 3.14159265358979323846;
// Degrees: both engines run one formula; the latitude passes through radians on numeron's
// side, which moves the last binary places.
constexpr double kTolerance = 1e-9;

double Distance(double a, double b) {
  const double d = std::fabs(std::fmod(a - b, 360.0));
  return std::min(d, 360 - d);
}

struct TSystemPair {
  int32_t numeron;
  uint8_t kesper;
  const char* name;
};

constexpr TSystemPair kSystems[] = {
    {numHousePlacidus, hsPlacidus, "Placidus"},
    {numHouseKoch, hsKoch, "Koch"},
    {numHouseEqual, hsEqualAsc, "Equal"},
    {numHouseCampanus, hsCampanus, "Campanus"},
    {numHouseMeridian, hsMeridian, "Meridian"},
    {numHouseRegiomontanus, hsRegiomontanus, "Regiomontanus"},
    {numHousePorphyry, hsPorphyry, "Porphyry"},
    {numHouseMorinus, hsMorinus, "Morinus"},
    {numHouseTopocentric, hsTopocentric, "Topocentric"},
    {numHouseAlcabitius, hsAlcabitius, "Alcabitius"},
    {numHouseEqualMC, hsEqualMC, "Equal MC"},
    {numHouseNeoPorphyry, hsNeoPorphyry, "Neo-Porphyry"},
    {numHouseWholeSign, hsWholeSign, "Whole Sign"},
    {numHouseNull, hsNatural, "Natural"},
};

bool TurnsWithAscendant(int32_t system) {
  return system == numHouseRegiomontanus || system == numHouseCampanus ||
         system == numHouseTopocentric;
}

// Degrees: the Ascendant of the plain formula, before any turning.
double PlainAscendant(double ramc, double obliquity, double lat, double offset) {
  const double x =
      -std::sin(ramc) * std::cos(obliquity) - std::tan(lat / kRad) * std::sin(obliquity);
  return std::atan2(std::cos(ramc), x) * kRad + offset;
}

TEST(HouseEngines, AgreeOverOneGridExceptTheDocumentedDifferences) {
  // 1600 (a larger obliquity: the polar limit falls below 66.55), 1900, 2000.
  const double days[] = {2305447.5 + 0.3, 2415020.5 + 0.71, 2451545.0};
  const double latitudes[] = {0, 23.4, -33.9, 51.5, -55, 66, 66.5, -66.52, 67, -70, 80, 89};
  const double longitudes[] = {0, 97.3, -122.4, 151.2, 33.3, -71.9};
  const int32_t zodiacs[] = {0, 3};  // tropical; Lahiri
  int turned = 0, alcabitiusPolar = 0;
  for (const double jd : days) {
    for (const double lat : latitudes) {
      for (const double lon : longitudes) {
        for (const int32_t zodiac : zodiacs) {
          for (const TSystemPair& s : kSystems) {
            ChartInfo ci{};
            ci.JD = jd;
            ci.Time = 24 * (jd + 0.5 - std::floor(jd + 0.5));
            ci.GeoLat = lat;
            ci.GeoLon = lon;
            ci.HouseSystem = s.numeron;
            ci.Ayanamsa.Mode = zodiac;
            ci.Ayanamsa.JD = jd;
            double vertex = 0, n[13] = {};
            const HouseFrame f = GetHouses(ci, &vertex, n);
            ASSERT_EQ(f.Status & numHousesBadInput, 0);

            TAstroChart chart;
            chart.ARMC = f.RAMC;
            chart.Obliquity = f.Obliquity;
            chart.GeoLat = lat;
            chart.AyanOffset = f.AyanOffset;
            chart.Asc = f.Asc;
            chart.MC = f.MC;
            chart.HouseSystem = s.kesper;
            const std::string messages = CalcHouses(chart);
            const auto& k = chart.Cusps;

            const bool polar = F::BeyondPolarLimit(lat, f.Obliquity);
            const std::string where = std::string(s.name) + " jd " + std::to_string(jd) + " lat " +
                                      std::to_string(lat) + " lon " + std::to_string(lon) +
                                      " zodiac " + std::to_string(zodiac);
            // The polar rule: both engines fall back for Placidus and Koch, kesper also for
            // Alcabitius.
            const bool kesperFellBack = chart.HouseSystem == hsEqualAsc && s.kesper != hsEqualAsc;
            EXPECT_EQ(kesperFellBack, !messages.empty()) << where;
            if (s.numeron == numHouseAlcabitius && polar) {
              ++alcabitiusPolar;
              EXPECT_EQ(f.Status, 0) << where;
              EXPECT_TRUE(kesperFellBack) << where;
              for (int i = 1; i <= 12; ++i) {
                EXPECT_TRUE(std::isfinite(n[i])) << where;
                EXPECT_NEAR(Distance(k[i], f.Asc + 30 * (i - 1)), 0, kTolerance) << where;
              }
              continue;
            }
            EXPECT_EQ((f.Status & numHousesPolarFallback) != 0, kesperFellBack) << where;

            const bool ascTurned =
                Distance(PlainAscendant(f.RAMC, f.Obliquity, lat, f.AyanOffset), f.Asc) > 90;
            if (ascTurned) {
              EXPECT_TRUE(polar) << where;
            }
            const double turn = ascTurned && TurnsWithAscendant(s.numeron) ? 180 : 0;
            if (turn != 0) ++turned;
            for (int i = 1; i <= 12; ++i) {
              EXPECT_NEAR(Distance(n[i], k[i] + turn), 0, kTolerance) << where << " cusp " << i;
            }
          }
        }
      }
    }
  }
  // The grid reaches both polar differences.
  EXPECT_GT(turned, 0);
  EXPECT_GT(alcabitiusPolar, 0);
}

// Whole Sign's two snaps, on the shared routine: the sign of cusp 1.
TEST(HouseEngines, WholeSignSnaps) {
  struct TCase {
    double tropicalAsc, offset;
    F::TSignSnap snap;
    double cusp1;
  };
  constexpr double kBelow = 1e-11;
  const TCase cases[] = {
      // Just below 0 Taurus: only numeron's snap moves it on.
      {30 - kBelow, 0, F::TSignSnap::BelowEverySign, 30},
      {30 - kBelow, 0, F::TSignSnap::CardinalTropical, 0},
      // Just below 0 Libra, a cardinal point: both snap.
      {180 - kBelow, 0, F::TSignSnap::BelowEverySign, 180},
      {180 - kBelow, 0, F::TSignSnap::CardinalTropical, 180},
      // Just above 0 Aries: both stay.
      {kBelow, 0, F::TSignSnap::BelowEverySign, 0},
      {kBelow, 0, F::TSignSnap::CardinalTropical, 0},
      // Sidereal: kesper snaps at the tropical cardinal point, numeron at the sidereal sign.
      {90 - kBelow, -24, F::TSignSnap::BelowEverySign, 60},
      {90 - kBelow, -24, F::TSignSnap::CardinalTropical, 60},
      {54 - kBelow, -24, F::TSignSnap::BelowEverySign, 30},
      {54 - kBelow, -24, F::TSignSnap::CardinalTropical, 0},
  };
  for (const TCase& c : cases) {
    F::THouseInput in;
    in.AyanOffset = c.offset;
    in.Asc = c.tropicalAsc + c.offset;
    in.SignSnap = c.snap;
    F::TCusps cusps{};
    F::HousesWholeSign(in, cusps);
    EXPECT_DOUBLE_EQ(cusps[1], c.cusp1) << c.tropicalAsc << " " << c.offset;
    EXPECT_DOUBLE_EQ(cusps[12], std::fmod(c.cusp1 + 330, 360)) << c.tropicalAsc;
  }
}

}  // namespace
}  // namespace kes
