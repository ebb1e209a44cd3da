// Program-wide state of the current view: its charts and its mode. The markup of the text
// routines, OutputMode, is declared with them (core/model/text/markup.h).
//
// Like every global of the model, these live for the whole run and are touched only by the
// program's one thread. Long work lets the event loop run between its steps, and a handler
// may then rebuild these arrays: never keep a reference or iterator into them across such a
// step, and refuse to start long work while other long work runs.
#pragma once

#include <cstdint>

#include "core/model/chart/astro_chart.h"
#include "core/model/text/markup.h"

namespace kes {

// The program's current chart: the selected work chart as the views cast it.
extern TAstroChart CurrentChart;

// The charts of the current view, natal first (one to four); filled by the view builders
// before every rebuild.
extern TAstroChartA ViewCharts;

// The charts of the graphic ephemeris: one row per plotted chart type, one chart per step.
extern TAstroChartAA GEChartRows;

// The main window's view mode (ViewModeFileNames).
extern uint8_t ActRep;

// The colour set in use for screen drawing (0..2).
extern uint8_t Palette;

}  // namespace kes
