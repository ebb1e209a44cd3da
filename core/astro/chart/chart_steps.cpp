#include "core/astro/chart/chart_steps.h"

#include <stdexcept>

#include "core/astro/chart/chart_placement.h"
#include "core/astro/chart/element_balance.h"
#include "core/model/chart/objects.h"
#include "core/model/state/element_weights.h"

namespace kes {

TChartSteps ChartSteps;

std::string UpagrahaStep(TAstroChart& chart) {
  if ((chart.CalcFlags & cfVedic) && ChartSteps.Upagrahas) return ChartSteps.Upagrahas(chart);
  return {};
}

bool DivisionStep(TAstroChart& chart) {
  if (chart.Harmonic <= 1 || (chart.ChartStyle != 2 && chart.ChartStyle != 3)) return false;
  if (ChartSteps.Division) ChartSteps.Division(chart);
  return true;
}

std::string CountingSteps(TAstroChart& chart) {
  std::string messages;
  if (chart.CalcFlags & (cfRiseSet | cfVedic)) {
    if (ChartSteps.SunRiseSet) messages += ChartSteps.SunRiseSet(chart);
    if ((chart.CalcFlags & cfVedic) && ChartSteps.VedicTables) ChartSteps.VedicTables(chart);
  }
  if (!(chart.CalcFlags & cfElements)) return messages;
  try {
    if (chart.ElementScheme != esPreferences) {
      CalcElements(chart, chart.ElementScheme);
    } else {
      CalcElementsWeighted(chart, ElementPoints, ElementSplitPoints);
    }
  } catch (const std::out_of_range& e) {
    messages += std::string("CountingSteps(): no element count: ") + e.what() + "\r\n";
  }
  return messages;
}

std::string SatelliteAndEclipseSteps(TAstroChart& chart) {
  // These steps come after every other point has its house and sign: they place their own.
  std::string messages;
  if ((chart.CalcFlags & cfSatellites) && ChartSteps.Satellites) {
    messages += ChartSteps.Satellites(chart);
    messages += PlaceObjects(chart, obPhobos, obCharon);
  }
  if (chart.PrenatalEclipse && ChartSteps.PrenatalEclipse) {
    messages += ChartSteps.PrenatalEclipse(chart);
    messages += PlaceObjects(chart, obMeanLilith, obMeanLilith);
  }
  return messages;
}

}  // namespace kes
