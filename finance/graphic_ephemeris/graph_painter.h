// The drawing passes of TAstroGraph::Draw, one file each: the frame with the Y labels and the
// date axis (graph_frame.cpp), the curves with their labels and the star levels
// (graph_curves.cpp), the overlays and the event marks (graph_overlays.cpp). Internal to the
// graph engine.
#pragma once

#include <QColor>
#include <QString>

#include "core/model/settings/color_sets.h"
#include "core/model/settings/font_prefs.h"
#include "finance/graphic_ephemeris/astro_graph.h"
#include "platform/canvas/canvas.h"

namespace kes {

// A value this many pixels off the plot is drawn as far as that and no further: far outside
// any picture, yet safe to round and to draw to.
inline constexpr double kPixelLimit = 1e6;

// The text font of the drawing at the given size.
CanvasFont GraphTextFont(const TFontPrefs& fonts, int points);

// The rows of the date axis under the plot for a span of days over the plot's width: which
// bands a long span shows, or the hour ticks of a short one, and the room they take.
struct TDateAxisRows {
  bool HourTicks = false;  // spans under two days: hour ticks and a row of days under them
  bool Days = false;
  bool Weekdays = false;  // day labels with the weekday
  bool Months = false;
  bool MonthYears = false;  // month labels with the year
  int TextHeight = 0;       // of "W" in the axis's font
  int BandHeight = 0;
  int Room = 0;  // pixels from the plot's bottom edge to below the last row
};
// Measured on the canvas in the date axis's font (the text font at 9 points; a point less
// for the hour ticks), with the frame's pen width. Leaves the canvas's font as it was.
TDateAxisRows DateAxisRows(ICanvas& canvas, const TFontPrefs& fonts, bool shortSpan,
                           double spanDays, int plotWidth, int penWidth);

class TGraphPainter {
 public:
  TGraphPainter(TAstroGraph& graph, ICanvas& canvas);

  void DrawFrame();
  void XAxis();
  void DrawCurves();
  void DrawStarLines();
  void DrawPriceSeries(const TPixs& row);
  void DrawWeather();
  void DrawEconograph();
  void DrawGraphMarks();
  void DrawAspectMarks();
  void DrawRiseSetMarks();
  void DrawTitles();

  // Helpers shared by the passes.
  QColor Color(TColor c) const;
  bool Printer() const { return printer_; }
  // The printer's line width (at least 1 pixel).
  int PrinterLineWidth() const;
  void SetSymbolFont();
  void SetTextFont(int points);
  // A dotted line: pixels every step on a bitmap, a solid line on the printer.
  void DottedLine(int x1, int y1, int x2, int y2, int step);
  // Pixel x of a Julian day on the X axis, clamped far outside the picture.
  int XOf(double jd) const;
  // Pixel y of a value on the Y axis measured up from the plot's bottom.
  int YFromBottom(double offset) const;

 private:
  // Day, month and year bands of spans of two days and more; hour ticks of shorter spans.
  void DateBands();
  void HourTicks();
  void PriceLabels(double minimum, double maximum);
  void DegreeLabels();
  // A line of prices, weights or precipitation scaled into the Y range.
  void DrawValueLine(const TPixs& row, int graph, int printerFactor, double localOffset);

  TAstroGraph& g_;
  ICanvas& cv_;
  const TAxes& ax_;
  TFontPrefs fonts_;
  bool printer_;
  int palette_;  // line palette 0..2 of the drawing
};

}  // namespace kes
