#include "core/astro/chart/aspects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/chart_calc.h"
#include "core/astro/math/angle_math.h"
#include "core/model/base/errors.h"
#include "core/model/names/aspect_tables.h"
#include "tests/core/astro/chart_fixture.h"

namespace kes {
namespace {

enum TKind { kCon = 0, kOpp = 1, kSqu = 2, kTri = 3, kSex = 4, kGR42 = 21 };

struct TPoint {
  int obj;
  double lon;
  double speed = 0;
};

// Every object switched on; the objects not given stand at 0 Aries, motionless.
TAstroChart MakeChart(std::initializer_list<TPoint> points) {
  TAstroChart c;
  c.ObjOn.assign(kObjectCount, 1);
  for (const TPoint& p : points) {
    c.ObjLon[p.obj] = p.lon;
    c.ObjSpeed[p.obj] = p.speed;
  }
  return c;
}

std::unique_ptr<TAspectBlock> NewBlock() {
  return std::make_unique<TAspectBlock>();
}

TOrbTable TableOf(double applying, double separating) {
  TOrbTable t;
  for (int k = 0; k < kAspectCount; ++k) {
    for (int i = 0; i < kAspectObjectCount; ++i) {
      for (int j = 0; j < kAspectObjectCount; ++j) {
        t.At(osApplying, k, i, j) = applying;
        t.At(osSeparating, k, i, j) = separating;
      }
    }
  }
  return t;
}

std::vector<double> FlatOrbs(double orb) {
  return std::vector<double>(kAspectCount, orb);
}

TEST(AspectArcs, ShorterArcForwardArcAndModulo) {
  struct TCase {
    const char* name;
    double got, want;
  } cases[] = {
      {"shorter arc across 0 Aries", ArcDistance(350, 10), 20},
      {"shorter arc either order", ArcDistance(10, 350), 20},
      {"shorter arc of an opposition", ArcDistance(0, 180), 180},
      {"shorter arc just past 180", ArcDistance(0, 181), 179},
      {"forward arc across 0 Aries", ForwardArc(10, 350), 20},
      {"forward arc the long way", ForwardArc(350, 10), 340},
      {"arc modulo across 0 Aries", ArcMod(350, 10, 360), 20},
      {"arc modulo of a sign", ArcMod(10, 75, 30), 5},
  };
  for (const TCase& c : cases) EXPECT_DOUBLE_EQ(c.got, c.want) << c.name;
}

TEST(AspectPairs, FilterRefusesNodesAlwaysAndAxesWithinOneChart) {
  struct TCase {
    int p, q, mode;
    bool allowed;
  } cases[] = {
      {16, 17, 1, false}, {17, 16, 2, false},  // the two lunar nodes
      {5, 5, 1, false},   {5, 5, 2, true},     // a point with itself only between charts
      {21, 27, 1, false}, {27, 21, 1, false}, {24, 30, 1, false}, {30, 24, 1, false},
      {21, 27, 2, true},  {24, 30, 2, true},  {1, 2, 1, true},    {16, 18, 1, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PairFilter(c.p, c.q, c.mode), c.allowed) << c.p << "-" << c.q << " mode " << c.mode;
  }
}

// Hand-computed with the rule: applying when the separation moves toward the exact angle.
struct TApplyCase {
  const char* name;
  double lonA, speedA, lonB, speedB;
  int kind;
  bool applying;
};
constexpr TApplyCase kApplyCases[] = {
    {"faster point ahead leaves the conjunction", 12, 1.5, 10, 1.2, kCon, false},
    {"faster point behind closes the conjunction", 10, 1.5, 12, 1.2, kCon, true},
    {"conjunction closing across 0 Aries", 359, 1.0, 1, 0.5, kCon, true},
    {"conjunction opening across 0 Aries", 1, 1.0, 359, 0.5, kCon, false},
    {"retrograde point backs into the conjunction", 12, -0.5, 10, 1.0, kCon, true},
    {"retrograde point backs out of the conjunction", 8, -0.5, 10, 0.1, kCon, false},
    {"retrograde point backs over 0 Aries toward the other", 1, -0.8, 358, 0.2, kCon, true},
    {"square widening toward exact", 100, 1.0, 12, 0.1, kSqu, true},
    {"square widening past exact", 103, 1.0, 12, 0.1, kSqu, false},
    {"square across 0 Aries narrowing away from exact", 300, 1.0, 28, 0.1, kSqu, false},
    {"opposition widening toward 180 across 0 Aries", 10, 0.1, 189, 1.0, kOpp, true},
    {"opposition widening past 180", 10, 0.1, 191, 1.0, kOpp, false},
    {"exact sextile counts as separating", 70, 1.0, 10, 0.0, kSex, false},
    {"equal speeds count as separating", 12, 1.0, 10, 1.0, kCon, false},
};

TEST(AspectApplying, HandComputedCases) {
  for (const TApplyCase& c : kApplyCases) {
    EXPECT_EQ(ApplyingByLongitude(c.lonA, c.lonB, c.speedA, c.speedB, AspectAngles[c.kind]),
              c.applying)
        << c.name;
  }
}

// The flag agrees with the motion itself: a moment later the separation is nearer the angle.
TEST(AspectApplying, AgreesWithTheSeparationAMomentLater) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<double> lon(0, 360), speed(-2, 15);
  std::uniform_int_distribution<int> kind(0, kAspectCount - 1);
  constexpr double h = 1e-5;  // days
  int checked = 0;
  for (int n = 0; n < 20000; ++n) {
    const double a = lon(rng), b = lon(rng), va = speed(rng), vb = speed(rng);
    const double angle = AspectAngles[kind(rng)];
    const double s = ArcDistance(a, b);
    // Skip what a step of h could carry across the angle or across 0 or 180.
    if (std::abs(s - angle) < 1e-3 || s < 1e-3 || s > 180 - 1e-3) continue;
    const double s2 = ArcDistance(Norm360(a + va * h), Norm360(b + vb * h));
    if (std::abs(std::abs(s2 - angle) - std::abs(s - angle)) < 1e-12) continue;
    SCOPED_TRACE(testing::Message() << a << " " << va << " " << b << " " << vb << " " << angle);
    EXPECT_EQ(ApplyingByLongitude(a, b, va, vb, angle), std::abs(s2 - angle) < std::abs(s - angle));
    ++checked;
  }
  EXPECT_GT(checked, 19000);
}

// The three routines and the cross-chart pass give a pair the same flag.
TEST(AspectApplying, EveryRoutineUsesTheSameRule) {
  for (const TApplyCase& c : kApplyCases) {
    SCOPED_TRACE(c.name);
    // Orbs that let only the case's kind fit (a zero table orb would mean 5).
    TOrbTable table = TableOf(1e-6, 1e-6);
    std::vector<double> flat = FlatOrbs(0);
    for (int i = 0; i < kAspectObjectCount; ++i) {
      for (int j = 0; j < kAspectObjectCount; ++j) {
        table.At(osApplying, c.kind, i, j) = table.At(osSeparating, c.kind, i, j) = 4;
      }
    }
    flat[c.kind] = 4;

    const TAstroChartA one = {MakeChart({{1, c.lonA, c.speedA}, {3, c.lonB, c.speedB}})};
    const TAstroChartA two = {MakeChart({{1, c.lonA, c.speedA}}),
                              MakeChart({{3, c.lonB, c.speedB}})};
    auto block = NewBlock();
    const auto expect = [&](const TAspectGrid& grid, const char* routine) {
      EXPECT_EQ(grid.Cell(1, 3).Kind, c.kind) << routine;
      EXPECT_EQ(grid.Cell(1, 3).Applying, c.applying) << routine;
    };
    CalcAspects(one, *block, table, 1.0);
    expect(block->Grids[0], "CalcAspects");
    CalcAspects(two, *block, table, 1.0);
    expect(block->Grids[2], "CalcAspects between charts");
    CalcAspectsForPoints(one, *block, flat);
    expect(block->Grids[0], "CalcAspectsForPoints");
    CalcAspectsForPoints(two, *block, flat);
    expect(block->Grids[2], "CalcAspectsForPoints between charts");
    ClearAspectGrid(block->Grids[0]);
    CalcAspectsOneChart(one[0], block->Grids[0], flat);
    expect(block->Grids[0], "CalcAspectsOneChart");
  }
}

// Positions of the Swiss Ephemeris for a moment when Mercury is retrograde: the flag of every
// aspect among the Sun to Pluto agrees with the separation a minute later.
TEST(AspectApplying, AgreesWithTheEphemerisWhileMercuryIsRetrograde) {
  const double jd = swe_julday(2023, 5, 1, 0.0, SE_GREG_CAL);
  constexpr double minute = 1.0 / 1440;
  TAstroChart now = MakeChart({}), later = MakeChart({});
  char serr[AS_MAXCH];
  for (int obj = obSun; obj <= obPluto; ++obj) {
    double x[6];
    ASSERT_GE(swe_calc_ut(jd, obj - 1, SEFLG_SWIEPH | SEFLG_SPEED, x, serr), 0) << serr;
    now.ObjLon[obj] = x[0];
    now.ObjSpeed[obj] = x[3];
    ASSERT_GE(swe_calc_ut(jd + minute, obj - 1, SEFLG_SWIEPH, x, serr), 0) << serr;
    later.ObjLon[obj] = x[0];
  }
  ASSERT_LT(now.ObjSpeed[obMercury], 0) << "Mercury should be retrograde";

  auto block = NewBlock();
  int applying = 0, separating = 0, mercury = 0;
  const auto check = [&](const TAspectGrid& grid, const char* routine) {
    for (int i = obSun; i <= obPluto; ++i) {
      for (int j = i + 1; j <= obPluto; ++j) {
        const AspectCell cell = grid.Cell(i, j);
        if (cell.Kind < 0) continue;
        const double angle = AspectAngles[cell.Kind];
        const double off = std::abs(cell.Separation - angle);
        const double offLater = std::abs(ArcDistance(later.ObjLon[i], later.ObjLon[j]) - angle);
        if (off < 0.02) continue;  // the Moon could pass the exact angle within the minute
        EXPECT_EQ(cell.Applying, offLater < off) << routine << " " << i << "-" << j;
        (cell.Applying ? applying : separating)++;
        if (i == obMercury || j == obMercury) ++mercury;
      }
    }
  };
  const TAstroChartA charts = {now};
  CalcAspects(charts, *block, TableOf(8, 8), 1.0);
  check(block->Grids[0], "CalcAspects");
  const std::vector<double> flat(DefaultOrbs[0].begin(), DefaultOrbs[0].end());
  CalcAspectsForPoints(charts, *block, flat);
  check(block->Grids[0], "CalcAspectsForPoints");
  CalcAspectsOneChart(now, block->Grids[0], FlatOrbs(8));
  check(block->Grids[0], "CalcAspectsOneChart");
  EXPECT_GT(applying, 5);
  EXPECT_GT(separating, 5);
  EXPECT_GT(mercury, 2);
}

// Sun (object 1) against Mercury (3): in one chart, between two charts, or with flat orbs.
enum TPass { kWithin, kBetween, kFlat };

TEST(AspectOrbs, OrbOfTheTableOrTheFlatList) {
  struct TCase {
    const char* name;
    TPass pass;
    double applyingOrb, separatingOrb;  // the flat pass takes applyingOrb for every kind
    double factor;
    double lonA, speedA, lonB, speedB;
    int kind;  // -1 none
  } cases[] = {
      {"a zero table orb means 5", kWithin, 0, 0, 1, 10, 1, 11, 0.5, kCon},
      {"a zero table orb allows no more than 5", kWithin, 0, 0, 1, 10, 1, 15.5, 0.5, -1},
      {"a zero factor means 5 as well", kWithin, 3, 3, 0, 10, 1, 14, 0.5, kCon},
      {"the factor widens the orb", kWithin, 2, 2, 1.5, 10, 1, 12.9, 0.5, kCon},
      {"the factor widens the orb so far", kWithin, 2, 2, 1.5, 10, 1, 13.1, 0.5, -1},
      {"an applying pair takes the applying orb", kWithin, 3, 1, 1, 10, 1.0, 12, 0.5, kCon},
      {"a separating pair takes the separating orb", kWithin, 3, 1, 1, 10, 0.5, 12, 1.0, -1},
      {"between charts a zero orb stays 0", kBetween, 0, 0, 1, 10, 1, 11, 0.5, -1},
      {"between charts an exact aspect needs no orb", kBetween, 0, 0, 1, 10, 1, 10, 0.5, kCon},
      {"between charts the separating orb", kBetween, 1, 3, 1, 10, 0.5, 12, 1.0, kCon},
      {"a zero flat orb stays 0", kFlat, 0, 0, 1, 10, 1, 11, 0.5, -1},
      {"a flat orb fits on its limit", kFlat, 0.5, 0, 1, 10, 1, 10.5, 0.5, kCon},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto block = NewBlock();
    const TPoint a{obSun, c.lonA, c.speedA}, b{obMercury, c.lonB, c.speedB};
    const TOrbTable table = TableOf(c.applyingOrb, c.separatingOrb);
    switch (c.pass) {
      case kWithin:
        CalcAspects({MakeChart({a, b})}, *block, table, c.factor);
        EXPECT_EQ(block->Grids[0].AspectKind(1, 3), c.kind);
        break;
      case kBetween:
        CalcAspects({MakeChart({a}), MakeChart({b})}, *block, table, c.factor);
        EXPECT_EQ(block->Grids[2].AspectKind(1, 3), c.kind);
        break;
      case kFlat:
        CalcAspectsForPoints({MakeChart({a, b})}, *block, FlatOrbs(c.applyingOrb));
        EXPECT_EQ(block->Grids[0].AspectKind(1, 3), c.kind);
        break;
    }
  }
}

TEST(AspectOrbs, TableKeepsTheLowestFittingKindFlatListTheHighest) {
  const TAstroChartA charts = {MakeChart({{1, 10}, {3, 66}})};  // 56 degrees apart
  const std::vector<double> row0(DefaultOrbs[0].begin(), DefaultOrbs[0].end());
  TOrbTable table;
  for (int k = 0; k < kAspectCount; ++k) {
    for (int s = 0; s < kOrbStateCount; ++s) table.At(s, k, 1, 3) = row0[k];
  }
  auto block = NewBlock();
  // With the default orbs only the sextile (orb 4) fits.
  CalcAspects(charts, *block, table, 1.0);
  EXPECT_EQ(block->Grids[0].AspectKind(1, 3), kSex);
  CalcAspectsForPoints(charts, *block, row0);
  EXPECT_EQ(block->Grids[0].AspectKind(1, 3), kSex);
  // With 20 degrees the sextile, semisquare, quintile, septile, novile ... and GR42 all fit.
  CalcAspects(charts, *block, TableOf(20, 20), 1.0);
  EXPECT_EQ(block->Grids[0].AspectKind(1, 3), kSex);
  CalcAspectsForPoints(charts, *block, FlatOrbs(20));
  EXPECT_EQ(block->Grids[0].AspectKind(1, 3), kGR42);
}

TEST(AspectGrids, PairFilterHoldsInTheGrids) {
  // Every pair stands in exact conjunction; the filter alone decides.
  const TAstroChartA one = {MakeChart({})};
  const TAstroChartA two = {MakeChart({}), MakeChart({})};
  auto block = NewBlock();
  CalcAspects(one, *block, TableOf(1, 1), 1.0);
  const TAspectGrid& within = block->Grids[0];
  EXPECT_EQ(within.AspectKind(16, 17), -1);
  EXPECT_EQ(within.AspectKind(21, 27), -1);
  EXPECT_EQ(within.AspectKind(24, 30), -1);
  EXPECT_EQ(within.AspectKind(21, 30), kCon);
  CalcAspects(two, *block, TableOf(1, 1), 1.0);
  const TAspectGrid& between = block->Grids[2];
  EXPECT_EQ(between.AspectKind(16, 17), -1);
  EXPECT_EQ(between.AspectKind(17, 16), -1);
  EXPECT_EQ(between.AspectKind(21, 27), kCon);
  EXPECT_EQ(between.AspectKind(30, 24), kCon);
  EXPECT_EQ(between.AspectKind(5, 5), kCon);
}

TEST(AspectGrids, WithinAChartOnlyTheUpperTriangleIsWritten) {
  auto block = NewBlock();
  CalcAspects({MakeChart({{3, 10}, {5, 100}})}, *block, TableOf(5, 5), 1.0);
  const TAspectGrid& grid = block->Grids[0];
  EXPECT_EQ(grid.Cell(3, 5).Kind, kSqu);
  EXPECT_DOUBLE_EQ(grid.Cell(3, 5).Separation, 90);
  EXPECT_EQ(grid.Cell(5, 3).Kind, -1);
  EXPECT_EQ(grid.Cell(5, 3).Separation, kNoSeparation);
  // Objects 72..99 take no part in the table's grids.
  EXPECT_EQ(grid.Cell(3, 72).Separation, kNoSeparation);
}

TEST(AspectGrids, ChartArraysFillTheirGrids) {
  const TAstroChart a = MakeChart({{1, 10}, {2, 100}});  // Sun square Moon
  const TAstroChart b = MakeChart({{1, 40}, {2, 160}});  // Sun trine Moon
  const TAstroChart c = MakeChart({{1, 10}, {2, 190}});  // Sun opposite Moon
  const TOrbTable table = TableOf(3, 3);
  auto block = NewBlock();

  // Three charts: a grid each, and grid 3 cleared of what it held.
  CalcAspects({a, b}, *block, table, 1.0);
  CalcAspects({a, b, c}, *block, table, 1.0);
  EXPECT_EQ(block->Grids[0].AspectKind(1, 2), kSqu);
  EXPECT_EQ(block->Grids[1].AspectKind(1, 2), kTri);
  EXPECT_EQ(block->Grids[2].AspectKind(1, 2), kOpp);
  EXPECT_EQ(block->Grids[2].AspectKind(2, 1), -1) << "no cross grid with three charts";
  auto cleared = NewBlock();
  ClearAspectGrid(cleared->Grids[3]);
  EXPECT_EQ(std::memcmp(&block->Grids[3], &cleared->Grids[3], sizeof(TAspectGrid)), 0);

  // Two charts: grid 2 holds every ordered pair between them, rows from chart 0.
  TAstroChart bOff = b;
  bOff.ObjOn[5] = 0;
  CalcAspects({a, bOff}, *block, table, 1.0);
  const TAspectGrid& cross = block->Grids[2];
  EXPECT_EQ(cross.AspectKind(1, 1), 6);  // semisextile
  EXPECT_DOUBLE_EQ(cross.Cell(1, 2).Separation, 150);
  EXPECT_EQ(cross.AspectKind(1, 2), 5);  // quincunx
  EXPECT_DOUBLE_EQ(cross.Cell(2, 1).Separation, 60);
  EXPECT_EQ(cross.AspectKind(2, 1), kSex);
  EXPECT_EQ(cross.Cell(1, 5).Separation, kNoSeparation) << "object 5 is off in chart 1";
  EXPECT_EQ(block->Grids[3].AspectKind(1, 2), -1);
  EXPECT_EQ(block->Grids[1].AspectKind(1, 2), kTri);

  // One chart: the other three grids cleared.
  CalcAspects({a}, *block, table, 1.0);
  EXPECT_EQ(block->Grids[1].Cell(1, 2).Separation, kNoSeparation);
  EXPECT_EQ(block->Grids[2].Cell(1, 2).Separation, kNoSeparation);
}

// The plain search of the orb table's grids: every pair of objects 0..71, whether switched on
// or not, every kind in order. The grids of CalcAspects must hold the same cells wherever both
// objects are switched on.
void PlainTableSearch(const TAstroChartA& charts, TAspectBlock& block, const TOrbTable& orbs,
                      double factor) {
  ClearAllGrids(block);
  const auto search = [&](const TAstroChart& a, const TAstroChart& b, bool within,
                          TAspectGrid& grid) {
    for (int i = 0; i < kAspectObjectCount; ++i) {
      for (int j = within ? i + 1 : 0; j < kAspectObjectCount; ++j) {
        if (!within && !(a.ObjOn[i] && b.ObjOn[j])) continue;
        const double s = ArcDistance(a.ObjLon[i], b.ObjLon[j]);
        grid.Separation[i][j] = s;
        if (!PairFilter(i, j, within ? 1 : 2)) continue;
        const double rate = IsWithin180(a.ObjLon[i], b.ObjLon[j]) ? a.ObjSpeed[i] - b.ObjSpeed[j]
                                                                  : b.ObjSpeed[j] - a.ObjSpeed[i];
        for (int k = 0; k < kAspectCount; ++k) {
          const bool toward = (s - AspectAngles[k]) * rate < 0;
          double orb = factor * orbs.At(toward ? osApplying : osSeparating, k, i, j);
          if (within && std::abs(orb) < 1e-12) orb = kDefaultOrb;
          if (std::abs(AspectAngles[k] - s) <= orb) {
            grid.Kind[i][j] = static_cast<uint8_t>(k);
            grid.Applying[i][j] = toward;
            break;
          }
        }
      }
    }
  };
  for (size_t n = 0; n < charts.size(); ++n) search(charts[n], charts[n], true, block.Grids[n]);
  if (charts.size() == 2) search(charts[0], charts[1], false, block.Grids[2]);
}

// Orbs that differ by state, kind and both objects, with zeros (5 within a chart) and some
// wide enough for several kinds.
TOrbTable UnevenOrbs() {
  TOrbTable t;
  for (int s = 0; s < kOrbStateCount; ++s) {
    for (int k = 0; k < kAspectCount; ++k) {
      for (int i = 0; i < kAspectObjectCount; ++i) {
        for (int j = 0; j < kAspectObjectCount; ++j) {
          const int r = (7 * i + 11 * j + 5 * k + 3 * s) % 17;
          t.At(s, k, i, j) = r == 0 ? 0 : r == 1 ? 14.5 : 0.4 * r;
        }
      }
    }
  }
  return t;
}

class AspectSearchTest : public test::ChartTest {};

TEST_F(AspectSearchTest, CellsOfSwitchedOnObjectsAreThoseOfThePlainSearch) {
  struct TRange {
    int first, last;
  };
  struct TChartCase {
    double jd;
    std::vector<TRange> on;
  };
  const std::vector<TRange> natal = {{obEarth, obCusp12}};
  const std::vector<TRange> transit = {
      {obSun, obPluto}, {obNorthNode, obNorthNode}, {obLilith, obLilith}};
  const std::vector<TRange> every = {{0, kAspectObjectCount - 1}};
  const std::vector<TRange> scattered = {{2, 2},   {5, 9},   {16, 17}, {21, 21},
                                         {27, 27}, {40, 44}, {70, 71}};
  struct TCase {
    const char* name;
    std::vector<TChartCase> charts;
  } const cases[] = {
      {"a natal chart", {{2451545.0, natal}}},
      {"every object switched on", {{2447161.25, every}}},
      {"a scattered set with both nodes and both axes", {{2460311.5, scattered}}},
      {"four charts",
       {{2447161.25, natal}, {2460311.5, transit}, {2447191.6, scattered}, {2460170.8, natal}}},
      {"three charts", {{2415020.5, transit}, {2488069.5, natal}, {2451545.0, every}}},
      {"a bi-wheel and its cross grid", {{2447161.25, natal}, {2460311.5, transit}}},
      {"a bi-wheel of one moment", {{2451545.0, natal}, {2451545.0, scattered}}},
  };
  TOrbTable standard;
  ResetOrbs(standard);
  const TOrbTable uneven = UnevenOrbs();
  // Every orb at least 4 degrees: a kind within 4 fits without its orb being read.
  TOrbTable fourToEight = uneven;
  for (int s = 0; s < kOrbStateCount; ++s) {
    for (int k = 0; k < kAspectCount; ++k) {
      for (int i = 0; i < kAspectObjectCount; ++i) {
        for (int j = 0; j < kAspectObjectCount; ++j) {
          fourToEight.At(s, k, i, j) = 4 + std::fmod(uneven.At(s, k, i, j), 4.5);
        }
      }
    }
  }
  TOrbTable withNaN = fourToEight;
  withNaN.At(osSeparating, kSqu, 1, 2) = std::nan("");
  struct TOrbCase {
    const char* name;
    const TOrbTable& orbs;
    double factor;
  } const orbCases[] = {
      {"the standard orbs", standard, 1.0},
      {"uneven orbs", uneven, 1.0},
      {"uneven orbs narrowed", uneven, 0.6},
      {"orbs of 4 to 8.5 degrees", fourToEight, 1.0},
      {"orbs of 4 to 8.5 degrees, a NaN among them", withNaN, 1.0},
      {"a zero factor", fourToEight, 0.0},
  };
  auto got = NewBlock(), want = NewBlock();
  for (const TCase& c : cases) {
    TAstroChartA charts;
    for (const TChartCase& cc : c.charts) {
      TAstroChart chart;
      chart.JD = cc.jd;
      chart.GeoLat = 48.85;
      chart.GeoLon = 2.35;
      chart.ObjOn.assign(kObjectCount, 0);
      for (const TRange& r : cc.on) {
        for (int i = r.first; i <= r.last; ++i) chart.ObjOn[i] = 1;
      }
      CalcChart(chart);
      // Points the cast leaves at 0 Aries take their own places, so that pairs of them test
      // real separations.
      for (int i = 0; i < kAspectObjectCount; ++i) {
        if (chart.ObjLon[i] == 0) chart.ObjLon[i] = Norm360(i * 137.507764 + cc.jd);
      }
      charts.push_back(chart);
    }
    for (const TOrbCase& o : orbCases) {
      SCOPED_TRACE(std::string(c.name) + ", " + o.name);
      // What an earlier use left in the block must go.
      *got = TAspectBlock{};
      CalcAspects(charts, *got, o.orbs, o.factor);
      PlainTableSearch(charts, *want, o.orbs, o.factor);
      int aspects = 0, mismatches = 0;
      for (int n = 0; n < kGridsPerBlock; ++n) {
        const bool cross = charts.size() == 2 && n == 2;
        const bool used = cross || static_cast<size_t>(n) < charts.size();
        const TAstroChart* a = !used ? nullptr : cross ? &charts[0] : &charts[n];
        const TAstroChart* b = !used ? nullptr : cross ? &charts[1] : &charts[n];
        for (int i = 0; i < kObjectCount; ++i) {
          for (int j = 0; j < kObjectCount; ++j) {
            const bool on = a && IsObjOn(*a, i) && IsObjOn(*b, j);
            const AspectCell g = got->Grids[n].Cell(i, j);
            const AspectCell w = on ? want->Grids[n].Cell(i, j) : AspectCell{};
            aspects += g.Kind >= 0;
            const bool same = g.Separation == w.Separation && g.Kind == w.Kind &&
                              g.Applying == w.Applying && g.GlyphRect == w.GlyphRect;
            if (!same && ++mismatches <= 5) {
              ADD_FAILURE() << "grid " << n << " cell (" << i << ", " << j << "): kind " << g.Kind
                            << " for " << w.Kind << ", separation " << g.Separation << " for "
                            << w.Separation << ", applying " << g.Applying << " for " << w.Applying;
            }
          }
        }
      }
      EXPECT_GT(aspects, 0);
    }
  }
}

TEST(AspectGrids, OneChartGridIsNotClearedAndHoldsTheKindBothWays) {
  auto block = NewBlock();
  TAspectGrid& grid = block->Grids[0];
  ClearAspectGrid(grid);
  grid.Separation[99][98] = 7;  // a cell the routine never writes
  TAstroChart chart = MakeChart({{1, 10, 1}, {2, 10.5, 13}, {3, 70, 1}});
  chart.ObjOn.assign(kObjectCount, 0);
  chart.ObjOn[1] = 1;
  const std::vector<double> orbs = FlatOrbs(0.5);
  CalcAspectsOneChart(chart, grid, orbs);
  EXPECT_EQ(grid.AspectKind(1, 2), -1) << "0.5 apart is not strictly within 0.5";
  EXPECT_EQ(grid.AspectKind(1, 3), kSex);
  EXPECT_EQ(grid.AspectKind(3, 1), kSex);
  EXPECT_DOUBLE_EQ(grid.Separation[1][3], 60);
  EXPECT_EQ(grid.Separation[2][3], kNoSeparation) << "object 2 is off as a first point";
  EXPECT_EQ(grid.Separation[99][98], 7);
}

TEST(AspectGrids, BadInputRaisesBeforeAnythingIsWritten) {
  const TAstroChart chart = MakeChart({});
  TAstroChart shortSwitches = chart;
  shortSwitches.ObjOn.resize(50);
  auto block = NewBlock();
  ClearAllGrids(*block);
  block->Grids[0].Separation[0][1] = 42;
  const TOrbTable table = TableOf(5, 5);
  const std::vector<double> orbs = FlatOrbs(5);
  const std::vector<double> shortOrbs(kAspectCount - 1, 5);

  EXPECT_THROW(CalcAspects(TAstroChartA(5, chart), *block, table, 1), RangeError);
  EXPECT_THROW(CalcAspectsForPoints(TAstroChartA(5, chart), *block, orbs), RangeError);
  EXPECT_THROW(CalcAspects({chart, shortSwitches}, *block, table, 1), RangeError);
  EXPECT_THROW(CalcAspectsForPoints({chart, shortSwitches}, *block, orbs), RangeError);
  EXPECT_THROW(CalcAspectsForPoints({chart}, *block, shortOrbs), RangeError);
  EXPECT_THROW(CalcAspectsOneChart(chart, block->Grids[0], shortOrbs), RangeError);
  EXPECT_THROW(CalcAspectsOneChart(shortSwitches, block->Grids[0], orbs), RangeError);
  EXPECT_EQ(block->Grids[0].Separation[0][1], 42);

  // A single chart needs no switches: an object without one counts as switched off.
  shortSwitches.ObjOn.clear();
  EXPECT_NO_THROW(CalcAspects({shortSwitches}, *block, table, 1));
}

TEST(AspectGrids, KindBytesFromFilesAreChecked) {
  auto block = NewBlock();
  ClearAllGrids(*block);
  TAspectGrid& grid = block->Grids[1];
  grid.Kind[4][7] = 21;
  EXPECT_EQ(grid.AspectKind(4, 7), 21);
  EXPECT_EQ(grid.AspectKind(7, 4), -1);
  EXPECT_NO_THROW(CheckAspectKinds(*block));
  grid.Kind[4][7] = 22;
  EXPECT_THROW(grid.AspectKind(4, 7), RangeError);
  EXPECT_THROW(grid.Cell(4, 7), RangeError);
  try {
    CheckAspectKinds(*block);
    ADD_FAILURE() << "kind 22 accepted";
  } catch (const RangeError& e) {
    EXPECT_NE(std::string(e.what()).find("grid 1: cell (4, 7)"), std::string::npos) << e.what();
  }
  EXPECT_THROW(grid.AspectKind(100, 0), RangeError);
  EXPECT_THROW(grid.AspectKind(0, -1), RangeError);
}

// A fill clears only the cells its block's last fill wrote: whatever the block held before,
// its grids come out byte for byte as a whole clear followed by the same fill leaves them.
TEST(AspectGrids, AFillAfterAnyOtherEqualsAWholeClearAndTheSameFill) {
  // Objects first..last switched on (the rest off), every object 0..99 placed.
  const auto spread = [](double seed, int first, int last) {
    TAstroChart c;
    c.ObjOn.assign(kObjectCount, 0);
    for (int i = 0; i < kObjectCount; ++i) {
      c.ObjLon[i] = Norm360(i * 137.507764 + seed * 41.3);
      c.ObjSpeed[i] = 0.3 * ((i + static_cast<int>(seed)) % 5) - 0.6;
      c.ObjOn[i] = i >= first && i <= last;
    }
    return c;
  };
  const TAstroChartA four = {spread(1, 0, 71), spread(2, 0, 71), spread(3, 0, 71),
                             spread(4, 0, 99)};
  const TAstroChartA wideBiWheel = {spread(5, 0, 71), spread(6, 0, 71)};
  const TAstroChartA small = {spread(7, 3, 12)};
  const TAstroChartA smallBiWheel = {spread(8, 20, 30), spread(9, 5, 9)};
  const TOrbTable wide = TableOf(12, 9), narrow = TableOf(1, 0.5);
  struct TFill {
    const char* name;
    std::function<void(TAspectBlock&)> fill;
  } const fills[] = {
      {"four charts, wide orbs", [&](TAspectBlock& b) { CalcAspects(four, b, wide, 1); }},
      {"a bi-wheel, wide orbs", [&](TAspectBlock& b) { CalcAspects(wideBiWheel, b, wide, 1); }},
      {"ten objects, narrow orbs", [&](TAspectBlock& b) { CalcAspects(small, b, narrow, 1); }},
      {"a small bi-wheel", [&](TAspectBlock& b) { CalcAspects(smallBiWheel, b, narrow, 2); }},
      {"flat orbs, every object",
       [&](TAspectBlock& b) { CalcAspectsForPoints(four, b, FlatOrbs(10)); }},
      {"flat orbs, a small bi-wheel",
       [&](TAspectBlock& b) { CalcAspectsForPoints(smallBiWheel, b, FlatOrbs(2)); }},
  };
  // The wheel painter's glyph rectangles, in every cell that holds an aspect.
  const auto drawGlyphs = [](TAspectBlock& b) {
    for (TAspectGrid& g : b.Grids) {
      for (int i = 0; i < kObjectCount; ++i) {
        for (int j = 0; j < kObjectCount; ++j) {
          if (g.Kind[i][j] != kNoAspect) g.GlyphRect[i][j] = {i, j, i + 9, j + 9};
        }
      }
    }
  };
  struct TBefore {
    std::string name;
    std::function<void(TAspectBlock&)> make;
  };
  std::vector<TBefore> befores = {
      {"a fresh block of zero bytes", [](TAspectBlock& b) { b = TAspectBlock{}; }},
      {"a cleared block", [](TAspectBlock& b) { ClearAllGrids(b); }},
      {"bytes from elsewhere, the record forgotten",
       [](TAspectBlock& b) {
         std::memset(static_cast<void*>(b.Grids.data()), 0x3C, kAspectBlockBytes);
         ForgetWrittenCells(b);
       }},
  };
  for (const TFill& f : fills) {
    befores.push_back({std::string(f.name) + " and its glyphs", [&](TAspectBlock& b) {
                         f.fill(b);
                         drawGlyphs(b);
                       }});
  }
  auto got = NewBlock(), want = NewBlock();
  for (const TBefore& before : befores) {
    for (const TFill& f : fills) {
      before.make(*got);
      f.fill(*got);
      ClearAllGrids(*want);
      f.fill(*want);
      const auto* g = reinterpret_cast<const unsigned char*>(got->Grids.data());
      const auto* w = reinterpret_cast<const unsigned char*>(want->Grids.data());
      const auto diff = std::mismatch(g, g + kAspectBlockBytes, w);
      EXPECT_EQ(diff.first, g + kAspectBlockBytes)
          << f.name << " after " << before.name << ": first byte apart at " << (diff.first - g);
    }
  }
}

// The grid is the aspect file's record: every array at its offset, cell (i, j) at i x 100 + j.
TEST(AspectGrids, CellsLieAtTheRecordOffsets) {
  auto block = NewBlock();
  ClearAllGrids(*block);
  TAspectGrid& grid = block->Grids[1];
  grid.Separation[3][7] = 1.5;
  grid.Kind[3][7] = 4;
  grid.Applying[3][7] = 1;
  grid.GlyphRect[3][7] = {10, -20, 30, 40};

  const auto* bytes = reinterpret_cast<const unsigned char*>(block.get());
  const size_t base = 260'000, cell = 3 * 100 + 7;
  double separation;
  std::memcpy(&separation, bytes + base + 8 * cell, 8);
  EXPECT_EQ(separation, 1.5);
  const unsigned char sepBytes[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};  // 1.5, little-endian
  EXPECT_EQ(std::memcmp(bytes + base + 8 * cell, sepBytes, 8), 0);
  EXPECT_EQ(bytes[base + 80'000 + cell], 4);
  EXPECT_EQ(bytes[base + 90'000 + cell], 1);
  const unsigned char rect[16] = {10, 0, 0, 0, 0xEC, 0xFF, 0xFF, 0xFF, 30, 0, 0, 0, 40, 0, 0, 0};
  EXPECT_EQ(std::memcmp(bytes + base + 100'000 + 16 * cell, rect, 16), 0);
  EXPECT_EQ(bytes[80'000 + cell], kNoAspect) << "grid 0 untouched";
}

TEST(AspectPerfection, CasesOfTheExactMoment) {
  struct TCase {
    const char* name;
    double a1, a2, b1, b2, angle;
    bool perfected;
  } cases[] = {
      {"first body overtakes the second", 10, 20, 15, 14, 0, true},
      {"first body stays behind", 10, 12, 15, 16, 0, false},
      {"square reached between the moments", 90, 100, 5, 6, 90, true},
      {"square already past", 100, 110, 5, 6, 90, false},
      {"opposition reached", 10, 10, 189.5, 190.5, 180, true},
      {"opposition reached across 0 Aries", 350, 350, 169.5, 170.5, 180, true},
      {"an opposition is no conjunction", 10, 10, 189.5, 190.5, 0, false},
      {"conjunction across 0 Aries", 359, 1, 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AspectPerfected(c.a1, c.a2, c.b1, c.b2, c.angle), c.perfected) << c.name;
  }
}

}  // namespace
}  // namespace kes
