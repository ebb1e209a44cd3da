#include "core/astro/chart/chart_satellites.h"

#include <array>
#include <filesystem>

#include "core/astro/chart/chart_steps.h"
#include "core/model/chart/objects.h"
#include "core/model/state/folders.h"
#include "numeron.h"

namespace kes {

static_assert(numSatelliteCount == obCharon - obPhobos + 1);

std::string CalcChartSatellites(TAstroChart& chart, const std::string& file) {
  TShortString err{};
  std::array<double, numSatelliteCount> lon{};
  CalcSatellites(&err, file.c_str(), chart.JD, lon.data());
  const std::string message(reinterpret_cast<const char*>(err.Text + 1), err.Text[0]);
  if (!message.empty()) return message + "\r\n";
  // Kala, Mrityu and Mandi hold the first three slots of a Vedic chart.
  const int first = (chart.CalcFlags & cfVedic) ? obLastUpagraha + 1 : obPhobos;
  for (int i = first; i <= obCharon; ++i) chart.ObjLon[i] = lon[static_cast<size_t>(i - obPhobos)];
  return {};
}

std::string SatelliteStep(TAstroChart& chart) {
  // Before the start-up set-up fixes the system folder (absolute) there is no file to name:
  // never a name relative to the working folder.
  const bool absolute = std::filesystem::path(SysDir).is_absolute();
  return CalcChartSatellites(chart, absolute ? SysDir + "BIN.000" : std::string());
}

void PlugSatelliteStep() {
  ChartSteps.Satellites = SatelliteStep;
}

}  // namespace kes
