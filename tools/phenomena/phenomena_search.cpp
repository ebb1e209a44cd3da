#include "tools/phenomena/phenomena_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/astro/search/time_search.h"
#include "core/model/text/number_text.h"

namespace kes {
namespace {

constexpr int kBodies = 10;  // Sun .. Pluto
constexpr double kStep = 1;  // days between samples
// A sign change of the difference counts only near the aspect (not where it wraps at 180).
constexpr double kNear = 30;
// Relative speed is bisected to this before the extreme of a turning pair is taken.
constexpr double kExtremeTolerance = 1e-6;  // days

using TTarget = TPhenomenonTarget;
constexpr std::array<TTarget, 8> kMajorTargets = {
    {{0, 0}, {180, 1}, {90, 2}, {-90, 2}, {120, 3}, {-120, 3}, {60, 4}, {-60, 4}}};

using TSample = std::array<TBodyState, kBodies + 1>;  // index = object number; 0 unused

bool Sample(double jd, TSample& s) {
  for (int b = 1; b <= kBodies; ++b) {
    const auto state = SearchBodyState(jd, b);
    if (!state) return false;
    s[b] = *state;
  }
  return true;
}

struct TPairState {
  double Diff;  // Wrap180(lon p1 - lon p0)
  double Rate;  // degrees a day
};

TPairState Pair(const TSample& s, int p0, int p1) {
  return {Wrap180(s[p1].Lon - s[p0].Lon), s[p1].Speed - s[p0].Speed};
}

class TPairSearch {
 public:
  TPairSearch(int p0, int p1, std::span<const TTarget> targets, std::vector<TPhenomenonRow>& rows)
      : p0_(p0), p1_(p1), angle_(BodyElongation(p1, p0)), targets_(targets), rows_(rows) {}

  // The crossings in (a, b], given the pair's state at both ends.
  void Interval(double a, const TPairState& sa, double b, const TPairState& sb, double to) {
    if ((sa.Rate > 0) != (sb.Rate > 0)) {
      // The pair turns between the samples: split at the extreme of its difference.
      double lo = a, hi = b;
      const bool risingAtA = sa.Rate > 0;
      while (hi - lo > kExtremeTolerance) {
        const double m = (lo + hi) / 2;
        double diff = 0, rate = 0;
        if (!angle_(m, diff, rate)) break;
        ((rate > 0) == risingAtA ? lo : hi) = m;
      }
      const double e = (lo + hi) / 2;
      double diff = 0, rate = 0;
      if (angle_(e, diff, rate)) {
        const TPairState se{Wrap180(diff), rate};
        Crossings(a, sa, e, se, to);
        Crossings(e, se, b, sb, to);
        return;
      }
    }
    Crossings(a, sa, b, sb, to);
  }

 private:
  void Crossings(double a, const TPairState& sa, double b, const TPairState& sb, double to) {
    for (const TTarget& t : targets_) {
      const double ga = Wrap180(sa.Diff - t.Angle);
      const double gb = Wrap180(sb.Diff - t.Angle);
      if (std::fabs(ga) >= kNear || std::fabs(gb) >= kNear) continue;
      // Crossings in (a, b]: one that falls on a belongs to the interval before.
      if (!((ga < 0 && gb >= 0) || (ga > 0 && gb <= 0))) continue;
      const std::optional<double> jd = SolveBracketed(angle_, t.Angle, a, ga, b, gb);
      if (!jd || *jd >= to) continue;
      rows_.push_back({*jd, t.Kind, p0_, p1_});
    }
  }

  int p0_, p1_;
  TAngleAt angle_;
  std::span<const TTarget> targets_;
  std::vector<TPhenomenonRow>& rows_;
};

}  // namespace

std::string FindPhenomena(double from, double to, std::vector<TPhenomenonRow>& rows) {
  return FindPhenomena(from, to, kMajorTargets, rows);
}

std::string FindPhenomena(double from, double to, std::span<const TPhenomenonTarget> targets,
                          std::vector<TPhenomenonRow>& rows) {
  rows.clear();
  std::vector<TPairSearch> pairs;
  for (int p0 = 1; p0 <= kBodies; ++p0) {
    for (int p1 = p0 + 1; p1 <= kBodies; ++p1) pairs.emplace_back(p0, p1, targets, rows);
  }
  TSample before{}, after{};
  // One sample before the span, so that a crossing right at its start is found.
  double a = from - kStep;
  if (!Sample(a, before)) return "FindPhenomena: no positions at JD " + FloatToStrDot(a);
  while (a < to) {
    const double b = a + kStep;
    if (!Sample(b, after)) return "FindPhenomena: no positions at JD " + FloatToStrDot(b);
    size_t n = 0;
    for (int p0 = 1; p0 <= kBodies; ++p0) {
      for (int p1 = p0 + 1; p1 <= kBodies; ++p1) {
        pairs[n++].Interval(a, Pair(before, p0, p1), b, Pair(after, p0, p1), to);
      }
    }
    before = after;
    a = b;
  }
  std::erase_if(rows, [&](const TPhenomenonRow& r) { return r.JD < from; });
  std::sort(rows.begin(), rows.end(),
            [](const TPhenomenonRow& x, const TPhenomenonRow& y) { return x.JD < y.JD; });
  return {};
}

}  // namespace kes
