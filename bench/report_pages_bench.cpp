// The table views of this group: a month of the Moon through the houses against the bare
// passage search; a year of the phenomena calendar against the bare query of the year's rows;
// a year of the phenomena search (the database generator) against the daily positions alone.
#include <QApplication>
#include <memory>

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "bench/bench_main.h"
#include "core/astro/chart/chart_calc.h"
#include "core/astro/search/moon_transits.h"
#include "core/astro/search/time_search.h"
#include "core/astro/time/calendar.h"
#include "core/model/state/ephemeris_state.h"
#include "core/store/sqlite_db.h"
#include "platform/canvas/font_substitutions.h"
#include "present/reports/moon_houses_report.h"
#include "present/reports/phenomena_calendar.h"
#include "present/reports/report_view.h"
#include "tools/phenomena/phenomena_search.h"

namespace {

constexpr int kYear = 2024;

std::unique_ptr<QApplication>& App() {
  static std::unique_ptr<QApplication> app;
  return app;
}

void EndProgram() {
  App().reset();
}

void StartProgram() {
  std::unique_ptr<QApplication>& app = App();
  if (app) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "report_pages_bench";
  static char* argv[] = {name, nullptr};
  app = std::make_unique<QApplication>(argc, argv);
  kes::bench::AtEndOfRun(EndProgram);
  kes::InstallFontSubstitutions();
}

const std::string kSys = std::string(KES_BASE_DIR) + "/SYS/";

// Stockholm, 1 January 2000 12:00 UT, Placidus: houses from 16 to 77 degrees wide.
std::unique_ptr<kes::TAstroChart> Natal() {
  kes::EphemerisMode = kes::emExternal;
  auto chart = std::make_unique<kes::TAstroChart>();
  chart->JD = swe_julday(2000, 1, 1, 12, SE_GREG_CAL);
  chart->GeoLat = 59.33;
  chart->GeoLon = 18.07;
  chart->ChartName = "Stockholm";
  chart->ObjOn.assign(kes::kObjectCount, 0);
  for (int i = kes::obSun; i <= kes::obAsc; ++i) chart->ObjOn[i] = 1;
  chart->ObjShown = chart->ObjOn;
  kes::CalcChart(*chart);
  return chart;
}

void BM_MoonHousesMonth(benchmark::State& state) {
  StartProgram();
  const auto chart = Natal();
  kes::TTablesPrefs settings;
  settings.FontSize = 8;
  settings.MTH = {kYear, 3, 1, 0};
  kes::TReportView view;
  for (auto _ : state) {
    std::string error;
    const std::string rtf = kes::MoonHousesDocument(*chart, settings, kSys + "houses.txt", error);
    benchmark::DoNotOptimize(view.SetRTF(rtf));
  }
}
BENCHMARK(BM_MoonHousesMonth)->Unit(benchmark::kMillisecond);

void BM_MoonTransitsMonth(benchmark::State& state) {
  const auto chart = Natal();
  const double start = kes::JulDay(1, 3, kYear, 0);
  for (auto _ : state) {
    kes::TTransitPeriods periods;
    benchmark::DoNotOptimize(kes::CalcMoonTransits(chart->Cusps, periods, start));
  }
}
BENCHMARK(BM_MoonTransitsMonth)->Unit(benchmark::kMillisecond);

void BM_PhenomenaCalendarYear(benchmark::State& state) {
  StartProgram();
  kes::TTablesPrefs settings;
  settings.Phe = {kYear, 1, 12, 3};
  for (auto _ : state) {
    kes::TReportView view;
    benchmark::DoNotOptimize(kes::PhenomenaText(view, settings, kSys + "transit.mdb"));
  }
}
BENCHMARK(BM_PhenomenaCalendarYear)->Unit(benchmark::kMillisecond);

void BM_PhenomenaQueryYear(benchmark::State& state) {
  const double from = kes::JulDay(1, 1, kYear, 0) - kes::kDateTimeEpochJD;
  for (auto _ : state) {
    kes::TSqliteDb db;
    db.Open(kSys + "transit.mdb", "transit", "bench", kes::TSqliteDb::TAccess::readOnly);
    kes::TSqliteStatement q(db,
                            "SELECT JD,typ,p0,p1,ocen FROM transit WHERE JD >= ?1 AND "
                            "JD < ?2 ORDER BY datetime ASC",
                            "bench");
    q.Bind(1, from).Bind(2, from + 366);
    double sum = 0;
    while (q.Step() == kes::TSqliteStatement::TStep::row) sum += q.ColumnDouble(0);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PhenomenaQueryYear)->Unit(benchmark::kMillisecond);

void BM_PhenomenaSearchYear(benchmark::State& state) {
  const double from = kes::JulDayGregorian(1, 1, kYear, 0);
  for (auto _ : state) {
    std::vector<kes::TPhenomenonRow> rows;
    benchmark::DoNotOptimize(kes::FindPhenomena(from, from + 366, rows));
  }
}
BENCHMARK(BM_PhenomenaSearchYear)->Unit(benchmark::kMillisecond);

// The floor of the search: the ten bodies once a day for the year.
void BM_DailyPositionsYear(benchmark::State& state) {
  const double from = kes::JulDayGregorian(1, 1, kYear, 0);
  for (auto _ : state) {
    double sum = 0;
    for (int d = 0; d < 367; ++d) {
      for (int b = 1; b <= 10; ++b) sum += kes::SearchBodyState(from + d, b)->Lon;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_DailyPositionsYear)->Unit(benchmark::kMillisecond);

const bool registered =
    (kes::bench::CompareAfterRun(
         {"BM_MoonHousesMonth", "a month of the Moon through the houses, read into the view"},
         {"BM_MoonTransitsMonth", "the month's bare passage search"}),
     kes::bench::CompareAfterRun(
         {"BM_PhenomenaCalendarYear", "a year of the phenomena calendar written into the view"},
         {"BM_PhenomenaQueryYear", "the bare query of the year's rows"}),
     kes::bench::CompareAfterRun(
         {"BM_PhenomenaSearchYear", "a year of exact aspects found (the database generator)"},
         {"BM_DailyPositionsYear", "the ten bodies' daily positions alone"}),
     true);

}  // namespace
