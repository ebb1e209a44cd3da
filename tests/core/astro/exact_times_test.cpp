// Exact moments of longitudes and aspects against moments found from libswe called directly
// (sampled and bisected), for every aspect kind, and the texts that report them.
#include "core/astro/search/exact_times.h"

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/time/calendar.h"
#include "core/model/chart/objects.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/text/language.h"
#include "tests/core/astro/day_units.h"
#include "tests/core/astro/swe_reference.h"

namespace kes {
namespace {

using test::kSecond;
using test::SweFirstCrossing;
using test::SweLon;
using test::Wrap;

constexpr double kHour = 1.0 / 24;

// The first moment after from at which body1 stands elongation degrees ahead of body2.
double SweElongationMoment(int body1, int body2, double elongation, double from, double days) {
  const auto t = SweFirstCrossing(
      [&](double jd) { return Wrap(SweLon(jd, body1) - SweLon(jd, body2) - elongation); }, from,
      from + days, 0.05);
  EXPECT_TRUE(t.has_value());
  return t.value_or(from);
}

// A grid whose cell (p1, p2) holds an aspect of kind at the given orb.
std::unique_ptr<TAspectGrid> GridWith(int p1, int p2, int kind, double orb, bool applying) {
  auto grid = std::make_unique<TAspectGrid>();
  ClearAspectGrid(*grid);
  grid->Kind[p1][p2] = static_cast<uint8_t>(kind);
  grid->Separation[p1][p2] = AspectAngles[kind] + orb;
  grid->Applying[p1][p2] = applying ? 1 : 0;
  return grid;
}

const double kNewMoonJan2024 = JulDay(11, 1, 2024, 11.95);

// Every kind on both sides: the Moon ahead of the Sun by the angle, and behind it.
TEST(ExactAspectTime, EveryKindOnEitherSideAgreesWithLibsweToASecond) {
  for (int kind = 0; kind < kAspectCount; ++kind) {
    for (const double side : {1.0, -1.0}) {
      const double angle = AspectAngles[kind];
      if (side < 0 && (angle == 0 || angle == 180)) continue;
      SCOPED_TRACE(std::to_string(kind) + (side > 0 ? " ahead" : " behind"));
      const double exact = SweElongationMoment(obMoon, obSun, side * angle, kNewMoonJan2024, 29);
      const auto grid = GridWith(obMoon, obSun, kind, 0.5, true);
      for (const double start : {exact - kHour, exact + kHour}) {
        double jd = start;
        const std::string text = ExactAspectTime(jd, obMoon, obSun, *grid);
        EXPECT_NEAR(jd, exact, kSecond);
        EXPECT_EQ(text.rfind("? [", 0), std::string::npos) << text;
      }
    }
  }
}

struct TPairCase {
  const char* name;
  int body1, body2;
  int kind;
  double from;         // the reference search starts here
  double days;         // and looks this long
  double startOffset;  // days from the exact moment where ExactAspectTime starts
};

// Each row is a distinct risk.
const TPairCase kPairs[] = {
    // The search that ignored the kind answered the opposition five days later.
    {"Sun-Moon trine started three minutes after it", obSun, obMoon, 3, JulDay(20, 1, 2024, 0), 1,
     3 / 1440.0},
    // ... and for a quintile the square of the day after.
    {"Sun-Moon quintile started an hour before", obSun, obMoon, 9, JulDay(16, 1, 2024, 12), 1,
     -kHour},
    {"Jupiter-Saturn conjunction, a slow pair, a day before", obJupiter, obSaturn, 0,
     JulDay(20, 12, 2020, 0), 3, -1},
    {"Sun-Mercury conjunction with Mercury retrograde", obSun, obMercury, 0, JulDay(9, 4, 2024, 0),
     5, -0.5},
    {"Mars-Venus square, Mars about to turn retrograde", obMars, obVenus, 2, JulDay(3, 9, 2020, 0),
     3, -0.7},
    // The Sun at 29.98 Sagittarius, the Moon at 0.03 Taurus: degrees within the signs differ.
    {"Sun-Moon trine on either side of sign boundaries", obSun, obMoon, 3, JulDay(21, 12, 2023, 12),
     1, -kHour},
};

TEST(ExactAspectTime, PairsOfEverySpeedAgreeWithLibswe) {
  for (const TPairCase& c : kPairs) {
    SCOPED_TRACE(c.name);
    const double angle = AspectAngles[c.kind];
    double exact = 0;
    for (const double side : {1.0, -1.0}) {
      const auto t = SweFirstCrossing(
          [&](double jd) { return Wrap(SweLon(jd, c.body1) - SweLon(jd, c.body2) - side * angle); },
          c.from, c.from + c.days, 0.05);
      if (t && (exact == 0 || *t < exact)) exact = *t;
    }
    ASSERT_NE(exact, 0);
    const auto grid = GridWith(c.body1, c.body2, c.kind, 0.3, false);
    double jd = exact + c.startOffset;
    ExactAspectTime(jd, c.body1, c.body2, *grid);
    EXPECT_NEAR(jd, exact, kSecond);
  }
}

TEST(ExactAspectTime, TrineTextGivesTheMomentAndTheShift) {
  // The Sun-Moon trine of 20 January 2024 is exact at 13:57:10 UT.
  const double exact = SweElongationMoment(obMoon, obSun, 120, JulDay(20, 1, 2024, 0), 1);
  const auto grid = GridWith(obSun, obMoon, 3, 1.2, true);
  double jd = exact - kHour;
  EXPECT_EQ(ExactAspectTime(jd, obSun, obMoon, *grid),
            "20 Jan 2024 13:57:10 UT \r\n+01:00 [0.00000°]");
  jd = exact - 3;
  EXPECT_EQ(ExactAspectTime(jd, obSun, obMoon, *grid),
            "20 Jan 2024 13:57:10 UT \r\n3.00 days [0.00000°]");
}

TEST(ExactAspectTime, PointsWithoutABodyGiveTheOrbWithAQuestionMark) {
  const auto grid = GridWith(obSun, obAsc, 2, 0.25, true);
  const double start = JulDay(20, 1, 2024, 12);
  double jd = start;
  EXPECT_EQ(ExactAspectTime(jd, obSun, obAsc, *grid), "? [0.2500°]");
  EXPECT_EQ(jd, start);
}

TEST(ExactAspectTime, CellWithoutAspectIsAnError) {
  auto grid = std::make_unique<TAspectGrid>();
  ClearAspectGrid(*grid);
  double jd = JulDay(1, 1, 2024, 0);
  EXPECT_THROW(ExactAspectTime(jd, obSun, obMoon, *grid), RangeError);
  EXPECT_THROW(ExactAspectTime(jd, obSun, 100, *grid), RangeError);
}

TEST(ExactElongationTime, KeepsTheSideTheBodiesStandOn) {
  // The Moon 100 degrees behind the Sun, asked for 90: the square behind, not the one ahead.
  const double behind = SweElongationMoment(obMoon, obSun, -90, kNewMoonJan2024, 29);
  double jd = behind - 0.7;
  ASSERT_LT(Wrap(SweLon(jd, obMoon) - SweLon(jd, obSun)), 0);
  EXPECT_TRUE(ExactElongationTime(jd, obMoon, obSun, 90));
  EXPECT_NEAR(jd, behind, kSecond);
}

TEST(ExactLongitudeTime, SunReachesZeroAriesAcrossTheWrap) {
  char serr[AS_MAXCH] = "";
  const double equinox = swe_solcross_ut(0, JulDay(1, 3, 2024, 0), SEFLG_SWIEPH, serr);
  double jd = equinox - 1.8;  // the Sun near 358 degrees
  EXPECT_LT(ExactLongitudeTime(jd, obSun, 0), 1e-6);
  EXPECT_NEAR(jd, equinox, kSecond);
  double none = equinox;
  EXPECT_EQ(ExactLongitudeTime(none, obAsc, 0), 360);
  EXPECT_EQ(none, equinox);
}

TEST(AspectDescription, ApplyingAndSeparatingAspectsInOneLineWithTheirExactMoment) {
  const double exact = SweElongationMoment(obMoon, obSun, 120, JulDay(20, 1, 2024, 0), 1);
  const auto applying = GridWith(obSun, obMoon, 3, 0.5, true);
  double jd = exact - kHour;
  EXPECT_EQ(AspectDescription(jd, obSun, obMoon, *applying),
            "Trine (120°) Sun - Moon (0.50° A)\nExact at 20 Jan 2024 13:57:10 UT \r\n+01:00 "
            "[0.00000°]");
  EXPECT_NEAR(jd, exact, kSecond);

  const auto separating = GridWith(obSun, obMoon, 3, -0.25, false);
  jd = exact + kHour;
  const std::string text = AspectDescription(jd, obSun, obMoon, *separating);
  EXPECT_EQ(text.substr(0, text.find('\n')), "Trine (120°) Sun - Moon (0.25°  S)");

  const uint8_t saved = Lng;
  Lng = lngRussian;
  jd = exact;
  EXPECT_EQ(AspectDescription(jd, obSun, obMoon, *applying).rfind("Трин (120°) Солнце - Луна", 0),
            0u);
  Lng = saved;
}

TEST(AspectDescription, CellWithoutAspectGivesNoText) {
  auto grid = std::make_unique<TAspectGrid>();
  ClearAspectGrid(*grid);
  double jd = JulDay(1, 1, 2024, 0);
  EXPECT_EQ(AspectDescription(jd, obSun, obMoon, *grid), "");
  EXPECT_THROW(AspectDescription(jd, -1, obMoon, *grid), RangeError);
}

}  // namespace
}  // namespace kes
