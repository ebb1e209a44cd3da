#include "finance/graphic_ephemeris/ge_aspects.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "core/astro/chart/aspects.h"
#include "core/astro/chart/chart_calc.h"
#include "core/astro/chart/progressed_moment.h"
#include "core/astro/ephemeris/library_positions.h"
#include "core/astro/libswe/swiss_ephemeris.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/search/time_search.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/settings/color_sets.h"
#include "core/model/state/ephemeris_state.h"
#include "finance/graphic_ephemeris/ge_chart_setup.h"
#include "numeron.h"

namespace kes {
namespace {

// A solution whose separation is further than this from the angle sits on a wrap of the
// separation, not on the aspect: the event keeps the step's moment.
constexpr double kAcceptedDegrees = 0.01;
// A bracket this short (days) has a separation whose rate stays within kRateSlack (degrees a
// day) of the larger rate at its ends, for any two bodies the library gives.
constexpr double kProofDays = 1;
constexpr double kRateSlack = 1;
constexpr int kLastRowObject = obCusp12;  // objects compared between two rows: 0..32

// A position of a row's object at a date of the row, with its rate in degrees per day of
// that date (NaN when not known).
struct TProbePoint {
  double Lon = 0;
  double Rate = std::numeric_limits<double>::quiet_NaN();
};

// Positions of one row's objects at moments between its steps, as the chart calculation
// gives them: the bodies the library computes are asked for straight away with the chart's
// flags and sidereal mode, with their speeds; every other point is cast through the chart
// calculation from a copy of the step's chart with only the two objects switched on, made at
// the first moment asked for, and has no known rate.
class TRowProbe {
 public:
  TRowProbe(const TAstroChart& step, int a, int b) : step_(step), a_(a), b_(b) {}

  TProbePoint At(int obj, double t) {
    if (step_.ChartKind == ckNatal) return {step_.ObjLon[obj], 0};
    const double jd = MomentOf(t);
    TProbePoint p;
    double speed = 0;
    if (Direct(obj) && DirectLon(obj, jd, p.Lon, speed)) {
      p.Rate = speed * MomentRate();
      return p;
    }
    if (!chart_) Prepare();
    if (t != last_) {
      TAstroChart& c = *chart_;
      c.JD = jd;
      c.TargetJD = t;
      CalcChart(c);
      last_ = t;
    }
    p.Lon = chart_->ObjLon[obj];
    return p;
  }
  double Lon(int obj, double t) { return At(obj, t).Lon; }

 private:
  // A progression stands at the moment its date t stands for.
  double MomentOf(double t) const {
    if (step_.ChartKind == ckTransit) return t;
    return ProgressedJD(step_.ChartKind, t, step_.NatalJD);
  }
  // Days of that moment per day of the date.
  double MomentRate() const {
    if (step_.ChartKind == ckTransit) return 1;
    return ProgressedJD(step_.ChartKind, step_.NatalJD + 1, step_.NatalJD) - step_.NatalJD;
  }

  bool Direct(int obj) const {
    const bool library =
        EphemerisMode == emAuto || EphemerisMode == emExternal || EphemerisMode == emInternal;
    const bool body = (obj >= obSun && obj <= obVesta) || obj == obNorthNode || obj == obSouthNode;
    // Harmonic charts and Vedic divisions move the positions after the library's answer.
    return library && body && step_.Harmonic <= 1 && step_.ChartStyle < 2;
  }

  bool DirectLon(int obj, double jd, double& lon, double& speed) const {
    const int32_t flags = LibraryFlags(step_, EphemerisModeInUse);
    const swe::TPosition p = swe::CalcUT(jd, SweBodyOf(obj, step_.TrueNode != 0), flags);
    if (!p.Ok()) return false;
    lon = p.X[0];
    speed = p.X[3];
    if (step_.Ayanamsa.Mode != 0 && (flags & numFlagEquatorial) == 0) {
      TAyanamsaRec ayan = step_.Ayanamsa;
      ayan.JD = jd;
      const double offset = GetAyanVal(&ayan);
      if (std::isfinite(offset)) lon = Norm360(lon - offset);
    }
    if (obj == obSouthNode) lon = Norm360(lon + 180);
    return true;
  }

  void Prepare() {
    chart_ = std::make_unique<TAstroChart>(step_);
    TAstroChart& c = *chart_;
    c.ObjOn.assign(kObjectCount, 0);
    for (const int obj : {a_, b_}) {
      if (obj >= 0 && obj < kObjectCount) c.ObjOn[obj] = 1;
      // Fortune is made of the Sun and the Moon.
      if (obj == obFortune) c.ObjOn[obSun] = c.ObjOn[obMoon] = 1;
    }
    c.ObjShown = c.ObjOn;
    c.CalcFlags = 0;
  }

  const TAstroChart& step_;
  int a_, b_;
  std::unique_ptr<TAstroChart> chart_;
  double last_ = std::numeric_limits<double>::quiet_NaN();
};

// Which signed separation d = lonA - lonB (wrapped into -180..180) the aspect of angle
// perfected at, when d went from d1 the short way to d2: +angle, -angle (0 and 180 have one
// value each), the one passed first; false when the path passes neither.
bool CrossedValue(double d1, double d2, double angle, double& value) {
  const double delta = Wrap180(d2 - d1);
  bool found = false;
  double nearest = 0;
  for (const double c : {angle, -angle}) {
    const double u = Wrap180(c - d1);
    const bool onPath = (delta >= 0 ? u >= 0 && u <= delta : u <= 0 && u >= delta);
    if (onPath && (!found || std::fabs(u) < std::fabs(nearest))) {
      found = true;
      nearest = u;
      value = Wrap180(c);
    }
  }
  return found;
}

// The moment a chart of a row stands for: the progressed-to date of a progression, the
// chart's moment otherwise.
double RowTime(const TAstroChart& c) {
  return ProgressionKinds.Contains(c.ChartKind) ? c.TargetJD : c.JD;
}

// Follows the samples of one bracketed solve as the solver narrows its bracket (the last
// sample below the value and the last one above) and stops the solve once no moment of the
// bracket can come within kAcceptedDegrees of the value: the bracket is then closing on a
// wrap of the separation, not on the aspect, and its end would be refused anyway. A body
// that moves more than half a turn against the other between two columns (the Moon over
// columns of two weeks and more) makes such brackets, which would otherwise be halved down to
// the time tolerance.
class TWrapWatch {
 public:
  // False when the solve is to stop; diff: the separation less the value, wrapped; rate:
  // its rate (NaN when not known).
  bool Sample(double t, double diff, double rate) {
    if (diff == 0) return true;
    TEnd& end = diff < 0 ? below_ : above_;
    end = {t, diff, rate, true};
    if (!below_.Set || !above_.Set) return true;
    const double width = std::fabs(above_.T - below_.T);
    if (width > kProofDays || std::isnan(below_.Rate) || std::isnan(above_.Rate)) return true;
    // Within the bracket the separation moves at most this far from either end (through at
    // most one wrap, which keeps it near half a turn from the value).
    const double reach =
        (std::max(std::fabs(below_.Rate), std::fabs(above_.Rate)) + kRateSlack) * width;
    const double clear = reach + 2 * kAcceptedDegrees;
    return !(std::fabs(below_.Diff) > clear && std::fabs(above_.Diff) > clear);
  }

 private:
  struct TEnd {
    double T = 0, Diff = 0, Rate = 0;
    bool Set = false;
  };
  TEnd below_, above_;
};

struct TPositions {
  double A1, A2, B1, B2;  // object i at the two steps, then object j
};
struct TSpan {
  double T1, T2;
};

struct TEventSearch {
  const TGraphicEphemeris& GE;
  const std::vector<int>& Kinds;
  TGraphAspectA& Out;

  // Tests every kind between two steps for objects i and j; times each event with the
  // probes (probeJ asked at the moment shifted by shiftJ).
  void Pair(int i, int j, const TPositions& p, const TSpan& span, TRowProbe& probeI,
            TRowProbe& probeJ, double shiftJ) {
    for (const int k : Kinds) {
      const double angle = AspectAngles[k];
      if (!AspectPerfected(p.A1, p.A2, p.B1, p.B2, angle)) continue;
      double t = span.T1;
      double lon = p.A1;
      double value = 0;
      const double d1 = Wrap180(p.A1 - p.B1), d2 = Wrap180(p.A2 - p.B2);
      if (CrossedValue(d1, d2, angle, value)) {
        TWrapWatch watch;
        const TAngleAt separation = [&](double tt, double& sep, double& rate) {
          const TProbePoint a = probeI.At(i, tt), b = probeJ.At(j, tt + shiftJ);
          sep = a.Lon - b.Lon;
          rate = a.Rate - b.Rate;
          return watch.Sample(tt, Wrap180(sep - value), rate);
        };
        const auto solved = SolveBracketed(separation, value, span.T1, span.T2);
        if (solved && std::fabs(Wrap180(probeI.Lon(i, *solved) - probeJ.Lon(j, *solved + shiftJ) -
                                        value)) <= kAcceptedDegrees) {
          t = *solved;
          lon = probeI.Lon(i, t);
        }
      }
      TGraphAspect e;
      e.P0 = static_cast<uint8_t>(i);
      e.P1 = static_cast<uint8_t>(j);
      e.Typ = static_cast<uint8_t>(k);
      e.JD = t + GE.LocalOffset;
      e.Lon = lon;
      Out.push_back(e);
    }
  }
};

bool Shown(const TAstroChart& chart, int obj) {
  return IsObjShown(chart, obj) && IsObjOn(chart, obj);
}

}  // namespace

void FindStepAspects(const TAstroChart& earlier, const TAstroChart& later, TGraphicEphemeris& ge,
                     double stepJD) {
  double sum = 0;
  bool found = false;
  for (int i = obSun; i <= obNeptune; ++i) {
    for (int j = i + 1; j <= obNeptune; ++j) {
      for (int k = 0; k < kAspectCount; ++k) {
        if (!AspectPerfected(earlier.ObjLon[i], later.ObjLon[i], earlier.ObjLon[j], later.ObjLon[j],
                             AspectAngles[k])) {
          continue;
        }
        sum += AspectWeights[k];
        found = true;
      }
    }
  }
  if (!found) return;
  ge.Econographs.push_back({stepJD + ge.LocalOffset, sum});
  TValueRange& range = ge.OtherGraphRanges[ogEconograph];
  range.Min = std::min(range.Min, sum);
  range.Max = std::max(range.Max, sum);
}

double CalcBarbaultIndex(TAstroChart& chart) {
  CalcChart(chart);
  double sum = 0;
  for (int i = obJupiter; i <= obPluto; ++i) {
    for (int j = i + 1; j <= obPluto; ++j) sum += ArcDistance(chart.ObjLon[i], chart.ObjLon[j]);
  }
  return sum;
}

std::vector<int> GraphAspectKinds(const TGraphicEphemeris& ge) {
  std::vector<int> kinds;
  const int band = static_cast<int>(std::trunc(360.0 / (ge.HarmInd + 1)));
  for (int k = 0; k < kAspectCount; ++k) {
    if (static_cast<size_t>(k) >= ge.AON.size() || !ge.AON[k]) continue;
    if (band > 0 && static_cast<int>(std::trunc(AspectAngles[k])) % band == 0) kinds.push_back(k);
  }
  return kinds;
}

bool IsGraphAspectObject(int obj) {
  return (obj >= 0 && obj <= obCusp12) || obj == obGalCenter || obj == obLilith;
}

TGraphAspectA FindGraphAspects(const TAstroChartAA& rows, const TGraphicEphemeris& ge) {
  TGraphAspectA out;
  const std::vector<int> kinds = GraphAspectKinds(ge);
  if (kinds.empty()) return out;
  TEventSearch search{ge, kinds, out};

  for (const TAstroChartA& row : rows) {
    if (row.size() < 2 || row[0].ChartKind == ckNatal) continue;  // a natal row stands still
    std::vector<int> objects;
    for (int obj = 0; obj <= obLilith; ++obj) {
      if (IsGraphAspectObject(obj) && Shown(row[0], obj)) objects.push_back(obj);
    }
    for (size_t r = 0; r + 1 < row.size(); ++r) {
      const TAstroChart& c1 = row[r];
      const TAstroChart& c2 = row[r + 1];
      for (size_t a = 0; a < objects.size(); ++a) {
        for (size_t b = a + 1; b < objects.size(); ++b) {
          const int i = objects[a], j = objects[b];
          TRowProbe probe(c1, i, j);
          search.Pair(i, j, {c1.ObjLon[i], c2.ObjLon[i], c1.ObjLon[j], c2.ObjLon[j]},
                      {RowTime(c1), RowTime(c2)}, probe, probe, 0);
        }
      }
    }
  }

  const TChartTypeAttributesA& types = ChartTypeAttributes[1];
  for (size_t ra = 0; ra < rows.size(); ++ra) {
    for (size_t rb = ra + 1; rb < rows.size(); ++rb) {
      const TAstroChartA& rowA = rows[ra];
      const TAstroChartA& rowB = rows[rb];
      const size_t n = std::min(rowA.size(), rowB.size());
      if (n < 2) continue;
      const auto& visA = types.at(rowA[0].ChartKind).PlanetVis;
      const auto& visB = types.at(rowB[0].ChartKind).PlanetVis;
      for (size_t r = 0; r + 1 < n; ++r) {
        // Row b's moment that goes with a moment of row a between these steps.
        const double shift = RowTime(rowB[r]) - RowTime(rowA[r]);
        for (int i = 0; i <= kLastRowObject; ++i) {
          if (!visA[i]) continue;
          for (int j = 0; j <= kLastRowObject; ++j) {
            if (!visB[j]) continue;
            TRowProbe probeA(rowA[r], i, i);
            TRowProbe probeB(rowB[r], j, j);
            search.Pair(i, j,
                        {rowA[r].ObjLon[i], rowA[r + 1].ObjLon[i], rowB[r].ObjLon[j],
                         rowB[r + 1].ObjLon[j]},
                        {RowTime(rowA[r]), RowTime(rowA[r + 1])}, probeA, probeB, shift);
          }
        }
      }
    }
  }
  return out;
}

}  // namespace kes
