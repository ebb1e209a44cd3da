// The aspect grids of a view of four full charts, and of a bi-wheel with its cross grid,
// from positions of the Swiss Ephemeris.
#include <algorithm>
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "bench/bench_main.h"
#include "core/astro/chart/aspects.h"
#include "core/astro/math/angle_math.h"
#include "core/model/settings/orb_table.h"

namespace {

// A natal chart, and a transit, a progression and a return some years on.
constexpr double kMoments[] = {2447161.25, 2460311.5, 2447191.6, 2460170.8};
constexpr double kGeoLat = 52.52, kGeoLon = 13.40;

struct TBody {
  int obj;
  int32_t ipl;
};
constexpr TBody kBodies[] = {
    {kes::obSun, SE_SUN},          {kes::obMoon, SE_MOON},
    {kes::obMercury, SE_MERCURY},  {kes::obVenus, SE_VENUS},
    {kes::obMars, SE_MARS},        {kes::obJupiter, SE_JUPITER},
    {kes::obSaturn, SE_SATURN},    {kes::obUranus, SE_URANUS},
    {kes::obNeptune, SE_NEPTUNE},  {kes::obPluto, SE_PLUTO},
    {kes::obChiron, SE_CHIRON},    {kes::obCeres, SE_CERES},
    {kes::obPallas, SE_PALLAS},    {kes::obJuno, SE_JUNO},
    {kes::obVesta, SE_VESTA},      {kes::obNorthNode, SE_TRUE_NODE},
    {kes::obLilith, SE_MEAN_APOG},
};

// Every object 0..71 placed as a cast chart has it: bodies, nodes and apogee from the Swiss
// Ephemeris, the cusps of Placidus, and the points the calculation derives spread over the
// circle, so that the search meets the mix of near and far pairs of a real chart.
kes::TAstroChart CastChart(double jd) {
  kes::TAstroChart c;
  c.ObjOn.assign(kes::kObjectCount, 1);
  for (int obj = 0; obj < kes::kAspectObjectCount; ++obj) {
    c.ObjLon[obj] = kes::Norm360(obj * 137.507764 + jd);
    c.ObjSpeed[obj] = 0.01 * (obj % 7) - 0.02;
  }
  char serr[AS_MAXCH];
  double x[6];
  for (const TBody& b : kBodies) {
    if (swe_calc_ut(jd, b.ipl, SEFLG_SWIEPH | SEFLG_SPEED, x, serr) < 0) continue;
    c.ObjLon[b.obj] = x[0];
    c.ObjSpeed[b.obj] = x[3];
  }
  c.ObjLon[kes::obSouthNode] = kes::Norm360(c.ObjLon[kes::obNorthNode] + 180);
  double cusps[13], ascmc[10];
  swe_houses(jd, kGeoLat, kGeoLon, 'P', cusps, ascmc);
  for (int h = 1; h <= 12; ++h) c.ObjLon[kes::CuspObject(h)] = cusps[h];
  return c;
}

kes::TAstroChartA CastCharts(int count) {
  kes::TAstroChartA charts;
  for (int n = 0; n < count; ++n) charts.push_back(CastChart(kMoments[n]));
  return charts;
}

// CalcAspects of an array of range(0) charts: four grids, or a bi-wheel's two grids and the
// cross grid.
void CalcAspectsOfCharts(benchmark::State& state) {
  const kes::TAstroChartA charts = CastCharts(static_cast<int>(state.range(0)));
  kes::TOrbTable orbs;
  kes::ResetOrbs(orbs);
  auto block = std::make_unique<kes::TAspectBlock>();
  for (auto _ : state) {
    kes::CalcAspects(charts, *block, orbs, 1.0);
    benchmark::DoNotOptimize(block.get());
    benchmark::ClobberMemory();
  }
}
void BM_CalcAspectsFourCharts(benchmark::State& state) {
  CalcAspectsOfCharts(state);
}
BENCHMARK(BM_CalcAspectsFourCharts)->Arg(4);
void BM_CalcAspectsBiWheel(benchmark::State& state) {
  CalcAspectsOfCharts(state);
}
BENCHMARK(BM_CalcAspectsBiWheel)->Arg(2);

// One natal chart as the view shows it (objects 0..32 switched on), the case a cast of one
// chart pays for: the orb table stays in the cache between rounds here.
void BM_CalcAspectsNatal(benchmark::State& state) {
  kes::TAstroChartA charts = CastCharts(1);
  std::fill(charts[0].ObjOn.begin() + kes::obCusp12 + 1, charts[0].ObjOn.end(), 0);
  kes::TOrbTable orbs;
  kes::ResetOrbs(orbs);
  auto block = std::make_unique<kes::TAspectBlock>();
  for (auto _ : state) {
    kes::CalcAspects(charts, *block, orbs, 1.0);
    benchmark::DoNotOptimize(block.get());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CalcAspectsNatal);

// Clearing the four grids: what a fill cost before it cleared only the cells written last.
void BM_ClearAllGrids(benchmark::State& state) {
  auto block = std::make_unique<kes::TAspectBlock>();
  for (auto _ : state) {
    kes::ClearAllGrids(*block);
    benchmark::DoNotOptimize(block.get());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearAllGrids);

}  // namespace
