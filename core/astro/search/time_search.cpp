#include "core/astro/search/time_search.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/astro/ephemeris/library_positions.h"
#include "core/astro/libswe/swiss_ephemeris.h"
#include "core/astro/math/angle_math.h"
#include "core/model/chart/objects.h"

namespace kes {
namespace {

// An angle within this of its target counts as on it, degrees (the Moon moves it in 0.1 s).
constexpr double kOnTarget = 1e-5;
// Far enough from a crossing that the next step cannot wrap the difference, degrees.
constexpr double kBracketReach = 90;
constexpr int kMaxSteps = 200;
constexpr int kMaxRefinements = 100;

struct TSample {
  double Diff = 0;  // Wrap180(angle - target)
  double Rate = 0;  // NaN when not known
};

std::optional<TSample> Sample(const TAngleAt& angleAt, double jd, double target) {
  double angle = 0, rate = 0;
  if (!angleAt(jd, angle, rate) || !std::isfinite(angle)) return std::nullopt;
  if (!std::isfinite(rate)) rate = std::numeric_limits<double>::quiet_NaN();
  return TSample{Wrap180(angle - target), rate};
}

// The bracket of a root: lo where the difference is negative, hi where it is positive.
struct TBracket {
  double Lo, FLo, Hi, FHi;
  int LastMoved = 0;  // -1 lo, +1 hi

  // Narrows to x, where the difference is f (not 0). The value of an end that stays twice
  // is halved (Illinois), so that the regula-falsi steps close in from both sides.
  void Narrow(double x, double f) {
    if (f < 0) {
      Lo = x;
      FLo = f;
      if (LastMoved == -1) FHi /= 2;
      LastMoved = -1;
    } else {
      Hi = x;
      FHi = f;
      if (LastMoved == 1) FLo /= 2;
      LastMoved = 1;
    }
  }
  double RegulaFalsi() const { return Lo + (Hi - Lo) * (-FLo) / (FHi - FLo); }
  bool Inside(double x) const { return (x - Lo) * (x - Hi) < 0; }
};

// Refines the root between lo and hi (a and b the samples there): Newton steps where the
// rate is known, the step stays inside the bracket and is less than half the step before it;
// bisection where not (so that a wrong rate can neither leave the bracket nor cycle);
// regula-falsi steps where the rate is not known; until a step is shorter than the time
// tolerance.
std::optional<double> Refine(const TAngleAt& angleAt, double target, double lo, TSample a,
                             double hi, TSample b) {
  if (a.Diff == 0) return lo;
  if (b.Diff == 0) return hi;
  if ((a.Diff < 0) == (b.Diff < 0)) return std::nullopt;
  if (a.Diff > 0) {  // keep the negative end in lo
    std::swap(lo, hi);
    std::swap(a, b);
  }
  TBracket br{lo, a.Diff, hi, b.Diff};
  double x = br.RegulaFalsi();
  double lastStep = std::fabs(hi - lo);
  for (int i = 0; i < kMaxRefinements; ++i) {
    const auto s = Sample(angleAt, x, target);
    if (!s) return std::nullopt;
    if (s->Diff == 0) return x;
    br.Narrow(x, s->Diff);
    if (std::isnan(s->Rate)) {
      const double next = br.RegulaFalsi();
      if (std::fabs(next - x) < kSearchTimeTolerance) return next;
      x = br.Inside(next) ? next : (br.Lo + br.Hi) / 2;
      continue;
    }
    if (s->Rate != 0) {
      const double step = -s->Diff / s->Rate;
      // A step this short is below what a Julian day of today can hold (about 5e-10).
      if (std::fabs(step) < kSearchTimeTolerance) return x + step;
      if (br.Inside(x + step) && std::fabs(step) < lastStep / 2) {
        x += step;
        lastStep = std::fabs(step);
        continue;
      }
    }
    x = (br.Lo + br.Hi) / 2;
    lastStep = std::fabs(br.Hi - br.Lo) / 2;
    if (std::fabs(br.Hi - br.Lo) < kSearchTimeTolerance) return x;
  }
  return x;
}

}  // namespace

bool IsSearchBody(int obj) {
  return (obj >= obSun && obj <= obSouthNode) || obj == obLilith;
}

std::optional<TBodyState> SearchBodyState(double jd, int obj, int32_t flags) {
  if (!IsSearchBody(obj) || !std::isfinite(jd)) return std::nullopt;
  const swe::TPosition p = swe::CalcUT(jd, SweBodyOf(obj, true), flags);
  if (!p.Ok()) return std::nullopt;
  const double lon = obj == obSouthNode ? Norm360(p.X[0] + 180) : p.X[0];
  return TBodyState{lon, p.X[3]};
}

TAngleAt BodyLongitude(int body, int32_t flags, double offset) {
  return [body, flags, offset](double jd, double& angle, double& rate) {
    const auto s = SearchBodyState(jd, body, flags);
    if (!s) return false;
    angle = s->Lon - offset;
    rate = s->Speed;
    return true;
  };
}

TAngleAt BodyElongation(int body1, int body2, int32_t flags) {
  return [body1, body2, flags](double jd, double& angle, double& rate) {
    const auto a = SearchBodyState(jd, body1, flags);
    const auto b = SearchBodyState(jd, body2, flags);
    if (!a || !b) return false;
    angle = a->Lon - b->Lon;
    rate = a->Speed - b->Speed;
    return true;
  };
}

double Wrap180(double x) {
  return FMod(x + 180, 360) - 180;
}

std::optional<double> SolveBracketed(const TAngleAt& angleAt, double target, double lo, double hi) {
  const auto a = Sample(angleAt, lo, target);
  const auto b = Sample(angleAt, hi, target);
  if (!a || !b) return std::nullopt;
  return Refine(angleAt, target, lo, *a, hi, *b);
}

std::optional<double> SolveBracketed(const TAngleAt& angleAt, double target, double lo,
                                     double diffLo, double hi, double diffHi) {
  return Refine(angleAt, target, lo, {diffLo, 0}, hi, {diffHi, 0});
}

std::optional<double> NextCrossing(const TAngleAt& angleAt, double t, double target,
                                   TRateBounds bounds) {
  for (int i = 0; i < kMaxSteps; ++i) {
    const auto s = Sample(angleAt, t, target);
    if (!s) return std::nullopt;
    const double left = Norm360(-s->Diff);  // degrees still to go
    if (left < kOnTarget * 1e-3 || left > 360 - kOnTarget) return t;
    if (left <= kBracketReach) {
      const double hi = t + left / bounds.Min;
      const auto b = Sample(angleAt, hi, target);
      if (!b) return std::nullopt;
      return Refine(angleAt, target, t, *s, hi, *b);
    }
    t += left / bounds.Max;
  }
  return std::nullopt;
}

std::optional<double> PreviousCrossing(const TAngleAt& angleAt, double t, double target,
                                       TRateBounds bounds) {
  for (int i = 0; i < kMaxSteps; ++i) {
    const auto s = Sample(angleAt, t, target);
    if (!s) return std::nullopt;
    const double past = Norm360(s->Diff);  // degrees since the crossing
    if (past < kOnTarget || past > 360 - kOnTarget * 1e-3) return t;
    if (past <= kBracketReach) {
      const double lo = t - past / bounds.Min;
      const auto a = Sample(angleAt, lo, target);
      if (!a) return std::nullopt;
      return Refine(angleAt, target, lo, *a, t, *s);
    }
    t -= past / bounds.Max;
  }
  return std::nullopt;
}

std::optional<double> SolveNear(const TAngleAt& angleAt, double target, double& t) {
  auto s = Sample(angleAt, t, target);
  if (!s) return std::nullopt;
  for (int i = 0; i < kMaxRefinements && s->Diff != 0 && s->Rate != 0 && !std::isnan(s->Rate);
       ++i) {
    double step = -s->Diff / s->Rate;
    if (std::fabs(step) < kSearchTimeTolerance) {
      t += step;  // what is left is the rate times less than the tolerance
      break;
    }
    // A step that does not bring the difference down is halved, up to 40 times.
    std::optional<TSample> next;
    for (int halving = 0; halving < 40; ++halving) {
      next = Sample(angleAt, t + step, target);
      if (!next) return std::nullopt;
      if (std::fabs(next->Diff) < std::fabs(s->Diff)) break;
      next.reset();
      step /= 2;
    }
    if (!next) break;
    t += step;
    s = next;
  }
  return std::fabs(s->Diff);
}

}  // namespace kes
