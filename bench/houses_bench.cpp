// The cusps of all fourteen house systems for one moment, ours against the Swiss Ephemeris
// computing the same systems.
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "bench/bench_main.h"
#include "core/astro/houses/houses.h"
#include "core/astro/math/angle_math.h"
#include "core/model/chart/chart_codes.h"

namespace {

constexpr double kLatitude = 52.5;
constexpr double kObliquity = 23.4392911;  // degrees
constexpr double kStartArmc = 17.0;        // degrees
constexpr double kStepArmc = 0.37;         // a new sidereal time every round

// The Swiss Ephemeris letters of our systems 0..13, in our order.
constexpr char kLetters[] = "PKBCXROLMTADWN";

void BM_CalcHouses(benchmark::State& state) {
  auto chart = std::make_unique<kes::TAstroChart>();
  chart->GeoLat = kLatitude;
  chart->Obliquity = kObliquity * kes::kDegToRad;
  const double e = chart->Obliquity, phi = kLatitude * kes::kDegToRad;
  double armc = kStartArmc;
  for (auto _ : state) {
    // The angles as the chart calculation hands them over.
    const double R = armc * kes::kDegToRad;
    chart->ARMC = R;
    chart->Asc = kes::Norm360(
        std::atan2(std::cos(R), -(std::sin(R) * std::cos(e) + std::sin(e) * std::tan(phi))) *
        kes::kRadToDeg);
    chart->MC = kes::Norm360(std::atan2(std::sin(R), std::cos(R) * std::cos(e)) * kes::kRadToDeg);
    for (uint8_t system = 0; system < kes::kHouseSystemCount; ++system) {
      chart->HouseSystem = system;
      benchmark::DoNotOptimize(kes::CalcHouses(*chart));
      benchmark::DoNotOptimize(chart->Cusps);
    }
    armc = kes::Norm360(armc + kStepArmc);
  }
}
BENCHMARK(BM_CalcHouses);

void BM_SweHousesArmc(benchmark::State& state) {
  double cusps[13], ascmc[10];
  double armc = kStartArmc;
  for (auto _ : state) {
    for (const char* letter = kLetters; *letter; ++letter) {
      benchmark::DoNotOptimize(swe_houses_armc(armc, kLatitude, kObliquity, *letter, cusps, ascmc));
      benchmark::DoNotOptimize(cusps);
    }
    armc = kes::Norm360(armc + kStepArmc);
  }
}
BENCHMARK(BM_SweHousesArmc);

const bool registered = (kes::bench::CompareAfterRun(
                             {"BM_CalcHouses", "CalcHouses, the fourteen systems"},
                             {"BM_SweHousesArmc", "swe_houses_armc, the same fourteen systems"}),
                         true);

}  // namespace
