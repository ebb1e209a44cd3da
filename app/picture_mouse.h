// What the mouse does on the main window's picture, as far as it needs no window: the state
// of a press on the picture, the hit tests of the wheel (aspect glyphs, the credit line) and of
// the graphic ephemeris (news labels, the plot), the ruler's label and the moment of a date
// marker.
#pragma once

#include <QPoint>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "core/astro/chart/aspect_grid.h"
#include "core/model/chart/astro_chart.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/trading_platform.h"

namespace kes {

// The main window's state of the mouse on its picture (all zero when the window is made).
struct TPictureMouse {
  bool MouseIsDown = false;  // a button went down on the picture and has not come up
  QPoint PressPoint;         // picture pixels of the last press
  QPoint RubberEnd;          // the end of the rubber line drawn during this drag
  bool RubberDrawn = false;  // a rubber line was drawn since the press
  double InspectorJD = 0;    // the moment the inspector's aspect was described from, then exact
  QPoint ReadoutPoint;       // where the graphic ephemeris' readout last asked for a value
  std::vector<int> Markers;  // x pixels of the graphic ephemeris' date markers
  double NewsJD = 0;         // the date-time of the last news label clicked
};

// Rectangles given as left, top, right, bottom meet when their overlap has an area: a click
// rectangle of 3 x 3 pixels touching a glyph's edge meets it, an empty rectangle meets
// nothing.
bool RectsMeet(const TRect& a, const TRect& b);
// The click rectangle (x-1, y-1, x+1, y+1) of a picture point.
TRect ClickRect(QPoint point);
// The point lies in the rectangle: its left and top edges in, right and bottom out.
bool PointInRect(const TRect& rect, QPoint point);

// The first cell whose aspect glyph the click at point meets; none when the click misses
// every glyph. The cells are (i, j), i = 0..98, j = i+1..99 in this order; for the aspects
// between two charts (whole: rows chart 0, columns chart 1) every cell, row by row.
std::optional<std::pair<int, int>> AspectGlyphAt(const TAspectGrid& grid, QPoint point,
                                                 bool whole = false);

// The last news label whose rectangle the click at point meets; none when no label is met.
std::optional<size_t> NewsLabelAt(const TChartLabelA& labels, QPoint point);

// The point lies within the saved plot rectangle, its edges included.
bool InPlot(const TSavedAxes& axes, QPoint point);

// The ruler's time units (0 minutes, 1 hours, 2 days) in a day: 1440, 24, 1; a unit beyond
// them counts in days.
double RulerTimeFactor(uint8_t unit);

// The ruler's label for a drag from press to release with Ctrl on the saved axes of the
// drawing: the span in time, the price difference in points and the speed, as the ruler
// switches ask, joined with "-". A text whose quantity has no value (no plot width or height,
// a drag of no width for the speed) is left out.
QString RulerLabel(const TGraphicEphemeris& ge, QPoint press, QPoint release);

// The moment of a date marker at the readout's x: the saved axes' day at that column, less
// the system time zone's daylight bias.
double MarkerJD(const TSavedAxes& axes, int readoutX, int daylightBiasMinutes);

// Minutes between the system time zone's standard and daylight offsets; 0 for a zone without
// daylight-saving time.
int SystemDaylightBiasMinutes();

}  // namespace kes
