// Fixed stars, the Vedic steps and the prenatal eclipse, each against the bare library calls it
// stands on.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <swephexp.h>

#include "bench/bench_main.h"
#include "core/astro/chart/chart_calc.h"
#include "core/astro/chart/star_position.h"
#include "core/astro/vedic/upagrahas.h"
#include "core/astro/vedic/vedic_tables.h"
#include "core/model/chart/objects.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/state/folders.h"
#include "core/store/prenatal_eclipse.h"
#include "core/store/star_table.h"

namespace {

constexpr double kStartJD = 2451545.0;
constexpr double kStepDays = 0.37;
constexpr double kLatitude = 28.61, kLongitude = 77.21;
constexpr int32_t kMeanOfDate =
    SEFLG_SWIEPH | SEFLG_NONUT | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL;

const std::string kSys = KES_BASE_DIR "/SYS/";

kes::TStars& BrightStars() {
  static kes::TStars stars = [] {
    kes::TStars s;
    std::string err;
    kes::ReadStars(kSys + "stars.mdb", s, err, 2);
    return s;
  }();
  return stars;
}

// Every star brighter than magnitude 2 at one step of a graphic ephemeris.
void BM_CalcStarPositions(benchmark::State& state) {
  kes::TStars& stars = BrightStars();
  double jd = kStartJD;
  for (auto _ : state) {
    const kes::TStarEpoch epoch = kes::StarEpochOf(jd);
    for (kes::TStar& star : stars) kes::CalcStarPosition(star, epoch, kLatitude, kLongitude);
    benchmark::DoNotOptimize(stars.data());
    jd += kStepDays;
  }
  state.counters["stars"] = static_cast<double>(stars.size());
}
BENCHMARK(BM_CalcStarPositions);

// The Swiss Ephemeris' own positions of the same stars, in the same frame.
void BM_SweFixstarPositions(benchmark::State& state) {
  std::vector<std::string> names;
  for (const kes::TStar& star : BrightStars()) names.push_back("," + star.SysName);
  // The library writes the star's full name back into the buffer.
  char name[2 * SE_MAX_STNAME + 1];
  double x[6];
  char serr[AS_MAXCH];
  double jd = kStartJD;
  for (auto _ : state) {
    for (const std::string& n : names) {
      std::snprintf(name, sizeof name, "%s", n.c_str());
      benchmark::DoNotOptimize(swe_fixstar2_ut(name, jd, kMeanOfDate, x, serr));
      benchmark::DoNotOptimize(x);
    }
    jd += kStepDays;
  }
}
BENCHMARK(BM_SweFixstarPositions);

std::unique_ptr<kes::TAstroChart> DelhiChart() {
  auto chart = std::make_unique<kes::TAstroChart>();
  chart->GeoLat = kLatitude;
  chart->GeoLon = kLongitude;
  chart->ZoneHours = 5.5;
  chart->Ayanamsa.Mode = 3;
  chart->ObjOn.assign(kes::kObjectCount, 0);
  for (int i = kes::obSun; i <= kes::obCusp1; ++i) chart->ObjOn[i] = 1;
  chart->ObjOn[kes::obMeanLilith] = 1;
  return chart;
}

// The six time-based upagrahas: the Sun's risings and settings around the moment and six
// Ascendants.
void BM_CalcTimeUpagrahas(benchmark::State& state) {
  auto chart = DelhiChart();
  double jd = kStartJD;
  for (auto _ : state) {
    chart->JD = jd;
    benchmark::DoNotOptimize(kes::CalcTimeUpagrahas(*chart));
    benchmark::DoNotOptimize(chart->ObjLon);
    jd += kStepDays;
  }
}
BENCHMARK(BM_CalcTimeUpagrahas);

// The least the library must do for them: the last and the next rising and setting, one
// search each, and six sidereal Ascendants.
void BM_SweRisingsAndAscendants(benchmark::State& state) {
  double geopos[3] = {kLongitude, kLatitude, 0}, t = 0, cusps[13], ascmc[10];
  char serr[AS_MAXCH];
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
  double jd = kStartJD;
  for (auto _ : state) {
    for (const int32_t event : {SE_CALC_RISE, SE_CALC_SET}) {
      for (const double from : {jd - 1, jd}) {
        benchmark::DoNotOptimize(swe_rise_trans(from, SE_SUN, nullptr, SEFLG_MOSEPH | SEFLG_SPEED,
                                                event | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION,
                                                geopos, 0, 0, &t, serr));
      }
    }
    for (int i = 0; i < 6; ++i) {
      swe_houses_ex(jd + i * 0.05, SEFLG_SIDEREAL, kLatitude, kLongitude, 'W', cusps, ascmc);
      benchmark::DoNotOptimize(ascmc);
    }
    jd += kStepDays;
  }
}
BENCHMARK(BM_SweRisingsAndAscendants);

// The Vedic tables and the ashtakavarga of a cast chart, against the cast itself.
void BM_CalcVedicTables(benchmark::State& state) {
  auto chart = DelhiChart();
  chart->JD = kStartJD;
  kes::CalcChart(*chart);
  for (auto _ : state) {
    kes::CalcVedicTables(*chart);
    benchmark::DoNotOptimize(chart->VedicStrength);
  }
}
BENCHMARK(BM_CalcVedicTables);

void BM_CalcChart(benchmark::State& state) {
  kes::EphemerisMode = kes::emExternal;
  auto chart = DelhiChart();
  double jd = kStartJD;
  for (auto _ : state) {
    chart->JD = jd;
    benchmark::DoNotOptimize(kes::CalcChart(*chart));
    jd += kStepDays;
  }
}
BENCHMARK(BM_CalcChart);

// The prenatal eclipse of a chart: open the database, one query, the Sun at the eclipse.
void BM_CalcPrenatalEclipses(benchmark::State& state) {
  kes::SysDir = kSys;
  auto chart = DelhiChart();
  std::string message;
  double jd = kStartJD;
  for (auto _ : state) {
    chart->JD = jd;
    kes::CalcPrenatalEclipses(*chart, message);
    benchmark::DoNotOptimize(chart->ObjLon);
    jd += kStepDays;
  }
}
BENCHMARK(BM_CalcPrenatalEclipses);

// The same with SQLite and the Swiss Ephemeris called directly.
void BM_BareEclipseLookup(benchmark::State& state) {
  const std::string file = kSys + "eclipses.mdb";
  double x[6];
  char serr[AS_MAXCH];
  double jd = kStartJD;
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT TIMECLMAX FROM solar WHERE TIMECLMAX <= ?1 AND TIMECLMAX > ?2 "
                       "ORDER BY TIMECLMAX DESC LIMIT 1",
                       -1, &q, nullptr);
    sqlite3_bind_double(q, 1, jd);
    sqlite3_bind_double(q, 2, jd - 365);
    if (sqlite3_step(q) == SQLITE_ROW) {
      swe_calc_ut(sqlite3_column_double(q, 0), SE_SUN, SEFLG_SWIEPH | SEFLG_SPEED, x, serr);
      benchmark::DoNotOptimize(x);
    }
    sqlite3_finalize(q);
    sqlite3_close_v2(db);
    jd += kStepDays;
  }
}
BENCHMARK(BM_BareEclipseLookup);

const bool registered = [] {
  kes::bench::CompareAfterRun({"BM_CalcStarPositions", "48 star positions"},
                              {"BM_SweFixstarPositions", "swe_fixstar2_ut for the same stars"});
  kes::bench::CompareAfterRun(
      {"BM_CalcTimeUpagrahas", "the time upagrahas"},
      {"BM_SweRisingsAndAscendants", "the bare risings, settings and Ascendants"});
  kes::bench::CompareAfterRun({"BM_CalcVedicTables", "the Vedic tables"},
                              {"BM_CalcChart", "CalcChart"});
  kes::bench::CompareAfterRun({"BM_CalcPrenatalEclipses", "the prenatal eclipse"},
                              {"BM_BareEclipseLookup", "a bare SQLite query and swe_calc"});
  return true;
}();

}  // namespace
