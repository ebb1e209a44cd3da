#include "core/astro/chart_steps.h"

#include <stdexcept>

#include "core/astro/element_balance.h"
#include "core/model/element_weights.h"

namespace kes {

TChartSteps ChartSteps;

void UpagrahaStep(TAstroChart& chart) {
  if ((chart.CalcFlags & cfVedic) && ChartSteps.Upagrahas) ChartSteps.Upagrahas(chart);
}

bool DivisionStep(TAstroChart& chart) {
  if (chart.Harmonic <= 1 || (chart.ChartStyle != 2 && chart.ChartStyle != 3)) return false;
  if (ChartSteps.Division) ChartSteps.Division(chart);
  return true;
}

std::string CountingSteps(TAstroChart& chart) {
  if (chart.CalcFlags & (cfRiseSet | cfVedic)) {
    if (ChartSteps.SunRiseSet) ChartSteps.SunRiseSet(chart);
    if ((chart.CalcFlags & cfVedic) && ChartSteps.VedicTables) ChartSteps.VedicTables(chart);
  }
  if (!(chart.CalcFlags & cfElements)) return {};
  try {
    if (chart.ElementScheme != esPreferences) {
      CalcElements(chart, chart.ElementScheme);
    } else {
      CalcElementsWeighted(chart, ElementPoints, ElementSplitPoints);
    }
  } catch (const std::out_of_range& e) {
    return std::string("CountingSteps(): no element count: ") + e.what() + "\r\n";
  }
  return {};
}

std::string SatelliteAndEclipseSteps(TAstroChart& chart) {
  std::string messages;
  if ((chart.CalcFlags & cfSatellites) && ChartSteps.Satellites) {
    messages += ChartSteps.Satellites(chart);
  }
  if (chart.PrenatalEclipse && ChartSteps.PrenatalEclipse) {
    messages += ChartSteps.PrenatalEclipse(chart);
  }
  return messages;
}

}  // namespace kes
