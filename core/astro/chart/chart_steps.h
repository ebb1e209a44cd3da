// The optional steps of the chart calculation, taken when a chart asks for them through
// CalcFlags, ChartStyle and PrenatalEclipse: the Vedic upagrahas, divisions and tables,
// the Sun's rising and setting, the element and mode count, the satellites of the planets
// and the prenatal eclipse.
//
// The Vedic, rising-and-setting, satellite and eclipse steps live in modules of their own,
// which plug them in through ChartSteps; a step that is not plugged in does nothing.
#pragma once

#include <string>

#include "core/model/chart/astro_chart.h"

namespace kes {

// Steps that return text return their messages (empty when all went well).
struct TChartSteps {
  std::string (*Upagrahas)(TAstroChart&) = nullptr;   // objects 33..43 from the Sun and the day
  void (*Division)(TAstroChart&) = nullptr;           // the Vedic division Harmonic
  std::string (*SunRiseSet)(TAstroChart&) = nullptr;  // the Sun's rising and setting
  void (*VedicTables)(TAstroChart&) = nullptr;        // the Vedic part of the chart
  std::string (*Satellites)(TAstroChart&) = nullptr;  // objects 41..65
  std::string (*PrenatalEclipse)(TAstroChart&) = nullptr;  // object 71
};

// Program-wide: the steps the modules of the program have plugged in.
extern TChartSteps ChartSteps;

// When bit cfVedic of CalcFlags is set: the upagrahas. Returns their messages.
std::string UpagrahaStep(TAstroChart& chart);

// True when the chart is a Vedic division (Harmonic > 1 under ChartStyle 2 or 3), which
// then is made in place of the harmonic chart.
bool DivisionStep(TAstroChart& chart);

// Bits cfRiseSet and cfVedic: the Sun's rising and setting once, and with cfVedic the
// Vedic tables; bit cfElements: the element and mode count, by the chart's ElementScheme
// or, for scheme 0, with the weights ElementPoints and ElementSplitPoints of the settings.
// Returns the messages (of the rising and setting, a scheme or weight list the count cannot
// use).
std::string CountingSteps(TAstroChart& chart);

// Bit cfSatellites: the satellites; then, when PrenatalEclipse is set, the prenatal
// eclipse. They run after the house, sign and degree of every point are set, and set those of
// the points they write (41..65, 71). Returns their messages joined.
std::string SatelliteAndEclipseSteps(TAstroChart& chart);

}  // namespace kes
