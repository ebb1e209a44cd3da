// Measures the fast chart (_CastChartFast) against the Swiss Ephemeris: for every body the
// largest difference in longitude over the theory's span and the year where it falls, over its
// last five centuries, and a century before and after the span, where the theory is carried on
// unfitted. The
// figures stated in numeron.h come from this program; run it again when the theory or its
// tables change:
//   measure_fast_chart /usr/share/libswe/ephe
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <swephexp.h>

#include "numeron.h"

namespace {

struct TBody {
  const char* Name;
  int Object;
  int32_t Body;
};

const TBody kBodies[] = {
    {"Sun", 1, SE_SUN},
    {"Moon", 2, SE_MOON},
    {"Mercury", 3, SE_MERCURY},
    {"Venus", 4, SE_VENUS},
    {"Mars", 5, SE_MARS},
    {"Jupiter", 6, SE_JUPITER},
    {"Saturn", 7, SE_SATURN},
    {"Uranus", 8, SE_URANUS},
    {"Neptune", 9, SE_NEPTUNE},
    {"Pluto", 10, SE_PLUTO},
    {"Chiron", 11, SE_CHIRON},
    {"Ceres", 12, SE_CERES},
    {"Pallas", 13, SE_PALLAS},
    {"Juno", 14, SE_JUNO},
    {"Vesta", 15, SE_VESTA},
    {"true node", 16, SE_TRUE_NODE},
    {"Cupido", 33, SE_CUPIDO},
    {"Hades", 34, SE_HADES},
    {"Zeus", 35, SE_ZEUS},
    {"Kronos", 36, SE_KRONOS},
    {"Apollon", 37, SE_APOLLON},
    {"Admetos", 38, SE_ADMETOS},
    {"Vulkanus", 39, SE_VULKANUS},
    {"Poseidon", 40, SE_POSEIDON},
};
constexpr size_t kBodyCount = std::size(kBodies);

// Julian days UT of 1 January of a year (Gregorian).
double YearStart(int year) {
  return swe_julday(year, 1, 1, 0, SE_GREG_CAL);
}

double Year(double jd) {
  return 2000 + (jd - 2451544.5) / 365.2425;
}

struct TWorst {
  double Degrees = 0, JD = 0;
};

// The largest differences of every body over [from, to), one chart every step days (off round
// numbers, so that no phase of a period is met again and again).
std::array<TWorst, kBodyCount> Measure(double from, double to, double step) {
  std::array<TWorst, kBodyCount> worst{};
  std::array<uint8_t, numObjectCount> ignore{};
  for (double jd = from; jd < to; jd += step) {
    FastRequest req{};
    req.Info.JD = jd;
    req.Info.GeoLat = 48.14;
    req.Info.GeoLon = 11.58;
    req.Settings.TrueNode = 1;
    req.Settings.Uranian = 1;
    req.Ignore = ignore.data();
    ChartData chart{};
    CastChartFast(&chart, req);
    for (size_t b = 0; b < kBodyCount; ++b) {
      double x[6] = {};
      char serr[AS_MAXCH] = "";
      if (swe_calc_ut(jd, kBodies[b].Body, SEFLG_SWIEPH, x, serr) < 0) continue;
      double lon;
      std::memcpy(&lon,
                  reinterpret_cast<const char*>(&chart) + offsetof(ChartData, Lon) +
                      sizeof(double) * static_cast<size_t>(kBodies[b].Object),
                  sizeof lon);
      const double apart = std::fabs(std::remainder(lon - x[0], 360.0));
      if (apart > worst[b].Degrees) worst[b] = {apart, jd};
    }
  }
  return worst;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s EPHEMERIS_FOLDER\n", argv[0]);
    return 2;
  }
  TShortString err;
  SetEphePath(&err, argv[1]);
  constexpr double kStep = 3.7;
  const auto early = Measure(YearStart(1800), YearStart(1900), kStep);
  const auto late = Measure(YearStart(1900), YearStart(2400), kStep);
  const auto before = Measure(YearStart(1700), YearStart(1800), kStep);
  const auto after = Measure(YearStart(2400), YearStart(2500), kStep);
  std::printf("%-10s %20s %12s %12s %12s\n", "body", "1800..2399 (year)", "1900..2399",
              "1700..1799", "2400..2499");
  for (size_t b = 0; b < kBodyCount; ++b) {
    const TWorst& span = early[b].Degrees > late[b].Degrees ? early[b] : late[b];
    std::printf("%-10s %12.3f (%4.0f) %12.3f %12.3f %12.3f\n", kBodies[b].Name, span.Degrees,
                std::floor(Year(span.JD)), late[b].Degrees, before[b].Degrees, after[b].Degrees);
  }
  return 0;
}
