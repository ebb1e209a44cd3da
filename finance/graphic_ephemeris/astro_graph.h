// TAstroGraph: the plotting engine of the graphic ephemeris. It holds a copy of the drawing's
// settings, two axes and the series that the driver and the Bradley calculator fill, and
// draws them on a canvas (a screen bitmap or the printer): curves with their glyph columns,
// a date axis of day, month and year bands (or hour ticks for short spans), Y labels in
// degrees, prices or plain numbers, price, weather and econograph overlays, aspect events,
// graph marks, fixed-star levels and rise/set marks.
//
// Every drawing uses a fresh object: create, set the fields, InitGraph, fill the series,
// InitGraph again, Draw, GetAxes. Problems found while drawing are collected in Messages(),
// one line each ending in CR LF, for the caller to show when the drawing is done: a message
// box inside a drawing would run a nested event loop.
//
// Reads the program-wide colour sets, the graphic ephemeris's chart-type attributes, the
// font settings of the preferences, the star list and the interface language.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/model/chart/astro_chart.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/printer_prefs.h"
#include "finance/graphic_ephemeris/graph_types.h"
#include "finance/graphic_ephemeris/weather_data.h"
#include "finance/price_chart/price_bar.h"
#include "platform/canvas/canvas.h"

namespace kes {

class TAstroGraph {
 public:
  // Placeholders until InitGraph: a 800 x 600 area, X from now over 365.25 days, Y 0..360
  // degrees, jump limit 200.
  TAstroGraph();

  // Measures the canvas with the symbol font of its kind and fixes the plot rectangle;
  // fills Pixels and Scale of both axes in axes and keeps a copy. Must precede Draw.
  void InitGraph(ICanvas& canvas, TAxes& axes);
  // Draws everything and clears Ready. Without InitGraph it only adds a message.
  void Draw(ICanvas& canvas);
  // The plot rectangle and the axes, as the view keeps them.
  void GetAxes(TSavedAxes& axes) const;

  // Appends one price series of bars (newest first) within the X range to PriceRows and
  // sets the price range of ge; a series that stays empty switches the price graph off in
  // ge. Returns the error text.
  std::string PlotPriceSeries(const TPriceBarA& bars, TGraphicEphemeris& ge);
  // Reads a GHCN-Daily file into Meteo and the precipitation of the days within the X range
  // into WeatherSeries; sets the precipitation range of ge. Returns the reader's error text.
  std::string PlotWeather(const std::string& fileName, TGraphicEphemeris& ge);

  const std::string& Messages() const { return messages_; }
  const TAxes& Axes() const { return axes_; }

  // The number of chart-type columns right of the plot (ChartColumns on, but transits).
  int CountChartColumns() const;

  bool Ready = false;
  int32_t PlotLeft = 0;
  int32_t PlotBottom = 0;  // the Y origin
  int32_t PlotRight = 0;
  int32_t PlotTop = 0;
  TPixs WeatherSeries;
  TAPix PriceRows;
  CanvasKind CanvasCode = ckScreen;
  double SeriesMin = 0;
  double SeriesMax = 0;
  TMeteo Meteo;
  int32_t JumpLimit = 200;  // pixels of a jump that breaks a curve
  std::string Notice;       // right-aligned at the top
  std::string Caption;      // left-aligned at the top
  TGraphicEphemeris GE;
  TStaticMarks StarLines;
  std::vector<bool> ChartColumns;  // by chart type
  TAPix Curves;                    // one series per object of a chart type and per other graph
  TColorSet Colors;
  TPrinterPreferences PrintPrefs;
  TRect Area{0, 0, 800, 600};
  TGraphAspectA AspectMarks;

 private:
  friend class TGraphPainter;

  TAxes axes_;
  std::string messages_;
};

// True when the span has fewer than two days, no months and no years: the date axis shows
// hour ticks.
bool IsShortSpan(const TGraphicEphemeris& ge);

// Pixel x of a Julian day on the saved axes of the last drawing; none when the saved X range
// is empty.
std::optional<int32_t> CalcXPosValue(const TGraphicEphemeris& ge, double jd);

// A trailing moving average of n points over a newest-first series: point i becomes the mean
// of the raw values i .. i + n - 1; the n - 1 oldest points keep their values. Nothing
// changes for n < 2 or fewer than n points.
void SmoothSeries(TPixs& row, int n);

// Widens a price range to half-thousandths: the minimum down, the maximum up.
void RoundPriceRange(TValueRange& range);

// The step between two price labels for a raw step (price range / number of label lines);
// doubled for instruments quoted in yen.
double PriceLabelStep(double raw, bool yen);

}  // namespace kes
