// One natal chart with every object switched on, against the bare Swiss Ephemeris calls it
// needs: the positions, the houses and the sidereal time. Then charts as the view casts them,
// with their aspects, against the bare calls and against the same casts without aspects.
#include <memory>
#include <span>

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "bench/bench_main.h"
#include "core/astro/chart/aspects.h"
#include "core/astro/chart/chart_calc.h"
#include "core/model/chart/objects.h"
#include "core/model/settings/orb_table.h"
#include "core/model/state/ephemeris_state.h"

namespace {

// A new moment every round, so that the Swiss Ephemeris cache of the last position does not
// answer instead of the calculation.
constexpr double kStartJD = 2451545.0;
constexpr double kStepDays = 0.37;
constexpr double kLatitude = 52.52, kLongitude = 13.40;
constexpr double kObliquity = 23.4392911;  // degrees

void BM_CalcChart(benchmark::State& state) {
  kes::EphemerisMode = kes::emExternal;
  auto chart = std::make_unique<kes::TAstroChart>();
  chart->GeoLat = kLatitude;
  chart->GeoLon = kLongitude;
  chart->ObjOn.assign(kes::kObjectCount, 1);
  double jd = kStartJD;
  for (auto _ : state) {
    chart->JD = jd;
    benchmark::DoNotOptimize(kes::CalcChart(*chart));
    benchmark::DoNotOptimize(chart->ObjLon);
    jd += kStepDays;
  }
}
BENCHMARK(BM_CalcChart);

// The bare library calls of a chart: each of its bodies, then Placidus houses from the
// sidereal time.
void SweChartCalls(benchmark::State& state, std::span<const int32_t> bodies) {
  char serr[AS_MAXCH];
  double x[6], cusps[13], ascmc[10];
  double jd = kStartJD;
  for (auto _ : state) {
    for (const int32_t body : bodies) {
      benchmark::DoNotOptimize(swe_calc_ut(jd, body, numFlagsFiles, x, serr));
      benchmark::DoNotOptimize(x);
    }
    const double armc = swe_sidtime(jd) * 15 + kLongitude;
    benchmark::DoNotOptimize(swe_houses_armc(armc, kLatitude, kObliquity, 'P', cusps, ascmc));
    benchmark::DoNotOptimize(cusps);
    jd += kStepDays;
  }
}

// The library's requests of such a chart: Sun to Pluto, Chiron, Ceres to Vesta, the eight
// Uranian points, the mean apogee and the true node.
void BM_SweChartCalls(benchmark::State& state) {
  static constexpr int32_t kBodies[] = {
      SE_SUN,      SE_MOON,     SE_MERCURY,   SE_VENUS,    SE_MARS,   SE_JUPITER, SE_SATURN,
      SE_URANUS,   SE_NEPTUNE,  SE_PLUTO,     SE_CHIRON,   SE_CERES,  SE_PALLAS,  SE_JUNO,
      SE_VESTA,    SE_CUPIDO,   SE_HADES,     SE_ZEUS,     SE_KRONOS, SE_APOLLON, SE_ADMETOS,
      SE_VULKANUS, SE_POSEIDON, SE_MEAN_APOG, SE_TRUE_NODE};
  SweChartCalls(state, kBodies);
}
BENCHMARK(BM_SweChartCalls);

// A natal chart as the view shows it: objects 0..32 (the bodies to Vesta, the nodes, the
// Part of Fortune, Vertex, East Point and the twelve cusps) switched on.
kes::TAstroChart NatalChart(double jd) {
  kes::TAstroChart chart;
  chart.JD = jd;
  chart.GeoLat = kLatitude;
  chart.GeoLon = kLongitude;
  chart.ObjOn.assign(kes::kObjectCount, 0);
  for (int i = kes::obEarth; i <= kes::obCusp12; ++i) chart.ObjOn[i] = 1;
  return chart;
}

// Casts charts[0..count) at jd, jd + 1000 days, ...; with aspects, their grids with the
// default orbs of all 22 kinds.
void CastCharts(benchmark::State& state, size_t count, bool aspects) {
  kes::EphemerisMode = kes::emExternal;
  kes::TAstroChartA charts;
  for (size_t n = 0; n < count; ++n) charts.push_back(NatalChart(kStartJD));
  kes::TOrbTable orbs;
  kes::ResetOrbs(orbs);
  auto block = std::make_unique<kes::TAspectBlock>();
  double jd = kStartJD;
  for (auto _ : state) {
    for (size_t n = 0; n < count; ++n) {
      charts[n].JD = jd + 1000.0 * n;
      benchmark::DoNotOptimize(kes::CalcChart(charts[n]));
    }
    if (aspects) kes::CalcAspects(charts, *block, orbs, 1.0);
    benchmark::DoNotOptimize(charts.data());
    benchmark::DoNotOptimize(block.get());
    benchmark::ClobberMemory();
    jd += kStepDays;
  }
}

void BM_NatalChartWithAspects(benchmark::State& state) {
  CastCharts(state, 1, true);
}
BENCHMARK(BM_NatalChartWithAspects);

// The same cast alone: what the aspects add is the difference.
void BM_NatalChart(benchmark::State& state) {
  CastCharts(state, 1, false);
}
BENCHMARK(BM_NatalChart);

// The library's requests of that chart: Sun to Pluto, Chiron, Ceres to Vesta and the true
// node.
void BM_SweNatalCalls(benchmark::State& state) {
  static constexpr int32_t kBodies[] = {
      SE_SUN,     SE_MOON,  SE_MERCURY, SE_VENUS, SE_MARS,   SE_JUPITER, SE_SATURN, SE_URANUS,
      SE_NEPTUNE, SE_PLUTO, SE_CHIRON,  SE_CERES, SE_PALLAS, SE_JUNO,    SE_VESTA,  SE_TRUE_NODE};
  SweChartCalls(state, kBodies);
}
BENCHMARK(BM_SweNatalCalls);

void BM_FourChartsWithAspects(benchmark::State& state) {
  CastCharts(state, 4, true);
}
BENCHMARK(BM_FourChartsWithAspects);

void BM_FourCharts(benchmark::State& state) {
  CastCharts(state, 4, false);
}
BENCHMARK(BM_FourCharts);

const bool registered =
    (kes::bench::CompareAfterRun(
         {"BM_CalcChart", "CalcChart, every object switched on"},
         {"BM_SweChartCalls", "the bare libswe calls of its bodies and houses"}),
     kes::bench::CompareAfterRun(
         {"BM_NatalChartWithAspects", "CalcChart of a natal chart (objects 0..32) and CalcAspects"},
         {"BM_SweNatalCalls", "the bare libswe calls of its bodies and houses"}),
     kes::bench::CompareAfterRun(
         {"BM_NatalChart", "CalcChart of that natal chart alone"},
         {"BM_SweNatalCalls", "the bare libswe calls of its bodies and houses"}),
     kes::bench::CompareAfterRun({"BM_FourChartsWithAspects", "four natal charts and their grids"},
                                 {"BM_FourCharts", "the same four casts without aspects"}),
     true);

}  // namespace
