// The satellites of the planets in a chart: objects 41..65 from the calculation library.
#pragma once

#include <string>

#include "core/model/chart/astro_chart.h"

namespace kes {

// Objects 41..65 (Phobos .. Charon) of the chart from numeron's CalcSatellites at the chart's
// JD, with the satellite file `file` (an absolute path); in a Vedic chart (cfVedic) only
// 44..65, since 41..43 hold the upagrahas Kala, Mrityu and Mandi. Returns the library's
// message with CR LF, empty on success; on a message the objects keep their values.
std::string CalcChartSatellites(TAstroChart& chart, const std::string& file);

// The chart step: CalcChartSatellites with SYS/BIN.000 of the base folder (SysDir); with no
// file name (the library's missing-file message) while SysDir is not an absolute folder.
std::string SatelliteStep(TAstroChart& chart);

// Plugs SatelliteStep into the chart calculation (chart_steps.h).
void PlugSatelliteStep();

}  // namespace kes
