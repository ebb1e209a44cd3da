#include "finance/price_chart/fx_chart.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/astro/math/angle_math.h"
#include "core/astro/time/date_text.h"
#include "core/model/names/time_names.h"
#include "core/model/state/folders.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"
#include "core/model/text/text_format.h"
#include "finance/price_chart/bar_signals.h"
#include "finance/price_chart/bar_time.h"
#include "finance/price_chart/instrument_list.h"
#include "finance/price_chart/overlay_layer.h"
#include "finance/price_chart/trading_overlays.h"
#include "finance/price_chart/trading_signals.h"
#include "finance/price_chart/window_extremes.h"
#include "platform/canvas/tcolor.h"

namespace kes {
namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Round half to even into the pixel range (a price far outside the range lands off the
// picture, never wraps).
int32_t Pixel(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int32_t>(std::nearbyint(std::clamp(v, -1.0e7, 1.0e7)));
}

// Division truncating toward zero, as integer division of the original.
int32_t Div(int32_t a, int32_t b) {
  return a / b;
}

QColor C(TColor c) {
  return ColorFromTColor(c);
}

}  // namespace

std::string ShortMonthName(int month) {
  return std::string(MonthAbbrevs.Name(std::clamp(month, 1, 12) - 1, Lng));
}

std::string MonthInitial(int month) {
  const QString name = Q(ShortMonthName(month));
  return name.isEmpty() ? std::string() : name.left(1).toStdString();
}

void AdjustPriceRange(double& low, double& high) {
  if ((low + high) / 2 >= 100) {
    low = std::trunc(low);
    high = std::trunc(high) + 1;
    return;
  }
  const double m = low * 1000;
  const double fm = m - std::trunc(m);
  low = (std::trunc(m) + (fm * 10 > 5 ? 0.5 : 0)) / 1000;
  const double M = high * 1000;
  const double fM = M - std::trunc(M);
  high = (std::trunc(M) + (fM * 10 > 5 ? 1 : 0.5)) / 1000;
}

double PriceGridStep(double d) {
  static constexpr std::pair<double, double> kSteps[] = {
      {0.0005, 0.0005}, {0.001, 0.001}, {0.01, 0.005}, {0.015, 0.01}, {0.05, 0.05}, {0.1, 0.1},
      {0.25, 0.25},     {0.5, 0.5},     {1, 1},        {5, 5},        {10, 10},
  };
  for (const auto& [below, step] : kSteps)
    if (d < below) return step;
  return d;
}

TFXChart::TFXChart() {
  ObjectFile = SysDir + "fxobj.bin";
  TransitFile = SysDir + "ksmt4.db";
  Bars.resize(inst.size());
}

const TInstrument& TFXChart::Current() const {
  if (CurInstIndex < inst.size()) return inst[CurInstIndex];
  return CurInst;
}

std::string TFXChart::LoadInstruments(const std::string& file, int finDataSource) {
  return LoadInstrumentList(file, finDataSource, inst, MarketInfo);
}

void TFXChart::SetAxisFont(ICanvas& canvas) {
  CanvasFont font;
  font.families = {QStringLiteral("DejaVu Sans")};
  font.points = TradingPlatform.AxisFontSize;
  canvas.setFont(font);
  const int h = canvas.textHeight(QStringLiteral("0"));
  AxisTextHeight = h;
  AxisRowHeight = Pixel(h * 1.5);
  AxisHalfText = Pixel(h / 2.0);
}

void TFXChart::SetSymbolFont(ICanvas& canvas) {
  CanvasFont font;
  font.families = {QStringLiteral("DejaVu Sans")};
  font.points = 12;
  canvas.setFont(font);
  const int h = canvas.textHeight(QStringLiteral("0"));
  AxisTextHeight = h;
  AxisRowHeight = Pixel(h * 1.5);
  AxisHalfText = Pixel(h / 2.0);
}

bool TFXChart::LabelFits(int row, int32_t left, int32_t width) {
  // Labels of a narrow bar width would run together ("04:0008:00", the Mondays' "A30S6" of a
  // daily axis): one that would stand closer than a digit's width to the one before it in
  // its row is left out; its grid line stays.
  if (left < labelRight_[row] + labelGap_) return false;
  labelRight_[row] = left + width;
  return true;
}

int32_t TFXChart::PriceToY(double price) const {
  if (!(PricePerPixel > 0)) return PlotRect.Bottom;
  return PlotRect.Bottom - Pixel((price - PriceMin) / PricePerPixel);
}

int32_t TFXChart::BarXAtTime(const TPriceBarA& A, bool newerThan, double t) const {
  if (A.empty()) return PlotRect.Left;
  size_t i = 0;
  if (newerThan) {
    while (i < A.size() && A[i].Time > t) ++i;
    if (i == A.size()) --i;  // every bar is newer: the oldest
  } else {
    while (i + 1 < A.size() && A[i].Time >= t && A[i + 1].Time <= t) ++i;
  }
  return A[i].X;
}

int32_t TFXChart::WindowBars(int32_t margin) const {
  if (Current().TF == 0) return PlotWidth - margin;  // a tick a pixel
  return Pixel(static_cast<double>(PlotWidth - margin) / (ColorSet.CandleWidth + 1)) - 2;
}

double TFXChart::StepStart(double start, int direction, double share) const {
  if (CurInstIndex >= Bars.size() || Bars[CurInstIndex].empty()) return 0;
  const TPriceBarA& B = Bars[CurInstIndex];
  const int32_t window = WindowBars(0);
  if (window < 1 || !(share > 0)) return 0;
  // Whole bars, not days: a step back and one forward pass the same bars, however the
  // weekends and holidays leave gaps between them.
  const int32_t step =
      std::clamp(static_cast<int32_t>(std::ceil(share * window - 1e-9)), 1, window);
  const int32_t last = static_cast<int32_t>(B.size()) - 1;
  const int32_t from = std::min(BarIndexAtDate(start), last);
  const int32_t to =
      std::clamp(direction < 0 ? from + step : from - step, std::min(window, last), last);
  return B[static_cast<size_t>(to)].Time;
}

int32_t TFXChart::BarIndexAtDate(double date) const {
  if (CurInstIndex >= Bars.size() || Bars[CurInstIndex].empty()) return 0;
  const TPriceBarA& B = Bars[CurInstIndex];
  for (size_t i = 0; i < B.size(); ++i)
    if (B[i].Time <= date) return static_cast<int32_t>(i);
  return static_cast<int32_t>(B.size());
}

void TFXChart::DottedLine(ICanvas& canvas, int32_t x1, uint8_t step, int32_t y1, int32_t x2,
                          int32_t y2) {
  if (step == 0) step = 1;
  if (y2 < y1) std::swap(y1, y2);
  // The dots of one line go to the canvas in one call (a screen of daily bars has a thousand
  // grid lines of a few hundred dots each).
  QPolygon dots;
  if (x1 == x2) {
    dots.reserve((y2 - y1) / step + 2);
    for (int32_t y = y2; y > y1;) {
      dots.append({x1, y});
      y -= (y % step <= 0) ? 1 : step;
    }
  } else {
    dots.reserve(x2 > x1 ? (x2 - x1) / step + 2 : 0);
    for (int32_t x = x1; x < x2;) {
      dots.append({x, y2});
      x += (x % step <= 0) ? 1 : step;
    }
  }
  canvas.setPixels(dots, canvas.pen().color);
}

void TFXChart::DrawTitle(ICanvas& c, int32_t y, const std::string& text, bool centred) {
  c.setTextColor(C(ColorSet.Label));
  const int captionWidth = c.textWidth(Q(CaptionText));
  CaptionX = c.size().width() - captionWidth;
  c.textOut(CaptionX, y, Q(CaptionText));
  const int x = centred ? Div(c.size().width() - c.textWidth(Q(text)) - captionWidth, 2) : 3;
  c.textOut(x, y, Q(text));
}

void TFXChart::CalcPriceRange(int32_t first, int32_t count) {
  const TPriceBarA& B = Bars[CurInstIndex];
  const auto low = LowestLow(B, count, first);
  const auto high = HighestHigh(B, count, first);
  PriceMin = low ? low->Value : 9999999;
  PriceMax = high ? high->Value : -9999999;
  AdjustPriceRange(PriceMin, PriceMax);
  PriceMin = RoundPrice(PriceMin);
  PriceMax = RoundPrice(PriceMax);
}

void TFXChart::DrawPriceAxis(ICanvas& c) {
  c.setPen(C(ColorSet.Grid), 1, psSolid);
  c.setBrush(C(ColorSet.Background));
  const int slot = Pixel(c.textHeight(QStringLiteral("0")) * 1.5);
  const int slotCount = slot > 0 ? PlotHeight / slot : 0;
  if (slotCount <= 0 || !(PricePerPixel > 0)) return;
  double g = PriceGridStep((PriceMax - PriceMin) / slotCount);
  if (Current().Code.find("JPY") != std::string::npos) g *= 2;
  if (!(g > 0) || !std::isfinite(g)) return;
  c.setTextColor(C(ColorSet.Label));
  double offset = 0;
  for (double p = PriceMin; p <= PriceMax; offset += g, p = PriceMin + offset) {
    const int32_t y = PlotRect.Bottom - Pixel(offset / PricePerPixel);
    if (p > PriceMin) DottedLine(c, PlotRect.Left, 3, y, PlotRect.Right, y);
    const std::string label = p >= 100 ? FormatDot("%4.0f", p) : FloatToStrW4(p);
    c.textOut(PlotRect.Right + 1, y - AxisHalfText, Q(label));
  }
}

void TFXChart::DrawBar(ICanvas& c, ICanvas* pane, int32_t& x, int32_t i, TPriceBar& bar,
                       const TBarSignal& signal) {
  const int32_t T = Current().TF;
  const int32_t penWidth = std::max(1, c.pen().width);
  const int32_t X = x - HalfCandle - penWidth;
  bar.X = X;
  const TBarMoment own = DecodeBarTime(bar.Time);
  const TBarMoment shown = DecodeBarTime(bar.Time + TimeOffset);
  // Most bars get no label: the texts are made only for those that do.
  const auto timeText = [&] { return FormatDot("%.2d:%.2d", shown.Hour, shown.Minute); };
  const auto dateText = [&] { return MonthInitial(shown.Month) + std::to_string(shown.Day); };
  std::optional<std::string> timeLabel, dateLabel;  // none: the texts above

  c.setPen(C(ColorSet.Grid), c.pen().width, psSolid);
  c.setBrush(C(ColorSet.Background));
  c.setTextColor(C(ColorSet.Label));
  const int32_t labelY = penWidth + PlotRect.Bottom;

  const int h = own.Hour, n = own.Minute;
  bool keepTime = false, keepDate = false;
  switch (T) {
    case 1:
      keepTime = n % 10 == 0;
      keepDate = n == 0;
      break;
    case 5:
    case 10:
      keepTime = n % 30 == 0;
      keepDate = h % 4 == 0 && n == 0;
      if (keepDate) dateLabel = ShortMonthName(shown.Month) + " " + std::to_string(shown.Day);
      break;
    case 15:
      keepTime = n == 0 && h % 2 == 0;
      keepDate = h % 6 == 0 && n == 0;
      break;
    case 30:
      keepTime = n == 0 && h % 4 == 0;
      keepDate = h == 0 && n == 0;
      break;
    case 60:
      keepTime = n == 0 && h % (HalfCandle == 1 ? 12 : 6) == 0;
      keepDate = h == 0 && n == 0;
      break;
    case 120:
      keepTime = n == 0 && h % 12 == 0;
      keepDate = h == 0 && n == 0;
      break;
    case 240:
      keepTime = n == 0 && h == 12;
      keepDate =
          (own.DayOfWeek == 1 || own.DayOfWeek == 3 || own.DayOfWeek == 5) && h == 0 && n == 0;
      break;
    case 1440:
      // Daily bars carry 12:00 in most quote files: Mondays go by the day alone.
      keepTime = own.DayOfWeek == 1;
      if (keepTime) timeLabel = dateText();
      keepDate = (own.Day <= 5 || own.Day == 15) && own.Month != LastLabelMonth;
      if (keepDate) {
        LastLabelMonth = own.Month;
        dateLabel = ShortMonthName(shown.Month) + " " + std::to_string(shown.Year);
      }
      break;
    case 10080:
      keepTime = own.Month != LastLabelMonth;
      if (keepTime) {
        LastLabelMonth = own.Month;
        timeLabel = ShortMonthName(shown.Month);
      }
      keepDate =
          (own.Month == 1 || own.Month == 7) && (own.Day <= 3 || own.Day == 30 || own.Day == 31);
      if (keepDate) dateLabel = std::to_string(shown.Year);
      break;
    default:
      break;
  }
  if (keepTime) {
    DottedLine(c, X, 3, PlotRect.Bottom, X, PlotRect.Top);
    const QString label = Q(timeLabel ? *timeLabel : timeText());
    const int32_t w = c.textWidth(label);
    const int32_t left = X - Pixel(w / 2.0);
    if (LabelFits(0, left, w)) c.textOut(left, labelY, label);
    GridX.push_back(X);
  }
  if (keepDate) {
    DottedLine(c, X, 3, PlotRect.Bottom, X, PlotRect.Top);
    const QString label = Q(dateLabel ? *dateLabel : dateText());
    const int32_t w = c.textWidth(label);
    const int32_t left = X - Pixel(w / 2.0);
    if (LabelFits(1, left, w)) c.textOut(left, labelY + AxisTextHeight, label);
  }

  const int32_t yH = PriceToY(bar.High), yL = PriceToY(bar.Low);
  const int32_t yO = PriceToY(bar.Open), yC = PriceToY(bar.Close);
  const int32_t left = X - HalfCandle, right = x;
  c.setPen(c.pen().color, 1, psSolid);
  const int style = TradingPlatform.ChartStyle;
  const bool forming = TradingPlatform.TFElapsedThreshold > TFElapsed && !OverlaysOff &&
                       (style == 1 || (i <= 0 && LiveBar));
  if (style >= 1) {
    const bool bars = style == 1;
    if (bar.Open < bar.Close) {
      c.setPenColor(C(bars ? ColorSet.BarUp : ColorSet.OutlineUp));
      c.setBrush(C(bars ? ColorSet.BarUp : ColorSet.BodyUp));
    } else if (bar.Open > bar.Close) {
      c.setPenColor(C(bars ? ColorSet.BarDn : ColorSet.OutlineDn));
      c.setBrush(C(bars ? ColorSet.BarDn : ColorSet.BodyDn));
    } else {
      c.setPenColor(Qt::black);
    }
    if (forming) {
      c.setPenColor(Qt::black);
      c.setBrush(Qt::white);
    }
    c.line(X, yH, X, yL);
    if (bars) {
      c.line(left, yO, X, yO);
      c.line(X, yC, right, yC);
    } else if (std::abs(bar.Open - bar.Close) >= Current().Point) {
      c.rectangle(left, std::min(yO, yC), right, std::max(yO, yC));
    } else {
      c.line(left, yO, right, yO);
    }
  }
  bar.ScreenRect = {left, yH, right, yL};
  const int32_t ts = TradingPlatform.TradingSystem;
  if (ts == 0 || ts == 3 || ts == 4) {
    DrawSignalMark(*this, c, X, bar.ScreenRect, signal);
    if (pane) DrawPaneStroke(*this, *pane, X, signal);
  }
  x += ColorSet.CandleWidth + 1;
}

void TFXChart::DrawTick(ICanvas& c, ICanvas* pane, int32_t& x, int32_t i, TPriceBar& bar) {
  bar.X = x;
  c.setPen(Qt::black, 1, psSolid);
  c.line(x, PriceToY(bar.High), x, PriceToY(bar.Low));
  const size_t at = static_cast<size_t>(i);
  if (pane && at < TickValues.size() && TickMax > TickMin) {
    const int32_t h2 = pane->size().height() / 2;
    const int32_t v = Pixel(pane->size().height() / (TickMax - TickMin) * TickValues[at]);
    if (v != 0) {
      pane->setPen(v <= 0 ? QColor(Qt::red) : QColor(Qt::blue), 1, psSolid);
      pane->line(x, h2, x, h2 - v);
    }
  }
  x -= std::max(1, c.pen().width) + TickStep;
}

std::string TFXChart::Plot(ICanvas& bmp, ICanvas* pane, int32_t& signal, double startDate) {
  signal = -1;
  AspectsError.clear();
  drawnNewest_ = -1;
  FutureBars.clear();
  const QSize paneSize = pane ? pane->size() : QSize(0, 0);
  if ((paneSize.height() < 10 || paneSize.width() < 100) && TradingPlatform.TradingSystem == 0 &&
      !OverlaysOff)
    return "TFXChart.Plot error: iBmp.Height= " + std::to_string(paneSize.height());

  // Signals and strokes take the colour set's indicator-bar colours.
  UpColor = ColorSet.SGBBarUp;
  DownColor = ColorSet.SGBBarDown;

  ICanvas& c = bmp;
  c.setPen(c.pen().color, 1, psSolid);
  if (pane) SetAxisFont(*pane);
  SetAxisFont(c);
  HalfCandle = Div(static_cast<int32_t>(ColorSet.CandleWidth) - 1, 2);
  c.setBrush(C(ColorSet.Background));
  c.setPenColor(C(ColorSet.Grid));
  c.fillRect(QRect(QPoint(0, 0), c.size()), C(ColorSet.Background));

  const int32_t W = c.size().width(), H = c.size().height();
  PlotRect = {c.textWidth(QStringLiteral("00000")), AxisRowHeight,
              W - c.textWidth(QStringLiteral("00,0000")), H - Pixel(AxisTextHeight * 2.5)};
  c.rectangle(PlotRect.Left, PlotRect.Top, PlotRect.Right, PlotRect.Bottom);

  GridX.clear();
  PaneRect = {PlotRect.Left, 0, PlotRect.Right, paneSize.height()};
  if (pane) {
    pane->fillRect(QRect(QPoint(0, 0), paneSize), C(ColorSet.Background));
    pane->setPen(C(ColorSet.Grid), 1, psSolid);
    pane->setBrush(C(ColorSet.Background));
    pane->rectangle(PaneRect.Left, PaneRect.Top, PaneRect.Right, PaneRect.Bottom);
  }
  PlotWidth = PlotRect.Right - PlotRect.Left;
  PlotHeight = PlotRect.Bottom - PlotRect.Top;
  DrawTitle(c, 0, TitleText, false);

  if (TradingPlatform.ChartShift) {
    RightMargin = Pixel(TradingPlatform.ChartShiftValue * PlotWidth / 100.0);
    startDate = 0;
  } else {
    RightMargin = 0;
  }
  const int32_t tf = Current().TF;
  BarsInView = WindowBars(RightMargin);
  ViewLength = BarsInView;
  if (BarsInView < 2 || PlotHeight < Pixel(AxisTextHeight * 1.5) || PlotHeight <= 0)
    return "TFXChart.Plot() error. The picture is too small for a price chart";
  if (CurInstIndex >= Bars.size())
    return "TFXChart.Plot() error. No bars for instrument " + std::to_string(CurInstIndex);
  TPriceBarA& B = Bars[CurInstIndex];
  const int32_t count = static_cast<int32_t>(B.size());
  if (count == 0) return "TFXChart.Plot() error. Number of Bars (0)";

  // The window ends at the newest bars at the latest. A history shorter than the window (a
  // terminal's first days of a time frame) is drawn whole from the left edge, and so is one
  // of exactly BarsInView bars, whose window would start one past the oldest bar.
  OldestVisible = startDate > 0 ? BarIndexAtDate(startDate) : BarsInView;
  OldestVisible = std::clamp(OldestVisible, std::min(BarsInView, count - 1), count - 1);
  NewestVisible = std::max(OldestVisible - BarsInView, 0);

  CalcPriceRange(NewestVisible, BarsInView);
  PricePerPixel = (PriceMax - PriceMin) / PlotHeight;

  const int32_t ts = TradingPlatform.TradingSystem;
  const bool oscillatorPane = ts == 0 && !OverlaysOff && tf != 0;
  std::string error;
  if (oscillatorPane) {
    error = UpdateOscillator(*this, B, BarsInView);
    if (!Oscillator.empty()) {
      if (paneSize.height() < 11) {
        error = "Incorrect iBmp.Height= " + std::to_string(paneSize.height());
      } else {
        OscPerPixel = (std::abs(OscMin) + std::abs(OscMax)) / paneSize.height();
        ZeroY = OscPerPixel > 0 ? paneSize.height() - Pixel(std::abs(OscMin) / OscPerPixel)
                                : paneSize.height() / 2;
        if (pane && OscPerPixel > 0) DrawPaneAxis(*this, *pane, OscMin, OscMax, OscPerPixel);
      }
    }
    Trend = OscillatorTrend(Oscillator, TradingPlatform.TrendBarsCount,
                            TradingPlatform.UpTrendPercent, TradingPlatform.DnTrendPercent);
  }
  if ((ts == 3 || ts == 4) && !OverlaysOff && tf != 0)
    ScaleSignalLinePane(*this, paneSize.height());

  if (tf == 0) {
    TickMin = TickMax = 0;
    for (int32_t k = FirstTick; k <= FirstTick + BarsInView; ++k) {
      if (k < 0 || static_cast<size_t>(k) >= TickValues.size()) continue;
      TickMin = std::min(TickMin, TickValues[k]);
      TickMax = std::max(TickMax, TickValues[k]);
    }
    if (pane && paneSize.height() > 0) {
      pane->setPen(C(ColorSet.Grid), 1, psSolid);
      pane->line(PaneRect.Left, paneSize.height() / 2, PaneRect.Right, paneSize.height() / 2);
      TickPerPixel = (std::abs(TickMax) + std::abs(TickMin)) / paneSize.height();
      ZeroY = TickPerPixel > 0 ? paneSize.height() - Pixel(std::abs(TickMin) / TickPerPixel)
                               : paneSize.height() / 2;
      if (TickPerPixel > 0) DrawPaneAxis(*this, *pane, TickMin, TickMax, TickPerPixel);
    }
  }

  int32_t x = tf != 0 ? PlotRect.Left + ColorSet.CandleWidth + 1 : PlotRect.Left + 1;
  LastLabelMonth = 0;
  ProfitTotal = 0;
  PrevOscX = PrevOscY = 0;
  int32_t i = OldestVisible;
  FirstVisibleTime = B[i].Time;
  // The month of the first bar stands in the corner of the date row (drawn after the bars).
  const TBarMoment first = DecodeBarTime(FirstVisibleTime);
  const QString corner =
      Q(FormatDateTimePic("M", Lng, FirstVisibleTime) + " " + std::to_string(first.Year));
  labelRight_[0] = std::numeric_limits<int32_t>::min() / 2;
  labelRight_[1] = c.textWidth(corner);
  labelGap_ = c.textWidth(QStringLiteral("0"));
  const bool showSignals = TradingPlatform.ShowTradeSignals && !OverlaysOff;
  const int32_t pointsPerUnit = PointsPerPriceUnit(*this);
  const TMarketInfo market =
      CurInstIndex < MarketInfo.size() ? MarketInfo[CurInstIndex] : TMarketInfo{};
  double entry = 0;
  while (x < PlotRect.Right - HalfCandle && i >= 0) {
    if (tf == 0) {
      DrawTick(c, pane, x, i, B[i]);
    } else if (ts == 1) {
      // Trading system 1 works out the five-bar pattern of each bar but draws no bars.
      if (showSignals && !OverlaysOff && static_cast<size_t>(i) + 4 < B.size())
        BarPattern5(B, i, 0, market.Ask, market.Bid);
    } else if (ts == 0 || (ts >= 2 && ts <= 4)) {
      TBarSignal s;
      const size_t at = static_cast<size_t>(i);
      if (ts == 0 && oscillatorPane) {
        if (showSignals && at + 3 < Oscillator.size()) {
          const bool confirm = i != 0 || !(TradingPlatform.TFElapsedThreshold > TFElapsed);
          s.Code = ClassifySignal(TradingPlatform.MACDSignalSystem, confirm, Oscillator[at],
                                  Oscillator[at + 1], Oscillator[at + 2], Oscillator[at + 3]);
        }
        s.Scale = OscPerPixel;
        if (at + 2 < Oscillator.size()) {
          s.C = Oscillator[at];
          s.D = Oscillator[at + 1];
          s.E = Oscillator[at + 2];
        }
      } else if (ts == 3 && !OverlaysOff) {
        if (showSignals) {
          const TCrossSignal cross =
              SignalLineCross(SignalLine, at, B[i].Open, pointsPerUnit, entry, ProfitTotal);
          s.Kind = cross.Kind;
          s.Points = cross.Points;
          if (cross.Kind != 0) signal = cross.Out;
        }
        s.Scale = PainterScale;
        if (at + 1 < SignalLine.size()) {
          s.C = SignalLine[at];
          s.D = SignalLine[at + 1];
        }
      } else if (ts == 4 && !OverlaysOff) {
        s.Kind = signal;
        s.Scale = PainterScale;
      }
      s.Code = FilterSignal(s.Code, TradingPlatform.Signals, TradingPlatform.TrendFilter, Trend);
      DrawBar(c, pane, x, i, B[i], s);
    }
    --i;
  }
  LastVisibleTime = B[i + 1].Time;
  drawnNewest_ = i + 1;
  // The step between two bars drawn by this Plot (the newest two when they are).
  const int32_t stepAt = std::min(drawnNewest_, std::max(OldestVisible - 1, 0));
  StepX = static_cast<size_t>(stepAt) + 1 < B.size() ? B[stepAt].X - B[stepAt + 1].X : 0;

  c.setBrush(C(ColorSet.Background));
  c.setTextColor(C(ColorSet.Label));
  c.textOut(0, PlotRect.Bottom + AxisTextHeight, corner);
  // The entry still open is valued at the newest close.
  if (entry != 0) {
    const int32_t open = EntryResult(entry, B[0].Close, pointsPerUnit);
    ProfitTotal += open;
    const QString text = QString::number(open);
    c.setBrushStyle(bsClear);
    c.setTextColor(C(open > 0 ? UpColor : DownColor));
    if (TradingPlatform.ChartShift)
      c.textOut(x, B[0].ScreenRect.Top, text);
    else
      c.textOut(PlotRect.Right - c.textWidth(text), B[0].ScreenRect.Top - c.textHeight(text), text);
  }
  DrawPriceAxis(c);
  if (pane) {
    pane->setPen(C(ColorSet.Grid), 1, psSolid);
    for (int32_t gx : GridX) DottedLine(*pane, gx, 3, PaneRect.Bottom, gx, PaneRect.Top);
  }
  // A forming bar: its bid and ask lines.
  if (LiveBar && CurInstIndex < MarketInfo.size()) {
    if (TradingPlatform.ShowBid) DrawBidAskLine(*this, c, true, market.Bid);
    if (TradingPlatform.ShowAsk) DrawBidAskLine(*this, c, false, market.Ask);
  }
  if (oscillatorPane) {
    if (pane) DrawPaneCaption(*this, *pane);
    if (TradingPlatform.ShowDemark) DrawDemarkLine(*this, c, B, i + 1);
  }
  if (!OverlaysOff) {
    DrawMovingAverages(*this, c);
    DrawOpenPositions(*this, c);
    DrawNewsLines(*this, c);
    DrawObjectLines(*this, c);
    DrawChartGauge(*this, c);
    if (pane) DrawPaneGauge(*this, *pane);
  }
  if (TradingPlatform.ShowGeo) AspectsError = PlotAspects(c, B);
  return error;
}

}  // namespace kes
