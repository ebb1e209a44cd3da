#include "tests/core/astro/swe_reference.h"
#include "tests/core/astro/day_units.h"

#include <cmath>

#include <swephexp.h>

namespace kes::test {
namespace {

double Norm(double x) {
  x = std::fmod(x, 360);
  return x < 0 ? x + 360 : x;
}

// Kinds of the Moon - planet elongations 0, 60, 90, 120, 180, 240, 270, 300.
constexpr double kElongations[] = {0, 60, 90, 120, 180, 240, 270, 300};
constexpr int kKinds[] = {0, 4, 2, 3, 1, 3, 2, 4};

}  // namespace

double SweLon(double jd, int obj, int flags) {
  double x[6] = {};
  char serr[AS_MAXCH] = "";
  swe_calc_ut(jd, SE_SUN + obj - 1, flags, x, serr);
  return x[0];
}

std::optional<double> SweFirstCrossing(const std::function<double(double)>& diff, double a,
                                       double b, double step) {
  double prev = diff(a);
  if (prev == 0) return a;
  for (double t = a; t < b;) {
    const double next = std::min(t + step, b);
    const double d = diff(next);
    if ((d < 0) != (prev < 0) && std::fabs(d) < 90 && std::fabs(prev) < 90) {
      double lo = t, hi = next;
      const bool rising = prev < 0;
      while (hi - lo > 1e-9) {
        const double m = (lo + hi) / 2;
        ((diff(m) < 0) == rising ? lo : hi) = m;
      }
      return hi;
    }
    prev = d;
    t = next;
  }
  return std::nullopt;
}

std::vector<TMinuteEvent> ScanMinutes(double a, double b, int lastPlanet) {
  std::vector<TMinuteEvent> events;
  double prevMoon = SweLon(a, 2);
  double prevPlanet[11] = {};
  for (int p = 1; p <= lastPlanet; ++p) prevPlanet[p] = SweLon(a, p);
  const long minutes = std::lround((b - a) / kMinute);
  for (long k = 1; k <= minutes; ++k) {
    const double t = a + k * kMinute;
    const double moon = SweLon(t, 2);
    if (std::floor(moon / 30) != std::floor(prevMoon / 30)) {
      events.push_back({t, 0, static_cast<int>(std::floor(moon / 30)) + 1});
    }
    for (int p = 1; p <= lastPlanet; ++p) {
      if (p == 2) continue;
      const double planet = SweLon(t, p);
      const double before = Norm(prevMoon - prevPlanet[p]);
      const double moved = Norm(Norm(moon - planet) - before);
      for (int i = 0; i < 8; ++i) {
        const double ahead = Norm(kElongations[i] - before);
        if (ahead > 0 && ahead <= moved) events.push_back({t, p, kKinds[i]});
      }
      prevPlanet[p] = planet;
    }
    prevMoon = moon;
  }
  return events;
}

}  // namespace kes::test
