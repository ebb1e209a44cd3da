// Time-zone lookups in the generated history tables against Qt's own reading of the IANA
// database: one whole ReadDST (the enciphered file read and deciphered) against a QTimeZone
// made for the zone and asked once, and one walk of an opened table against one question to
// a made QTimeZone.
#include <benchmark/benchmark.h>
#include <QDateTime>
#include <QTimeZone>
#include <string>

#include "bench/bench_main.h"
#include "core/model/stored/zone_history_format.h"
#include "core/store/zone_history.h"

namespace {

constexpr int kNewYork = 68;
constexpr double kStartJD = 2415020.5;  // 1900-01-01
constexpr double kStepDays = 97.3;      // through two centuries of changes
constexpr double kEndJD = 2488069.5;    // 2100-01-01
constexpr double kUnixEpochJD = 2440587.5;

double Next(double jd) {
  jd += kStepDays;
  return jd > kEndJD ? kStartJD : jd;
}

std::string Sys(const char* name) {
  return std::string(KES_BASE_DIR) + "/SYS/" + name;
}

QDateTime Utc(double jd) {
  return QDateTime::fromSecsSinceEpoch(static_cast<qint64>((jd - kUnixEpochJD) * 86400), Qt::UTC);
}

void BM_ReadDST(benchmark::State& state) {
  const std::string file = Sys("timezone.bsh");
  const std::string phrase(kes::kTimeZonePassPhraseDefault);
  kes::TPlace place;
  place.ZoneNo = kNewYork;
  place.Lon = -74;
  place.JD = kStartJD;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kes::ReadDST(file, phrase, place, kes::tsUniversal));
    place.JD = Next(place.JD);
  }
}
BENCHMARK(BM_ReadDST);

void BM_QTimeZoneMadeAndAsked(benchmark::State& state) {
  double jd = kStartJD;
  for (auto _ : state) {
    const QTimeZone zone("America/New_York");
    benchmark::DoNotOptimize(zone.offsetFromUtc(Utc(jd)));
    jd = Next(jd);
  }
}
BENCHMARK(BM_QTimeZoneMadeAndAsked);

void BM_ZoneTableLookup(benchmark::State& state) {
  kes::TZoneTable table;
  if (!table.Open(Sys("timezone.dat"), nullptr).empty()) {
    state.SkipWithError("no time-zone table in the base folder");
    return;
  }
  double jd = kStartJD;
  kes::TZoneAnswer answer;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.Lookup(kNewYork, jd, kes::tsUniversal, answer));
    jd = Next(jd);
  }
}
BENCHMARK(BM_ZoneTableLookup);

void BM_QTimeZoneAsked(benchmark::State& state) {
  const QTimeZone zone("America/New_York");
  double jd = kStartJD;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zone.offsetFromUtc(Utc(jd)));
    jd = Next(jd);
  }
}
BENCHMARK(BM_QTimeZoneAsked);

const bool registered =
    (kes::bench::CompareAfterRun({"BM_ReadDST", "ReadDST, the whole lookup"},
                                 {"BM_QTimeZoneMadeAndAsked", "a QTimeZone made and asked"}),
     kes::bench::CompareAfterRun({"BM_ZoneTableLookup", "a walk of an opened table"},
                                 {"BM_QTimeZoneAsked", "one QTimeZone::offsetFromUtc"}),
     true);

}  // namespace
