// The calendar's date conversions (kesper's and numeron's entry points) against the Swiss
// Ephemeris' own, and the date picture formatter that the reports call once per line.
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "bench/bench_main.h"
#include "core/astro/time/calendar.h"
#include "core/astro/time/date_text.h"
#include "numeron.h"

namespace {

constexpr double kStartJD = 2451545.0;
constexpr double kStepDays = 1.37;

void BM_RevJul(benchmark::State& state) {
  double jd = kStartJD;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kes::RevJul(jd, false));
    jd += kStepDays;
  }
}
BENCHMARK(BM_RevJul);

void BM_SweRevjul(benchmark::State& state) {
  double jd = kStartJD;
  int year = 0, month = 0, day = 0;
  double hours = 0;
  for (auto _ : state) {
    swe_revjul(jd, SE_GREG_CAL, &year, &month, &day, &hours);
    benchmark::DoNotOptimize(day);
    jd += kStepDays;
  }
}
BENCHMARK(BM_SweRevjul);

void BM_JulDay(benchmark::State& state) {
  int day = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kes::JulDay(day, 3, 2004, 12.5));
    day = day % 28 + 1;
  }
}
BENCHMARK(BM_JulDay);

void BM_SweJulday(benchmark::State& state) {
  int day = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(swe_julday(2004, 3, day, 12.5, SE_GREG_CAL));
    day = day % 28 + 1;
  }
}
BENCHMARK(BM_SweJulday);

void BM_NumeronJulDate(benchmark::State& state) {
  int day = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(JulDate(2004, 3, day, 12.5));
    day = day % 28 + 1;
  }
}
BENCHMARK(BM_NumeronJulDate);

void BM_NumeronJulToDMYT(benchmark::State& state) {
  double jd = kStartJD;
  int32_t year = 0, month = 0, day = 0;
  uint8_t hour = 0, minute = 0, second = 0;
  for (auto _ : state) {
    sweJulToDMYT(jd, 1, &year, &month, &day, &hour, &minute, &second);
    benchmark::DoNotOptimize(day);
    benchmark::DoNotOptimize(second);
    jd += kStepDays;
  }
}
BENCHMARK(BM_NumeronJulToDMYT);

void BM_FormatJD(benchmark::State& state) {
  double jd = kStartJD;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kes::FormatJD("dd M yyyy hh:mm:ss", 0, false, jd));
    jd += kStepDays;
  }
}
BENCHMARK(BM_FormatJD);

const bool registered =
    (kes::bench::CompareAfterRun({"BM_RevJul", "RevJul, a Julian day to a date"},
                                 {"BM_SweRevjul", "swe_revjul, the same conversion"}),
     kes::bench::CompareAfterRun({"BM_JulDay", "JulDay, a date to a Julian day"},
                                 {"BM_SweJulday", "swe_julday, the same conversion"}),
     kes::bench::CompareAfterRun({"BM_NumeronJulDate", "_JulDate, numeron's date to a Julian day"},
                                 {"BM_SweJulday", "swe_julday, the same conversion"}),
     kes::bench::CompareAfterRun(
         {"BM_NumeronJulToDMYT", "_sweJulToDMYT, numeron's Julian day to a date"},
         {"BM_SweRevjul", "swe_revjul, the same conversion"}),
     true);

}  // namespace
