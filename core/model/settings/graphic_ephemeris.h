// TGraphicEphemeris: the settings of one graphic-ephemeris drawing, kept in the preferences
// and in templates (section "GE"); and the names of the current templates.
//
// Fields with a settings key hold that key's value; their defaults are those of the GE
// section's key table (core/store/ge_template.h), so a record made here is all zero until a
// template, the program ini or the defaults fill it. The other fields are filled by the
// graphic ephemeris at run time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/chart/aspect_mark.h"
#include "core/model/chart/astro_chart.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/econograph.h"
#include "core/model/settings/instrument.h"
#include "core/model/settings/place.h"
#include "core/model/settings/settings_text.h"
#include "core/model/settings/time_range.h"

namespace kes {

// A marked date of the graph (a vertical line across the plot).
struct TGraphMark {
  double JD = 0;  // Julian day UT
  std::string Text;
};
using TGraphMarkA = std::vector<TGraphMark>;

// The period count's least value, and its largest for days, months and years.
inline constexpr double kGEPeriodMin = 0.1;
inline constexpr std::array<double, 3> kGEPeriodMax = {93, 36, 99};

struct TValueRange {
  double Min = 0;
  double Max = 0;
};

// The plot rectangle (pixels) and the axes (Julian days UT along X, plotted values along Y)
// of the last drawing; the view maps mouse positions with them.
struct TSavedAxes {
  int32_t PlotLeft = 0;
  int32_t PlotTop = 0;
  int32_t PlotRight = 0;
  int32_t PlotBottom = 0;
  double XV0 = 0;
  double XVMax = 0;
  double YV0 = 0;
  double YVMax = 0;
  double XScale = 0;  // days per pixel
  double YScale = 0;  // value units per pixel
  int32_t Reserved = 0;
};

struct TGraphicEphemeris {
  // Keys of the GE section, in the order of the template file.
  double StarsMagn = 0;  // fixed stars brighter than this are listed
  bool ShowStars = false;
  int32_t Delay = 0;  // days added to the transit start while DelayOn is set
  uint8_t YAxisLabels = 0;
  uint8_t FinChartStyle = 0;
  uint8_t DataType = 0;           // quantity plotted (GEQuantityNames)
  uint8_t ColorPaletteIndex = 0;  // colour set 0..3
  uint8_t LastChartTypeSel = 0;
  int32_t MID = 0;
  int32_t ChartListIndex = 0;
  bool ShowPhase = false;
  bool ShowNowMark = false;
  uint16_t ShowRiseSet = 0;
  bool ShowMidpoints = false;
  bool Heliocentric = false;
  int32_t AyanTyp = 0;  // sidereal mode of the charts
  bool AspGlTransp = false;
  bool AspGoodBad = false;
  double MarkJD = 0;  // Julian day
  uint8_t HarmInd = 0;
  uint8_t ShowAspAs = 0;
  uint8_t PriceType = 0;
  bool ShowAspectMarkLine = false;
  bool Lunations = false;
  bool XGrid = false;
  bool YGrid = false;
  bool MultipleMarkers = false;
  bool WheelOnClick = false;
  uint8_t CursCoordPrice = 0;
  uint8_t StarNameOpt = 0;
  bool ShowExotic = false;
  uint8_t HZoom = 0;
  bool RulerDays = false;
  bool RulerPrice = false;
  bool RulerSpeed = false;
  uint8_t RulerTimeUnit = 0;
  uint8_t FinDataPollTime = 0;
  double Periods = 0;       // the period count the tool bar shows
  uint8_t PeriodIndex = 0;  // its unit: 0 days, 1 months, 2 years
  bool FinDataPoll = false;
  bool Contraparallel = false;
  bool ChartShift = false;
  uint8_t ChartShiftValue = 0;
  bool ShowNewsRelease = false;
  bool ShowExchangeOpen = false;
  bool RoundGraphHour = false;
  uint8_t MANumPer = 0;

  TInstrument Instrument;              // of the price overlay
  TOtherGraphStyles OtherGraphStyles;  // from the colour file
  TAstroChart Chart;                   // the chart the graph is computed for
  TEconographA Econographs;
  TBoolA OtherGraphs;  // nine, in the order of GEGraphNames
  TBoolA ExotChecked;  // the seven asteroids
  TBoolA BayerRules;
  TAspectA Aspects;  // aspect marks of the graph
  TIntA YLinesNum;
  TBoolA AON;          // by aspect kind
  TBoolA ChartTypeOn;  // by chart type
  TTimeRange TimeRange;
  TPlace NatPlace;  // the place of the transits
  std::string PriceNote;
  bool DelayOn = false;
  bool ShowAspectTime = false;  // switched off at every load

  // Written by every drawing and read by the view afterwards.
  TGraphMarkA GraphMarks;
  std::array<TValueRange, kOtherGraphCount> OtherGraphRanges{};  // by other graph
  TValueRange TransitRange;                                      // of the transit curves' values
  double StepDays = 0;                                           // days per pixel column
  double YScale = 0;                                             // value units per pixel
  TSavedAxes Axes;
  double FirstPriceDate = 0;  // Julian days of the price overlay's oldest and newest bar
  double LastPriceDate = 0;
  double LocalOffset = 0;  // (zone + daylight-saving hours) / 24 of the place, days
};

// The template name of each group of templates; the graphic ephemeris is group 2, and its
// name (settings key GETemplName) names the file TPL/<name>.gep.
inline constexpr int kTemplateGroupCount = 20;
inline constexpr int kGETemplateGroup = 2;
extern std::array<std::string, kTemplateGroupCount> GETemplName;

// Of the last graphic-ephemeris drawing: the largest absolute value of the curves whose
// objects are switched on, and the picture's area.
extern double GEMaxAbsValue;
extern TRect GELastArea;

}  // namespace kes
