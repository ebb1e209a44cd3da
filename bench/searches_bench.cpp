// The searches in time against the bare libswe calls a plain search would make: a year of
// void-of-course periods against a scan of the same year at one-minute steps, a solar return
// against libswe's own crossing search, and the work list of 20 charts cast against casting
// the same charts directly.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "bench/bench_main.h"
#include "core/astro/chart/aspect_grid.h"
#include "core/astro/chart/aspects.h"
#include "core/astro/chart/chart_calc.h"
#include "core/astro/chart/default_chart.h"
#include "core/astro/search/returns.h"
#include "core/astro/search/void_of_course.h"
#include "core/astro/time/calendar.h"
#include "core/astro/work_list/chart_list.h"
#include "core/astro/work_list/stored_chart.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/element_weights.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/stored/astro_chart_static.h"

namespace {

constexpr int kYear = 2024;

void BM_VoidOfCourseYear(benchmark::State& state) {
  size_t periods = 0;
  for (auto _ : state) {
    for (int month = 1; month <= 12; ++month) {
      kes::TVOC voc;
      voc.Year = kYear;
      voc.Month = month;
      benchmark::DoNotOptimize(kes::CalcVOCMoon(voc));
      periods += voc.Periods.size();
    }
  }
  state.counters["periods"] = static_cast<double>(periods) / state.iterations();
}
BENCHMARK(BM_VoidOfCourseYear)->Unit(benchmark::kMillisecond);

double Norm(double x) {
  x = std::fmod(x, 360);
  return x < 0 ? x + 360 : x;
}

// The same year by brute force: the Moon and the planets every minute, each sign change an
// ingress, and the last minute before it at which the Moon passed a major aspect with a
// planet the start of the period.
void BM_VoidOfCourseYearMinuteScan(benchmark::State& state) {
  constexpr double kElongations[] = {0, 60, 90, 120, 180, 240, 270, 300};
  const double start = kes::JulDay(1, 1, kYear, 0) - 7;
  const double end = kes::JulDay(1, 1, kYear + 1, 0);
  size_t periods = 0;
  for (auto _ : state) {
    char serr[AS_MAXCH];
    double x[6];
    double lon[10], prev[10];
    for (int b = 0; b < 10; ++b) {
      swe_calc_ut(start, b, SEFLG_SWIEPH, x, serr);
      prev[b] = x[0];
    }
    double lastAspect = 0;
    for (long k = 1; start + k / 1440.0 <= end; ++k) {
      const double t = start + k / 1440.0;
      for (int b = 0; b < 10; ++b) {
        swe_calc_ut(t, b, SEFLG_SWIEPH, x, serr);
        lon[b] = x[0];
      }
      for (int b = 0; b < 10; ++b) {
        if (b == SE_MOON) continue;
        const double before = Norm(prev[SE_MOON] - prev[b]);
        const double moved = Norm(Norm(lon[SE_MOON] - lon[b]) - before);
        for (const double a : kElongations) {
          const double ahead = Norm(a - before);
          if (ahead > 0 && ahead <= moved) lastAspect = t;
        }
      }
      if (std::floor(lon[SE_MOON] / 30) != std::floor(prev[SE_MOON] / 30) && t >= start + 7) {
        benchmark::DoNotOptimize(lastAspect);
        ++periods;
      }
      std::copy(lon, lon + 10, prev);
    }
  }
  state.counters["periods"] = static_cast<double>(periods) / state.iterations();
}
BENCHMARK(BM_VoidOfCourseYearMinuteScan)->Unit(benchmark::kMillisecond);

const bool vocPair =
    (kes::bench::CompareAfterRun(
         {"BM_VoidOfCourseYear", "void-of-course periods of a year"},
         {"BM_VoidOfCourseYearMinuteScan", "a libswe scan of that year at one-minute steps"}),
     true);

constexpr double kBirth = 2447963.09375;  // 12 March 1990 14:15 UT

void BM_SolarReturn(benchmark::State& state) {
  auto rec = std::make_unique<kes::TAstroChartStatic>(kes::NewStaticChart());
  rec->NatalJD = kBirth;
  double target = kes::JulDay(1, 1, 2000, 0);
  for (auto _ : state) {
    rec->TargetJD = target;
    benchmark::DoNotOptimize(kes::CalcPlanetReturn(kes::obSun, *rec));
    benchmark::DoNotOptimize(rec->JD);
    target += 365.25;
  }
}
BENCHMARK(BM_SolarReturn);

void BM_SolarReturnLibswe(benchmark::State& state) {
  char serr[AS_MAXCH];
  double x[6];
  double target = kes::JulDay(1, 1, 2000, 0);
  for (auto _ : state) {
    swe_calc_ut(kBirth, SE_SUN, SEFLG_SWIEPH, x, serr);
    benchmark::DoNotOptimize(swe_solcross_ut(x[0], target, SEFLG_SWIEPH, serr));
    target += 365.25;
  }
}
BENCHMARK(BM_SolarReturnLibswe);

const bool returnPair =
    (kes::bench::CompareAfterRun({"BM_SolarReturn", "CalcPlanetReturn of the Sun"},
                                 {"BM_SolarReturnLibswe", "the bare libswe calls"}),
     true);

constexpr int kListLength = 20;

// Twenty charts a month apart, as the Charts Manager adds them.
std::vector<std::unique_ptr<kes::TAstroChart>> TwentyCharts() {
  kes::EphemerisMode = kes::emExternal;
  kes::ElementPoints.assign(31, 1.0);
  kes::Preferences.KOrb = 1;
  std::vector<std::unique_ptr<kes::TAstroChart>> charts;
  for (int i = 0; i < kListLength; ++i) {
    auto c = std::make_unique<kes::TAstroChart>();
    kes::SetDefaultChart(*c, 0);
    c->JD = kBirth + 30.4 * i;
    c->GeoLat = 52.52;
    c->GeoLon = 13.40;
    c->CalcFlags = 1;
    charts.push_back(std::move(c));
  }
  return charts;
}

void BM_CastWorkList(benchmark::State& state) {
  const auto charts = TwentyCharts();
  kes::WorkList.clear();
  kes::WorkAspects.clear();
  for (const auto& c : charts) {
    kes::TAstroChartStatic e = kes::NewStaticChart();
    kes::ChartInputsToStatic(*c, e);
    e.RingCount = 1;
    kes::WorkList.push_back(e);
    kes::ClearAllGrids(kes::WorkAspects.emplace_back());
  }
  for (auto _ : state) {
    for (auto& e : kes::WorkList) e.Calculated = 0;
    benchmark::DoNotOptimize(kes::CalcChartList());
  }
  kes::WorkList.clear();
  kes::WorkAspects.clear();
}
BENCHMARK(BM_CastWorkList)->Unit(benchmark::kMillisecond);

// The same twenty charts cast and their grids filled directly.
void BM_CastTwentyCharts(benchmark::State& state) {
  const auto charts = TwentyCharts();
  auto array = std::make_unique<kes::TAstroChartA>(1);
  auto blocks = std::make_unique<kes::TAspectsAA>(kListLength);
  for (auto _ : state) {
    for (int i = 0; i < kListLength; ++i) {
      (*array)[0] = *charts[i];
      benchmark::DoNotOptimize(kes::CalcChart((*array)[0]));
      kes::CalcAspects(*array, (*blocks)[i], kes::OrbTable, kes::Preferences.KOrb);
    }
  }
}
BENCHMARK(BM_CastTwentyCharts)->Unit(benchmark::kMillisecond);

const bool listPair =
    (kes::bench::CompareAfterRun({"BM_CastWorkList", "CalcChartList of 20 stored charts"},
                                 {"BM_CastTwentyCharts", "the same 20 charts cast directly"}),
     true);

}  // namespace
