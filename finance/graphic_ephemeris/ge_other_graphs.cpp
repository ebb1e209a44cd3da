// The other graphs of the graphic ephemeris: the declination curves, the fixed-star levels,
// the Bradley siderograph and the planetary index, the Moon's distance and the Barbault
// index. The computed curves are rescaled into the Y range of the drawing.
#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/astro/chart/chart_calc.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/theory/sun_moon_position.h"
#include "core/astro/time/date_time.h"
#include "core/model/chart/objects.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/star.h"
#include "core/model/state/view_state.h"
#include "finance/graphic_ephemeris/bradley.h"
#include "finance/graphic_ephemeris/ge_aspects.h"
#include "finance/graphic_ephemeris/ge_plotter.h"
#include "finance/graphic_ephemeris/ge_services.h"

namespace kes {
namespace {

constexpr int kStarLabelLength = 6;

std::string WithoutBlanks(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

TPix OtherPoint(uint8_t kind, double time, double value) {
  TPix p;
  p.Obj = -1;
  p.Kind = kind;
  p.Time = time;
  p.Value = value;
  p.ChartNo = -1;
  p.IsObject = 0;
  return p;
}

// The objects 1..10 and 16 with a weight above 0 in the Bradley settings.
int WeightedPlanets(const TBradleyPrefs& prefs) {
  int n = 0;
  for (size_t obj = 1; obj < prefs.PlanWeight.size() && obj <= obNorthNode; ++obj) {
    if ((obj <= obPluto || obj == obNorthNode) && prefs.PlanWeight[obj] > 0) ++n;
  }
  return n;
}

}  // namespace

void TGEPlot::Declinations() {
  // The transit objects once more, their declinations rescaled into the Y range.
  auto chart = std::make_unique<TAstroChart>(*Work);
  TAstroChart& c = *chart;
  c.Equatorial = 1;
  const std::vector<bool> list = TransitList(GE);
  c.ObjOn.assign(kObjectCount, 0);
  std::vector<int32_t> entries;
  for (int obj = 0; obj < kObjectCount && obj < static_cast<int>(list.size()); ++obj) {
    if (!list[obj]) continue;
    entries.push_back(obj);
    c.ObjOn[obj] = 1;
  }
  c.ObjShown = c.ObjOn;
  const size_t firstEntry = Objects.size();
  for (const int32_t obj : entries) AddSeries(obj);
  double minimum = 9999999, maximum = -999999;
  const double step = Axes.X.Scale;
  for (int r = 0; r < Steps(); ++r) {
    c.JD = FirstJD + r * step;
    CalcChart(c);
    for (size_t k = 0; k < entries.size(); ++k) {
      TPix& p = Graph.Curves[firstEntry + k][r];
      SetObjectPoint(p, ckTransit, entries[k], 0, c.JD, c.ObjLat[entries[k]]);
      minimum = std::min(minimum, p.Value);
      maximum = std::max(maximum, p.Value);
    }
  }
  for (size_t k = 0; k < entries.size(); ++k) {
    RescaleSeries(Graph.Curves[firstEntry + k], minimum, maximum, Axes.Y);
  }
}

void TGEPlot::StarLevels() {
  if (Stars.empty() || !GE.ShowStars || !(GE.DataType == 1 || GE.DataType == 4)) return;
  if (!GEServices.StarPosition) return;
  for (const TStar& star : Stars) {
    if (!star.Shown) continue;
    TStar s = star;
    GEServices.StarPosition(s, StepJD.front());
    TStaticMark mark;
    mark.Value = FMod(GE.DataType == 1 ? s.EclLon : s.RA, Band());
    const std::string common = WithoutBlanks(s.CommName);
    if (common.empty() || GE.StarNameOpt == 1) {
      mark.Name = WithoutBlanks(s.SysName);
    } else {
      mark.Name = QString::fromStdString(common).left(kStarLabelLength).toStdString();
    }
    Graph.StarLines.push_back(mark);
  }
}

void TGEPlot::BradleyCurve(uint8_t mode) {
  const TBradleyPrefs& prefs = Preferences.Bradley;
  const std::string head = mode == bmSiderograph ? "GEMain GE_OTHER_BRADLEY calculation error."
                                                 : "GEMain GE_OTHER_PINDEX calculation error.";
  const long aspects = std::count(prefs.AspOn.begin(), prefs.AspOn.end(), true);
  if (mode == bmSiderograph && aspects < 1) {
    Result.Errors += head + "\r\nSelected at least 1 aspect\r\n";
    return;
  }
  if (WeightedPlanets(prefs) < 2) {
    Result.Errors += head + "\r\nSelected less then 2 planets\r\n";
    return;
  }
  const size_t index = Graph.Curves.size();
  AddSeries(-1);
  auto bradley = std::make_unique<TBradley>();
  TBradley& b = *bradley;
  b.Settings = prefs;  // a copy: the calculation's changes stay with it
  b.Settings.Mode = mode;
  b.Settings.AspectKind = static_cast<uint8_t>(prefs.TransitTransit + 4 * prefs.TransitNatal);
  b.Charts[0] = *Work;
  b.Charts[0].JD = FirstJD;
  if (Natal) b.Charts[1] = *Natal;
  b.Scale = std::fabs(Axes.Y.VMax - Axes.Y.V0);
  b.Offset = Axes.Y.V0;
  b.Step = Axes.X.Scale;
  const std::string err = b.Calculate(Graph.Curves, Steps(), index);
  if (!err.empty()) {
    Result.Errors += err + "\r\n";
    Graph.Curves.erase(Graph.Curves.begin() + static_cast<long>(index));
    Objects.erase(Objects.begin() + static_cast<long>(index));
  }
}

void TGEPlot::MoonDistanceCurve() {
  TPixs& series = AddSeries(-1);
  double minimum = 9999999, maximum = 0;
  for (int r = 0; r < Steps(); ++r) {
    const double km = MoonDistance(JDToDateTime(StepJD[r]));
    series[r] = OtherPoint(ogMoonDistance, StepJD[r], km);
    minimum = std::min(minimum, km);
    maximum = std::max(maximum, km);
  }
  RescaleSeries(series, minimum, maximum, Axes.Y);
}

void TGEPlot::BarbaultCurve() {
  auto chart = std::make_unique<TAstroChart>(*Work);
  TAstroChart& c = *chart;
  // The index sums ecliptic distances, whatever the data type shows.
  c.Equatorial = 0;
  c.ObjOn.assign(kObjectCount, 0);
  for (int obj = obJupiter; obj <= obPluto; ++obj) c.ObjOn[obj] = 1;
  c.ObjShown = c.ObjOn;
  TPixs& series = AddSeries(-1);
  double minimum = 9999999, maximum = -9999999;
  for (int r = 0; r < Steps(); ++r) {
    c.JD = StepJD[r];
    const double sum = CalcBarbaultIndex(c);
    series[r] = OtherPoint(ogBarbault, StepJD[r], sum);
    minimum = std::min(minimum, sum);
    maximum = std::max(maximum, sum);
  }
  RescaleSeries(series, minimum, maximum, Axes.Y);
}

}  // namespace kes
