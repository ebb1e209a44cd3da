// One natal chart with every object switched on, against the bare Swiss Ephemeris calls it
// needs: the positions, the houses and the sidereal time.
#include <memory>

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "bench/bench_main.h"
#include "core/astro/chart_calc.h"
#include "core/model/ephemeris_state.h"
#include "core/model/objects.h"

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

// The library's requests of such a chart: Sun to Pluto, Chiron, Ceres to Vesta, the eight
// Uranian points, the mean apogee and the true node; then Placidus houses from the sidereal
// time.
void BM_SweChartCalls(benchmark::State& state) {
  constexpr int32_t kBodies[] = {SE_SUN,     SE_MOON,     SE_MERCURY,  SE_VENUS,     SE_MARS,
                                 SE_JUPITER, SE_SATURN,   SE_URANUS,   SE_NEPTUNE,   SE_PLUTO,
                                 SE_CHIRON,  SE_CERES,    SE_PALLAS,   SE_JUNO,      SE_VESTA,
                                 SE_CUPIDO,  SE_HADES,    SE_ZEUS,     SE_KRONOS,    SE_APOLLON,
                                 SE_ADMETOS, SE_VULKANUS, SE_POSEIDON, SE_MEAN_APOG, SE_TRUE_NODE};
  char serr[AS_MAXCH];
  double x[6], cusps[13], ascmc[10];
  double jd = kStartJD;
  for (auto _ : state) {
    for (const int32_t body : kBodies) {
      benchmark::DoNotOptimize(swe_calc_ut(jd, body, numFlagsFiles, x, serr));
      benchmark::DoNotOptimize(x);
    }
    const double armc = swe_sidtime(jd) * 15 + kLongitude;
    benchmark::DoNotOptimize(swe_houses_armc(armc, kLatitude, kObliquity, 'P', cusps, ascmc));
    benchmark::DoNotOptimize(cusps);
    jd += kStepDays;
  }
}
BENCHMARK(BM_SweChartCalls);

const bool registered = (kes::bench::CompareAfterRun("BM_CalcChart", "BM_SweChartCalls"), true);

}  // namespace
