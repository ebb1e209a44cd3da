// The price chart: one instrument's bars drawn as bars or candles with a price axis, a time
// axis labelled by time frame, and the aspect marks of the transit table over the bars and in
// the margin right of the newest bar (fx_chart_overlays.cpp). The program holds one chart for
// its whole run; the financial view sets the fields it needs and calls Plot on the canvas of
// its picture.
//
// Bar arrays are newest first. Pixel rectangles have exclusive right and bottom edges.
#pragma once

#include <QImage>
#include <QLocale>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/settings/color_sets.h"
#include "core/model/settings/instrument.h"
#include "core/model/settings/trading_platform.h"
#include "finance/price_chart/geo_data.h"
#include "finance/price_chart/neural_net.h"
#include "finance/price_chart/overlay_records.h"
#include "finance/price_chart/price_bar.h"
#include "platform/canvas/canvas.h"

namespace kes {

// What the stored oscillator was computed from: the instrument, its bars and the window, and
// the oscillator's settings. Any change recomputes it.
struct TOscillatorKey {
  int32_t Instrument = -1;
  std::string Code;
  int32_t TF = 0;
  size_t BarCount = 0;
  double NewestTime = 0, OldestTime = 0;
  uint64_t Prices = 0;  // a checksum of the bars' prices
  int32_t Count = 0;
  bool X = false;
  int32_t Fast = 0, Slow = 0, FastPhase = 0, SlowPhase = 0;
  bool operator==(const TOscillatorKey&) const = default;
};

// What a bar of trading systems 0, 3 and 4 carries into its painting: the signal code and
// kind, the points the signal earned, the pane's values a pixel and three values of the
// stroke (the oscillator at the bar and the two older bars, or the signal line).
struct TBarSignal {
  int32_t Code = 0;
  int32_t Kind = 0;
  int32_t Points = 0;
  double Scale = 0;
  double C = 0, D = 0, E = 0;
};

class TFXChart {
 public:
  TFXChart();
  virtual ~TFXChart() = default;
  TFXChart(const TFXChart&) = delete;
  TFXChart& operator=(const TFXChart&) = delete;

  // Draws the current instrument's bars (Bars[CurInstIndex]) on bmp; pane: the indicator
  // pane's canvas, or none (a pane of 0 x 0). signal: -1. startDate: the date-time of the
  // oldest bar to show, 0 for the newest window. Bars fewer than the window holds are drawn
  // all, from the left edge. Returns the error text, empty on success; what was drawn before
  // an error stays. The aspect marks' own error text goes to AspectsError, not into the result.
  std::string Plot(ICanvas& bmp, ICanvas* pane, int32_t& signal, double startDate);

  // Where a step of the window moves its start: share of the window's bar steps (the window
  // as the last Plot's width holds it without a margin; whole bars, rounded up, at least one)
  // older (direction < 0) or newer than the bar at or before start. The window stops at the
  // oldest bar and at the newest window. The date-time of that bar; 0 without bars.
  double StepStart(double start, int direction, double share) const;

  int32_t PriceToY(double price) const;
  // The x of the bar at time t (see the two search modes in the source); PlotRect.Left for
  // an empty array.
  int32_t BarXAtTime(const TPriceBarA& bars, bool newerThan, double t) const;
  // The first index whose bar starts at or before date; High + 1 when every bar is newer; 0
  // without bars.
  int32_t BarIndexAtDate(double date) const;
  // A dotted line of single pixels in the pen colour, one pixel in every step (vertical when
  // x1 = x2, else horizontal at y2).
  static void DottedLine(ICanvas& canvas, int32_t x1, uint8_t step, int32_t y1, int32_t x2,
                         int32_t y2);
  void SetAxisFont(ICanvas& canvas);
  void SetSymbolFont(ICanvas& canvas);

  // The instrument list file into inst and MarketInfo (instrument_list.h).
  std::string LoadInstruments(const std::string& file, int finDataSource);

  // Overlays: the aspect marks of the transit table (TransitFile) on bmp for the bars of B,
  // filling each visible bar's Aspects and FutureBars. Returns the error text.
  std::string PlotAspects(ICanvas& bmp, TPriceBarA& B);
  bool IsMoonPhaseEvent(int p0, int p1, int typ) const;
  // Whether an event of the transit table gets a mark: a Moon phase chosen, or an aspect of
  // a kind chosen between two planets chosen.
  bool IsMarkedEvent(int p0, int p1, int typ) const;
  // What lies under the mouse at (x, y) of the picture: the Julian day (UT) of the bar or
  // the event hit, among the bars and marks the last Plot drew; draws the hint box naming it
  // on picture (in place of a box naming another), or takes the box away when nothing is hit.
  double GetBarHint(QImage& picture, int32_t y, int32_t x);
  // The text of the hint box shown; empty while none is shown.
  std::string HintText() const { return HintBmp.isNull() ? std::string() : hintText_; }

  // Fields, as the financial view and the overlays read and set them.
  std::vector<int32_t> GridX;  // x of each vertical grid line of the last Plot
  int32_t DemarkBar1 = 0, DemarkBar2 = 0;
  int32_t OldestVisible = 0, NewestVisible = 0;
  int32_t ProfitTotal = 0;
  int32_t LastLabelMonth = 0;
  int32_t CaptionX = 0;
  int32_t RightMargin = 0;
  int32_t Trend = 0;
  int32_t PrevOscX = 0, PrevOscY = 0;
  int32_t HalfCandle = 0;
  int32_t AxisRowHeight = 0, AxisTextHeight = 0, AxisHalfText = 0;
  int32_t ZeroY = 0;
  TFFNN Net;  // carried with the chart; nothing draws from it
  TGeoData ChartObjects;
  uint32_t ObjectLineColor = 0;  // TColor of the chart-object lines
  TFXObjectA FXObjects;
  TOpenPositionAA OpenPositions;  // per instrument
  TNewsEventA NewsEvents;
  uint8_t CurInstIndex = 0;
  uint8_t TickStep = 0;
  bool OverlaysOff = false;
  bool LiveBar = false;
  TInstrument CurInst;
  TInstrumentA inst;
  TMarketInfoA MarketInfo;
  TTradingPlatform TradingPlatform;
  uint32_t UpColor = 0, DownColor = 0;
  double TimeOffset = 0;  // days added to bar times for the labels
  double TFElapsed = 0;   // percent of the current time frame elapsed
  double FirstVisibleTime = 0, LastVisibleTime = 0;
  double PriceMin = 0, PriceMax = 0, PricePerPixel = 0;
  double OscMin = 0, OscMax = 0, OscPerPixel = 0;
  double TickMin = 0, TickMax = 0, TickPerPixel = 0;
  double PainterScale = 0;
  TColorSet ColorSet;
  TPriceBarAA Bars;
  TPriceBarA FutureBars;
  std::vector<double> Oscillator, SignalLine, TickValues;
  TOscillatorKey OscillatorKey;  // what Oscillator was computed from
  std::string ObjectFile;
  std::string TransitFile;  // the transit table, SYS/ksmt4.db
  std::string TitleText, CaptionText;
  TRect PlotRect{}, PaneRect{};
  int32_t StepX = 0;
  int32_t ViewLength = 0;
  int32_t FirstTick = 0;
  int32_t PlotHeight = 0, PlotWidth = 0;
  int32_t BarsInView = 0;
  std::string AspectsError;  // of the last Plot's aspect marks
  QImage HintBmp;            // the picture under the hint box while it is shown
  TRect HintRect{}, SavedHintRect{};

 private:
  // The newest bar the last Plot drew (OldestVisible the oldest); -1 when it drew none. Bars
  // outside keep the places of an earlier Plot, which the hint must not find.
  int32_t drawnNewest_ = -1;
  // What the hint box shown names: the rectangle hit and the text.
  TRect hintHit_{};
  std::string hintText_;
  // The right edge of the last label of each row of the time axis.
  int32_t labelRight_[2] = {0, 0};
  int32_t labelGap_ = 0;  // pixels between two labels of a row: a digit's width of the axis font

  const TInstrument& Current() const;
  // The bar steps of a window of the plot's width less margin pixels (BarsInView).
  int32_t WindowBars(int32_t margin) const;
  // The date-time at which the period of a bar of time begins.
  double BarStart(double time) const;
  // Whether a label from left of width pixels fits in its row of the time axis (0 the label
  // row, 1 the date row below it) right of the labels drawn before; it takes its place there
  // when it does.
  bool LabelFits(int row, int32_t left, int32_t width);
  void DrawTitle(ICanvas& c, int32_t y, const std::string& text, bool centred);
  void CalcPriceRange(int32_t first, int32_t count);
  void DrawPriceAxis(ICanvas& c);
  void DrawBar(ICanvas& c, ICanvas* pane, int32_t& x, int32_t i, TPriceBar& bar,
               const TBarSignal& signal);
  void DrawTick(ICanvas& c, ICanvas* pane, int32_t& x, int32_t i, TPriceBar& bar);
  void PlotFutureBars(ICanvas& c, const TPriceBarA& B, class TTransitWindow& events);
};

// Adjusts a price range: from an average of 100 on, whole numbers with one unit on top;
// below it, thousandths snapped to halves.
void AdjustPriceRange(double& low, double& high);

// The grid step of the price axis for a price span per label slot.
double PriceGridStep(double perSlot);

// "first date-last date" of the transit table in the short date format of the locale (the
// default one unless given), or an error text ("GetTransitListRange(" + file + "). File not
// found", ", RecordCount=0").
std::string GetTransitListRange(const std::string& file, const QLocale& locale = QLocale());

// The first letter of the short name of month 1..12 in the interface language.
std::string MonthInitial(int month);
std::string ShortMonthName(int month);

}  // namespace kes
