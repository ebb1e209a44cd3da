// PlotGE: one graphic-ephemeris picture from its settings. It casts a chart for every pixel
// column of the plot, collects the positions of the selected planets, minor planets and
// points for the chart types switched on (transits, natal, the day-for-a-year progression),
// adds the other graphs (declinations, Moon distance, Bradley siderograph, planetary index,
// Barbault index), the price and precipitation overlays, the econograph, fixed-star levels,
// Bayer marks and the aspect events, builds the title and draws it all with a TAstroGraph.
//
// Reads the program's current chart (natal and progression curves), the preferences (Bradley
// settings, fonts), the colour sets, the graphic ephemeris's chart-type attributes, the star
// list, the interface language and the core plugs of ge_services.h. Every chart is cast in
// the settings' own zodiac (AyanTyp). Leaves GEChartRows, GEMaxAbsValue and GELastArea filled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/settings/graphic_ephemeris.h"
#include "finance/price_chart/price_bar.h"
#include "platform/canvas/canvas.h"

namespace kes {

// How a drawing that stopped is to be told: a plain box, a warning or an error.
enum TGEStopKind : uint8_t { gsNone, gsMessage, gsWarning, gsError };

struct TGEResult {
  // The texts of the parts that failed while the rest was drawn (overlays, Bradley, the
  // planetary index, minor planets, the graph engine), each line ending in CR LF.
  std::string Errors;
  // Why nothing, or only an empty frame, was drawn; to be shown at once.
  std::string Stop;
  TGEStopKind StopKind = gsNone;
};

// The name of the precipitation file in the GEO folder.
inline constexpr const char* kWeatherFileName = "USC00083956.dly";

// Draws the picture of ge into area of the canvas (a bitmap or a printer canvas; on a printer
// canvas that is not printing yet, a document is begun and ended). bars: the price overlay's
// instrument, newest first. The settings take back the ranges, econograph, graph marks,
// step, Y scale and (on the screen) the saved axes of the drawing; the colour palette and
// the price switch keep the values they had.
TGEResult PlotGE(TGraphicEphemeris& ge, ICanvas& canvas, TRect area, const TPriceBarA& bars);

// True when the settings switch on no curve the drawing makes: none of the chart types it
// plots (natal, the day-for-a-year progression, transits), no other graph that draws (the
// temperature draws nothing) and no fixed-star levels. The drawing is then the bare frame.
bool NothingToDraw(const TGraphicEphemeris& ge);

// What keeps a chart type's lines from the drawing, for the status line: the plotted chart
// types (natal, the day-for-a-year progression, transits) whose planets are ticked while
// their lines are off, and the natal and progression types whose lines are on with no
// planet ticked (transits without planets stop the drawing with their own message).
struct TGEMissingLines {
  std::vector<int> OffWithPlanets;
  std::vector<int> OnWithoutPlanets;
};
TGEMissingLines MissingLines(const TGraphicEphemeris& ge);

// Problems of settings that would make a drawing index out of its tables or divide by zero,
// one line each; empty when the settings can be drawn.
std::string CheckGESettings(const TGraphicEphemeris& ge);

}  // namespace kes
