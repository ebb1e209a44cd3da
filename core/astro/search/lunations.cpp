#include "core/astro/search/lunations.h"

#include <algorithm>
#include <cmath>

#include "core/astro/search/moon_phases.h"
#include "core/astro/theory/moon_series.h"
#include "core/astro/time/calendar.h"
#include "core/model/base/checked.h"
#include "core/model/base/errors.h"

namespace kes {
namespace {

// Each sample finds, per kind, the phase of the lunation nearest to it. Four samples half a
// month apart, from half a month before the window to its end, reach every phase inside a
// 31-day window; three (up to e + 15.5) miss a 45 or 135 degree phase late in such a month.
constexpr double kSampleStep = 15.5;
constexpr int kSamples = 4;

}  // namespace

std::string CalcLunations(bool sorted, TLunations& list, double jd) {
  if (!std::isfinite(jd)) throw RangeError("CalcLunations: the Julian day is not a number");
  list.clear();
  std::string warnings;
  const double start = jd;
  const double end = jd + DaysInMonthJD(jd + 1);
  for (int i = 0; i < kSamples; ++i) {
    const double sample = start - kSampleStep + kSampleStep * i;
    for (uint8_t kind = 0; kind < kMoonPhaseCount; ++kind) {
      const double t = PhaseTime(kind, sample, &warnings);
      if (t < start || t >= end) continue;
      const int64_t day = TruncChecked<int64_t>(t, "CalcLunations");
      // The same phase reached from two samples: the searched kinds agree only to 1e-6 days,
      // so compare the kind and the moment as well as the day number.
      const bool taken = std::any_of(list.begin(), list.end(), [&](const TLunation& l) {
        return TruncChecked<int64_t>(l.JD, "CalcLunations") == day ||
               (l.Phase == kind && std::fabs(l.JD - t) < 1);
      });
      if (!taken) list.push_back({t, MoonLongitude(t), kind, 0});
    }
  }
  if (sorted) SortLunations(list);
  return warnings;
}

void SortLunations(TLunations& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const TLunation& a, const TLunation& b) { return a.JD < b.JD; });
}

}  // namespace kes
