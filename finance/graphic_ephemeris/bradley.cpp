#include "finance/graphic_ephemeris/bradley.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "core/astro/chart/aspects.h"
#include "core/astro/chart/chart_angles.h"
#include "core/astro/chart/chart_calc.h"
#include "core/astro/libswe/swiss_ephemeris.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/math/sphere_math.h"
#include "core/model/chart/objects.h"
#include "core/model/names/aspect_tables.h"

namespace kes {
namespace {

constexpr int kLastPlanet = obPluto;
constexpr int kLastObject = obNorthNode;  // objects 1..16 take part
constexpr double kFlat = 1e-12;
constexpr double kTwoPiSquared = 4 * std::numbers::pi * std::numbers::pi;

// Conjunction valences of the planets Sun (1) .. Pluto (10); row = the lower object.
constexpr std::array<std::array<int8_t, 11>, 11> kValence = [] {
  constexpr int8_t upper[9][9] = {
      {1, 1, 1, -1, 1, -1, 1, -1, -1},  // Sun with Moon .. Pluto
      {1, 1, -1, 1, -1, -1, 1, -1},     // Moon with Mercury .. Pluto
      {1, -1, 1, -1, 1, 1, -1},         // Mercury
      {-1, 1, -1, 1, 1, 1},             // Venus
      {-1, -1, -1, -1, -1},             // Mars
      {-1, -1, 1, -1},                  // Jupiter
      {-1, -1, -1},                     // Saturn
      {-1, -1},                         // Uranus
      {-1},                             // Neptune with Pluto
  };
  std::array<std::array<int8_t, 11>, 11> t{};
  for (int i = 1; i <= 9; ++i) {
    for (int j = i + 1; j <= 10; ++j) {
      t[i][j] = t[j][i] = upper[i - 1][j - i - 1];
    }
  }
  return t;
}();

bool CountsInBradley(int obj) {
  return obj <= kLastPlanet || obj == obNorthNode;
}

// Weights by object 0..16 from a profile, which may hold fewer.
TIntA PaddedWeights(const TIntA& weights) {
  TIntA w = weights;
  if (w.size() < static_cast<size_t>(kBradleyObjectCount)) w.resize(kBradleyObjectCount, 0);
  return w;
}

bool AspectOn(const TBradleyPrefs& s, int kind) {
  return kind >= 0 && kind < kAspectCount && static_cast<size_t>(kind) < s.AspOn.size() &&
         s.AspOn[kind];
}

TPix CurvePoint(double value, double time, uint8_t kind) {
  TPix p;
  p.Value = value;
  p.Time = time;
  p.Obj = -1;
  p.Kind = kind;
  p.ChartNo = -1;
  p.IsObject = 0;
  return p;
}

// The kind of aspect that a separation forms within the orb: the last fitting kind in list
// order, or -1.
int BradleyKind(double separation) {
  int kind = -1;
  for (int k = 0; k < kAspectCount; ++k) {
    if (std::fabs(AspectAngles[k] - separation) <= kBradleyOrb) kind = k;
  }
  return kind;
}

// The applying flag of an aspect of angle between i (lonI, speedI) and j: the separation
// grows toward the angle while i is the faster of the two.
bool BradleyApplying(double lonI, double lonJ, double speedI, double speedJ, double angle,
                     double separation) {
  // j lies less than 180 degrees ahead of i.
  if (IsWithin180(lonJ, lonI)) return angle > separation && speedI > speedJ;
  return angle < separation && speedI > speedJ;
}

}  // namespace

int ConjunctionValence(int i, int j) {
  if (i < 1 || j < 1 || i > kLastPlanet || j > kLastPlanet) return 0;
  return kValence[i][j];
}

bool IsBradleyPairAllowed(int a, int b, int strict) {
  if ((a == obNorthNode && b == obSouthNode) || (a == obSouthNode && b == obNorthNode))
    return false;
  if (strict == 1) {
    if (a == b) return false;
    const auto pair = [&](int p, int q) { return (a == p && b == q) || (a == q && b == p); };
    if (pair(obAsc, obDsc) || pair(obIC, obMC)) return false;
  }
  return true;
}

namespace {

// The cells of objects 0..17, the only ones the siderograph writes: its own grid is reset
// this far at every step instead of all 100 x 100 cells.
void ClearBradleyCells(TAspectGrid& grid) {
  for (int i = 0; i <= obSouthNode; ++i) {
    for (int j = 0; j <= obSouthNode; ++j) {
      grid.Separation[i][j] = kNoSeparation;
      grid.Kind[i][j] = kNoAspect;
      grid.Applying[i][j] = 0;
    }
  }
}

void FillBradleyAspects(const TAstroChart& chart, TAspectGrid& grid, const TIntA& w) {
  for (int i = 1; i <= kLastObject; ++i) {
    for (int j = i + 1; j <= kLastObject; ++j) {
      if (w[i] <= 0 || w[j] <= 0) continue;
      const double separation = ArcDistance(chart.ObjLon[i], chart.ObjLon[j]);
      grid.Separation[i][j] = separation;
      if (!IsBradleyPairAllowed(i, j, 1)) continue;
      const int kind = BradleyKind(separation);
      if (kind < 0) continue;
      grid.Kind[i][j] = grid.Kind[j][i] = static_cast<uint8_t>(kind);
      grid.Applying[i][j] = BradleyApplying(chart.ObjLon[i], chart.ObjLon[j], chart.ObjSpeed[i],
                                            chart.ObjSpeed[j], AspectAngles[kind], separation);
    }
  }
}

void FillBradleyCrossAspects(const TAstroChart& moving, const TAstroChart& natal, TAspectGrid& grid,
                             const TIntA& w) {
  for (int i = 1; i <= kLastObject; ++i) {
    for (int j = 1; j <= kLastObject; ++j) {
      if (w[i] <= 0 || w[j] <= 0 || !IsBradleyPairAllowed(i, j, 0)) continue;
      const double separation = ArcDistance(moving.ObjLon[i], natal.ObjLon[j]);
      grid.Separation[i][j] = separation;
      const int kind = BradleyKind(separation);
      if (kind < 0) continue;
      grid.Kind[i][j] = static_cast<uint8_t>(kind);
      grid.Applying[i][j] = BradleyApplying(moving.ObjLon[i], natal.ObjLon[j], moving.ObjSpeed[i],
                                            natal.ObjSpeed[j], AspectAngles[kind], separation);
    }
  }
}

}  // namespace

void FindBradleyAspects(const TAstroChart& chart, TAspectGrid& grid, const TIntA& weights) {
  ClearAspectGrid(grid);
  FillBradleyAspects(chart, grid, PaddedWeights(weights));
}

void FindBradleyCrossAspects(const TAstroChart& moving, const TAstroChart& natal, TAspectGrid& grid,
                             const TIntA& weights) {
  ClearAspectGrid(grid);
  FillBradleyCrossAspects(moving, natal, grid, PaddedWeights(weights));
}

TBradley::TBradley() : Charts(2), grid_(std::make_unique<TAspectGrid>()) {
  ClearAspectGrid(*grid_);
  Settings.Mode = bmSiderograph;
  Settings.AspectKind = 1;
  Settings.DeclOn = true;
  Settings.Invert = false;
  Settings.Helio = false;
  Settings.DayOffset = 0;
}

std::string TBradley::Calculate(TAPix& curves, int count, size_t series) {
  if (series >= curves.size()) {
    return "TBradley.Calculate() error. Series " + std::to_string(series) + " does not exist\r\n";
  }
  if (Charts.empty()) return "TBradley.Calculate() error. No chart\r\n";
  switch (Settings.Mode) {
    case bmSiderograph:
      return CalculateBradley(curves, count, series);
    case bmPlanetIndex:
      return CalculatePlanetIndex(curves, count, series);
    default:
      return {};
  }
}

void TBradley::PrepareChart() {
  TAstroChart& c = Charts[0];
  c.JD += Settings.DayOffset;
  c.Centre = Settings.Helio ? obSun : 0;
  // Aspects and the declination term are taken from ecliptic longitudes, whatever the chart
  // was cast for before.
  c.Equatorial = 0;
  c.Harmonic = 1;
  if (c.ObjOn.size() <= static_cast<size_t>(kLastObject)) c.ObjOn.resize(kLastObject + 1, 0);
  if (c.ObjShown.size() <= static_cast<size_t>(kLastObject)) c.ObjShown.resize(kLastObject + 1, 0);
  for (int obj = 1; obj <= kLastObject; ++obj) {
    c.ObjOn[obj] = c.ObjShown[obj] = CountsInBradley(obj) ? 1 : 0;
  }
}

double TBradley::PairTerm(int i, int j, int kind, double separation, double k) const {
  if (!AspectOn(Settings, kind)) return 0;
  const double dev = std::fabs(separation - AspectAngles[kind]);
  double term = k * std::exp(-dev) / kTwoPiSquared;
  if (i <= kLastPlanet && j <= kLastPlanet) {
    if (kind == 0) {
      term *= ConjunctionValence(std::min(i, j), std::max(i, j));
    } else if (kind == 1 || kind == 2) {
      term = -term;  // opposition and square
    }
  }
  const TIntA& w = Settings.PlanWeight;
  return term * (w[i] + w[j]) / 20.0;
}

std::string TBradley::CalculateBradley(TAPix& curves, int count, size_t series) {
  Settings.PlanWeight = PaddedWeights(Settings.PlanWeight);
  for (int obj = obChiron; obj <= obVesta; ++obj) Settings.PlanWeight[obj] = 0;
  const TIntA& w = Settings.PlanWeight;
  const double k = Scale / kBradleyDivisor;
  TAstroChart& chart = Charts[0];

  // The mean obliquity, once, at the moment before the day offset.
  TObliquityOfDate obliquity;
  const std::string oblErr = ObliquityOfDate(chart.JD, swe::kFlagFiles, obliquity);
  if (!oblErr.empty()) return "TBradley.CalculateBradley() error. " + oblErr + "\r\n";
  PrepareChart();
  const bool transitNatal = Settings.AspectKind != 1;
  if (transitNatal && Charts.size() < 2) {
    return "TBradley.CalculateBradley() error. No natal chart for the aspects to it\r\n";
  }

  TPixs& out = curves[series];
  out.assign(std::max(count, 0), TPix{});
  totals_.assign(out.size(), 0);
  double total = 0;
  for (size_t n = 0; n < out.size(); ++n) {
    CalcChart(chart);
    ClearBradleyCells(*grid_);
    if (transitNatal) {
      FillBradleyCrossAspects(chart, Charts[1], *grid_, w);
    } else {
      FillBradleyAspects(chart, *grid_, w);
    }
    for (int i = 1; i <= kLastObject; ++i) {
      for (int j = transitNatal ? 1 : i + 1; j <= kLastObject; ++j) {
        if (w[i] <= 0 || w[j] <= 0) continue;
        const int kind = grid_->AspectKind(i, j);
        if (kind < 0) continue;
        const double other = transitNatal ? Charts[1].ObjLon[j] : chart.ObjLon[j];
        total += PairTerm(i, j, kind, ArcDistance(chart.ObjLon[i], other), k);
      }
    }
    // The mean declination of Venus and Mars (degrees) goes into the running total like an
    // aspect term, so it is summed over the steps as they are. Added to each point alone it
    // would weigh less the more steps the picture has (the aspect sum grows with them), and
    // the curve's shape would depend on the width it is drawn at. With every aspect off the
    // curve is then the running sum of that mean declination.
    if (Settings.DeclOn && IsObjOn(chart, obVenus) && IsObjOn(chart, obMars)) {
      double venusLat = chart.ObjLat[obVenus], venusLon = chart.ObjLon[obVenus];
      double marsLat = chart.ObjLat[obMars], marsLon = chart.ObjLon[obMars];
      EclToEqu(venusLat, venusLon, obliquity.Mean);
      EclToEqu(marsLat, marsLon, obliquity.Mean);
      total += (venusLat + marsLat) / 2;
    }
    totals_[n] = total;
    out[n] = CurvePoint(total, chart.JD, ogBradley);
    chart.JD += Step;
  }
  if (!ScaleInto(out, Settings.Invert)) {
    return "TBradley.CalculateBradley() error.\r\nVMax- VMin= 0. Check if at least 2 planets "
           "selected\r\nor select more than one aspect or select longer time range\r\ne.g. 6 "
           "years instead of 6 months";
  }
  return {};
}

bool TBradley::ScaleInto(TPixs& out, bool invert) const {
  double maximum = 0;  // a curve that never becomes positive is scaled up to 0
  double minimum = 9999999;
  for (const double v : totals_) {
    maximum = std::max(maximum, v);
    minimum = std::min(minimum, v);
  }
  if (std::fabs(maximum - minimum) <= kFlat) return false;
  const double unit = (maximum - minimum) / Scale;
  for (size_t n = 0; n < out.size() && n < totals_.size(); ++n) {
    const double v = invert ? maximum - totals_[n] + minimum : totals_[n];
    out[n].Value = Offset + (v - minimum) / unit;
  }
  return true;
}

std::string TBradley::CalculatePlanetIndex(TAPix& curves, int count, size_t series) {
  Settings.PlanWeight = PaddedWeights(Settings.PlanWeight);
  const TIntA& w = Settings.PlanWeight;
  TAstroChart& chart = Charts[0];
  PrepareChart();
  TPixs& out = curves[series];
  out.assign(std::max(count, 0), TPix{});
  totals_.assign(out.size(), 0);
  for (size_t n = 0; n < out.size(); ++n) {
    CalcChart(chart);
    double sum = 0;
    for (int p = 1; p <= kLastObject; ++p) {
      if (w[p] > 0 && IsObjOn(chart, p)) sum += std::sin(chart.ObjLon[p] * kDegToRad) * w[p];
    }
    totals_[n] = sum;
    out[n] = CurvePoint(sum, chart.JD, ogPlanetIndex);
    chart.JD += Step;
  }
  // The invert switch is the siderograph's only.
  if (!ScaleInto(out, false)) return "TBradley.CalculatePlanetIndex error. VMax- VMin= 0";
  return {};
}

}  // namespace kes
