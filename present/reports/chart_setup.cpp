#include "present/reports/chart_setup.h"

#include <string>

#include "core/astro/chart/aspects.h"
#include "core/astro/chart/chart_calc.h"
#include "core/model/base/errors.h"
#include "core/model/chart/objects.h"
#include "core/model/settings/preferences.h"

namespace kes {
namespace {

constexpr int16_t kReportDisplayWidth = 800;
constexpr int kLilith = 70;

bool ReportObjectOn(size_t i) {
  return (i >= 1 && i <= 32) || i == kLilith;
}

bool ReportObjectShown(size_t i) {
  return (i >= 1 && i <= 10) || i == 16 || i == 17 || i == kLilith;
}

}  // namespace

void InitChartArray(TAstroChartA& charts, uint8_t n) {
  if (Preferences.DefaultHouseSys > 255) {
    throw RangeError("InitChartArray: default house system " +
                     std::to_string(Preferences.DefaultHouseSys) + " is above 255");
  }
  if (charts.size() < n) charts.resize(n);
  for (TAstroChart& chart : charts) {
    chart.DisplayWidth = kReportDisplayWidth;
    chart.ChartKind = 0;
    chart.Equatorial = 0;
    chart.OrbScale = 1.0;
    chart.Harmonic = 1;
    chart.HouseSystem = static_cast<uint8_t>(Preferences.DefaultHouseSys);
    chart.ObjOn.resize(kObjectCount, 0);
    chart.ObjShown.resize(kObjectCount, 0);
  }
}

std::string CastReportCharts(TAstroChartA& charts, TAspectBlock& block, uint8_t flags,
                             uint8_t orbList) {
  if (orbList >= kCGIOrbSetCount) {
    throw RangeError("CastReportCharts: orb list " + std::to_string(orbList) + " is above " +
                     std::to_string(kCGIOrbSetCount - 1));
  }
  if (charts.size() > kGridsPerBlock) {
    throw RangeError("CastReportCharts: " + std::to_string(charts.size()) +
                     " charts; the aspect grids take at most " + std::to_string(kGridsPerBlock));
  }
  std::string errors;
  for (TAstroChart& chart : charts) {
    chart.PrenatalEclipse = 0;
    chart.CalcFlags = flags;
    chart.ChartKind = 0;
    for (size_t i = 0; i < chart.ObjOn.size(); ++i) chart.ObjOn[i] = ReportObjectOn(i);
    for (size_t i = 0; i < chart.ObjShown.size(); ++i) chart.ObjShown[i] = ReportObjectShown(i);
    if (std::string message = CalcChart(chart); !message.empty()) errors = message + "<br>";
  }
  if (errors.empty()) CalcAspectsForPoints(charts, block, CGIOrbs[orbList]);
  return errors;
}

}  // namespace kes
