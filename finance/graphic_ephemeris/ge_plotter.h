// The state of one PlotGE drawing and its steps: the curves of the chart types
// (ge_rows.cpp) and of the other graphs (ge_other_graphs.cpp). Internal to the driver.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/chart/astro_chart.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "finance/graphic_ephemeris/astro_graph.h"
#include "finance/graphic_ephemeris/ge_driver.h"

namespace kes {

// Program date range, Julian days.
inline constexpr double kFirstProgramJD = 4420.5;
inline constexpr double kLastProgramJD = 3693369.5;

struct TGEPlot {
  TAstroGraph& Graph;
  TGraphicEphemeris& GE;  // the graph's copy of the settings, which the caller takes back
  TAxes& Axes;
  TGEResult& Result;
  std::unique_ptr<TAstroChart> Work;   // the work chart: the transits' place and switches
  std::unique_ptr<TAstroChart> Natal;  // the current chart as cast for the natal curves
  std::vector<double> StepJD;          // the moment of each pixel column, Julian day UT
  double FirstJD = 0;                  // of the transits (the start plus the delay)
  std::vector<int32_t> Objects;        // object of each series, in the order of Curves
  int32_t First = -1, Last = -1;
  int ChartCounter = 0;
  std::string SiderealLabel;

  int Steps() const { return static_cast<int>(StepJD.size()); }
  // The band of the harmonic: longitudes are shown modulo it.
  double Band() const { return 360.0 / (GE.HarmInd + 1); }
  // A series of Steps() points for the object list entry obj.
  TPixs& AddSeries(int32_t obj);

  // Chart types.
  bool Transits();  // false when no object is left to plot
  void Natal0();
  void Progression();
  // Other graphs.
  void Declinations();
  void StarLevels();
  void BradleyCurve(uint8_t mode);
  void MoonDistanceCurve();
  void BarbaultCurve();
};

// The objects of the transit curves: the visible list of the transits with the Earth for
// heliocentric charts (and no Moon or nodes), without it otherwise; the house cusps only in
// geocentric longitudes of a span under two days.
std::vector<bool> TransitList(const TGraphicEphemeris& ge);

// The value a curve shows of a position for the data type: latitudes or declinations
// (absolute with Contraparallel), latitude or declination speeds, longitude or right
// ascension speeds, else the longitude or right ascension modulo the harmonic's band.
double CurveValue(const TGraphicEphemeris& ge, double lat, double lon, double latSpeed,
                  double lonSpeed);

// A point of an object curve; an object below 100 takes its glyph as the curve's label.
void SetObjectPoint(TPix& p, uint8_t kind, int32_t obj, int32_t chartNo, double time, double value);

// Values of a series rescaled from minimum .. maximum into the Y range of the axis; a flat
// series is drawn at the middle of the range.
void RescaleSeries(TPixs& series, double minimum, double maximum, const TAxis& y);

}  // namespace kes
