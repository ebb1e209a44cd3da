// The program's own Sun and Moon theories against the Swiss Ephemeris' swe_calc_ut for the
// same bodies, and the phase searches built on them (the graphic ephemeris and the lunation
// lists call these often).
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "bench/bench_main.h"
#include "core/astro/search/lunations.h"
#include "core/astro/search/moon_phases.h"
#include "core/astro/theory/sun_moon_position.h"
#include "core/astro/theory/vsop87.h"
#include "core/astro/time/date_time.h"

namespace {

// A new moment every round, so that the Swiss Ephemeris cache of the last position does not
// answer instead of the calculation.
constexpr double kStartJD = 2451545.0;
constexpr double kStepDays = 0.37;

void BM_EarthHelioLBR(benchmark::State& state) {
  double value = kes::JDToDateTime(kStartJD);
  double lon = 0, lat = 0, radius = 0;
  for (auto _ : state) {
    kes::EarthHelioLBR(lon, lat, radius, value);
    benchmark::DoNotOptimize(lon);
    value += kStepDays;
  }
}
BENCHMARK(BM_EarthHelioLBR);

// One of our position routines, a new moment every round.
template <void (*Position)(kes::TSunMoonPos&, double)>
void OwnPosition(benchmark::State& state) {
  double value = kes::JDToDateTime(kStartJD);
  kes::TSunMoonPos pos;
  for (auto _ : state) {
    Position(pos, value);
    benchmark::DoNotOptimize(pos);
    value += kStepDays;
  }
}
void BM_SunPosition(benchmark::State& state) {
  OwnPosition<kes::SunPosition>(state);
}
BENCHMARK(BM_SunPosition);
void BM_MoonPosition(benchmark::State& state) {
  OwnPosition<kes::MoonPosition>(state);
}
BENCHMARK(BM_MoonPosition);

void SweBody(benchmark::State& state, int body) {
  double jd = kStartJD;
  char serr[AS_MAXCH];
  double x[6];
  for (auto _ : state) {
    benchmark::DoNotOptimize(swe_calc_ut(jd, body, SEFLG_SWIEPH, x, serr));
    benchmark::DoNotOptimize(x);
    jd += kStepDays;
  }
}
void BM_SweSun(benchmark::State& state) {
  SweBody(state, SE_SUN);
}
BENCHMARK(BM_SweSun);
void BM_SweMoon(benchmark::State& state) {
  SweBody(state, SE_MOON);
}
BENCHMARK(BM_SweMoon);

// One Sun and one Moon position: what a round of the intermediate-phase search costs.
void BM_MoonAge(benchmark::State& state) {
  double value = kes::JDToDateTime(kStartJD);
  for (auto _ : state) {
    benchmark::DoNotOptimize(kes::MoonAge(value));
    value += kStepDays;
  }
}
BENCHMARK(BM_MoonAge);

void BM_SweSunAndMoon(benchmark::State& state) {
  double jd = kStartJD;
  char serr[AS_MAXCH];
  double x[6];
  for (auto _ : state) {
    benchmark::DoNotOptimize(swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH, x, serr));
    benchmark::DoNotOptimize(swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH, x, serr));
    benchmark::DoNotOptimize(x);
    jd += kStepDays;
  }
}
BENCHMARK(BM_SweSunAndMoon);

void PhaseTime(benchmark::State& state, uint8_t kind) {
  double jd = kStartJD;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kes::PhaseTime(kind, jd));
    jd += 3.7;
  }
}
// A principal phase: the closed-form series.
void BM_PhaseTimeFullMoon(benchmark::State& state) {
  PhaseTime(state, kes::mpFullMoon);
}
BENCHMARK(BM_PhaseTimeFullMoon);
// An intermediate phase: the age search.
void BM_PhaseTime135(benchmark::State& state) {
  PhaseTime(state, kes::mpElongation135);
}
BENCHMARK(BM_PhaseTime135);

void BM_CalcLunations(benchmark::State& state) {
  double jd = 2460370.5;  // 1 March 2024
  kes::TLunations list;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kes::CalcLunations(true, list, jd));
    jd += 30.6;
  }
}
BENCHMARK(BM_CalcLunations);

const bool registered =
    (kes::bench::CompareAfterRun({"BM_SunPosition", "SunPosition, the own Sun theory"},
                                 {"BM_SweSun", "swe_calc_ut of the Sun from the files"}),
     kes::bench::CompareAfterRun({"BM_MoonPosition", "MoonPosition, the own Moon theory"},
                                 {"BM_SweMoon", "swe_calc_ut of the Moon from the files"}),
     kes::bench::CompareAfterRun({"BM_MoonAge", "MoonAge, the own Sun and Moon"},
                                 {"BM_SweSunAndMoon", "swe_calc_ut of the Sun and the Moon"}),
     kes::bench::CompareAfterRun({"BM_PhaseTime135", "PhaseTime of an intermediate phase"},
                                 {"BM_SweSunAndMoon", "swe_calc_ut of the Sun and the Moon"}),
     true);

}  // namespace
