#include "finance/price_chart/trading_overlays.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/model/text/number_text.h"
#include "core/model/text/text_format.h"
#include "finance/price_chart/adaptive_average.h"
#include "finance/price_chart/bar_signals.h"
#include "finance/price_chart/moving_averages.h"
#include "finance/price_chart/trading_signals.h"
#include "platform/canvas/tcolor.h"

namespace kes {
namespace {

int32_t TradingRound(double v) {
  return static_cast<int32_t>(std::nearbyint(std::clamp(v, -1.0e7, 1.0e7)));
}

QString TradingText(const std::string& s) {
  return QString::fromStdString(s);
}

bool Empty(const ICanvas& c) {
  return c.size().width() <= 0 || c.size().height() <= 0;
}

int32_t PenWidth(const ICanvas& c) {
  return std::max(1, c.pen().width);
}

QColor TradingColor(uint32_t c) {
  return ColorFromTColor(static_cast<TColor>(c));
}

// The arrow font: characters of the symbol font, the axis font a point smaller for the text.
void SymbolFont(ICanvas& c) {
  CanvasFont font;
  font.families = {QStringLiteral("DejaVu Sans")};
  font.points = 12;
  c.setFont(font);
}

void SmallAxisFont(const TFXChart& chart, ICanvas& c) {
  CanvasFont font;
  font.families = {QStringLiteral("DejaVu Sans")};
  font.points = std::max(1, chart.TradingPlatform.AxisFontSize - 1);
  c.setFont(font);
}

// FNV-1a over the bars' times and prices: bars that change in place are noticed.
uint64_t PriceChecksum(const TPriceBarA& bars) {
  uint64_t h = 1469598103934665603ull;
  const auto add = [&h](double v) {
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
  };
  for (const TPriceBar& b : bars) {
    add(b.Time);
    add(b.Open);
    add(b.High);
    add(b.Low);
    add(b.Close);
  }
  return h;
}

const QString kUpArrow = QString(QChar(0x2191));
const QString kDownArrow = QString(QChar(0x2193));

}  // namespace

int32_t PointsPerPriceUnit(const TFXChart& chart) {
  const int32_t digits = chart.CurInstIndex < chart.MarketInfo.size()
                             ? std::clamp(chart.MarketInfo[chart.CurInstIndex].Digits, 0, 9)
                             : 0;
  int32_t points = 1;
  for (int32_t k = 0; k < digits; ++k) points *= 10;
  return points;
}

std::string UpdateOscillator(TFXChart& chart, const TPriceBarA& bars, int32_t count) {
  const TTradingPlatform& s = chart.TradingPlatform;
  TOscillatorKey key;
  key.Instrument = chart.CurInstIndex;
  key.Code = chart.CurInst.Code;
  key.TF = chart.CurInst.TF;
  key.BarCount = bars.size();
  key.NewestTime = bars.empty() ? 0 : bars.front().Time;
  key.OldestTime = bars.empty() ? 0 : bars.back().Time;
  key.Prices = PriceChecksum(bars);
  key.Count = count;
  key.X = s.MACDXUsed;
  key.Fast = s.MACDFast;
  key.Slow = s.MACDSlow;
  key.FastPhase = s.MACDXUsed ? s.MACDFastPhase : 0;
  key.SlowPhase = s.MACDXUsed ? s.MACDSlowPhase : 0;
  if (key == chart.OscillatorKey && !chart.Oscillator.empty()) return {};
  chart.OscillatorKey = {};
  chart.Oscillator.clear();
  chart.OscMin = kRangeMinStart;
  chart.OscMax = kRangeMaxStart;
  std::vector<double> series;
  const std::string error =
      s.MACDXUsed
          ? CalcMACDX(bars, s.MACDFast, s.MACDSlow, s.MACDFastPhase, s.MACDSlowPhase, chart.OscMin,
                      chart.OscMax, count, series)
          : CalcMACD(bars, s.MACDFast, s.MACDSlow, chart.OscMin, chart.OscMax, count, series);
  if (!error.empty() || series.empty()) {
    chart.OscMin = chart.OscMax = 0;
    return error;
  }
  chart.Oscillator = std::move(series);
  chart.OscillatorKey = key;
  return {};
}

void ScaleSignalLinePane(TFXChart& chart, int32_t paneHeight) {
  chart.PainterScale = 0;
  if (paneHeight <= 0) return;
  double lo = 0, hi = 0;
  const auto n = static_cast<int64_t>(chart.SignalLine.size());
  for (int64_t j = std::max(chart.NewestVisible, 0); j <= int64_t{chart.OldestVisible} + 1 && j < n;
       ++j) {
    lo = std::min(lo, chart.SignalLine[static_cast<size_t>(j)]);
    hi = std::max(hi, chart.SignalLine[static_cast<size_t>(j)]);
  }
  const double span = std::fabs(lo) + std::fabs(hi);
  if (!(span > 0) || !std::isfinite(span)) return;
  chart.PainterScale = span / paneHeight;
  chart.ZeroY = paneHeight - TradingRound(std::fabs(lo) / chart.PainterScale);
}

void DrawDemarkLine(TFXChart& chart, ICanvas& c, const TPriceBarA& bars, int32_t newest) {
  const TDemarkLine line = DemarkPoints(bars, newest, chart.OldestVisible, chart.Trend);
  chart.DemarkBar1 = line.Older;
  chart.DemarkBar2 = line.Newer;
  if (line.Newer == 0) return;
  const TPriceBar& a = bars[static_cast<size_t>(line.Older)];
  const TPriceBar& b = bars[static_cast<size_t>(line.Newer)];
  const double x1 = a.X, x2 = b.X;
  const double y1 = chart.PriceToY(line.Highs ? a.High : a.Low);
  const double y2 = chart.PriceToY(line.Highs ? b.High : b.Low);
  if (!(x2 > x1)) return;
  const double slope = (y2 - y1) / (x2 - x1);
  double xe = bars[static_cast<size_t>(newest)].X;
  double ye = y1 + slope * (xe - x1);
  const TRect& r = chart.PlotRect;
  if (ye < r.Top || ye > r.Bottom) {
    ye = ye < r.Top ? r.Top : r.Bottom;
    xe = x1 + (ye - y1) / slope;
  }
  c.setPen(TradingColor(line.Highs ? chart.DownColor : chart.UpColor), 1, psSolid);
  c.line(TradingRound(x1), TradingRound(y1), TradingRound(xe), TradingRound(ye));
}

void DrawPaneCaption(const TFXChart& chart, ICanvas& pane) {
  if (Empty(pane)) return;
  const int32_t pen = PenWidth(pane);
  pane.setBrushStyle(bsClear);
  pane.setTextColor(ColorFromTColor(chart.ColorSet.Label));
  const QString caption = TradingText(PaneCaption(chart.TradingPlatform));
  pane.textOut(pen + chart.PaneRect.Left, chart.PaneRect.Bottom - pane.textHeight(caption) - pen,
               caption);
  // The trend arrow in a 16-pixel square at (1, 0).
  const auto arrow = [&pane](int32_t x, bool up, const QColor& color) {
    pane.setPen(color, 1, psSolid);
    pane.setBrush(color, bsSolid);
    const int32_t tip = up ? 0 : 15, base = up ? 7 : 8, tail = up ? 15 : 0;
    pane.polygon(QPolygon({QPoint(x, tip), QPoint(x + 4, base), QPoint(x - 4, base)}));
    pane.line(x, base, x, tail);
  };
  if (chart.Trend >= 0) arrow(chart.Trend == 0 ? 5 : 8, true, Qt::darkGreen);
  if (chart.Trend <= 0) arrow(chart.Trend == 0 ? 12 : 8, false, Qt::red);
}

void DrawSignalPoints(const TFXChart& chart, ICanvas& c, int32_t x, int32_t y, int32_t kind,
                      int32_t points) {
  if (points == 0) return;
  c.setTextColor(TradingColor(points > 0 ? chart.UpColor : chart.DownColor));
  const QString text = QString::number(points);
  const int32_t h = c.textHeight(text);
  c.textOut(x, kind == 1 ? y + h : y - h, text);
}

void DrawSignalMark(const TFXChart& chart, ICanvas& c, int32_t X, const TRect& bar,
                    const TBarSignal& s) {
  if (s.Code < 1 && s.Kind < 1) return;
  std::string name;
  int32_t diff = 0;
  if (s.Code >= 1) {
    if (s.Kind >= 0 && static_cast<size_t>(s.Kind) < SignalKindNames.size())
      name = std::string(SignalKindNames[static_cast<size_t>(s.Kind)]);
    if (s.E != 0) diff = TradingRound(std::fabs(s.E - s.C) * 100 / std::fabs(s.E));
  }
  c.setBrush(ColorFromTColor(chart.ColorSet.Background), bsClear);
  SymbolFont(c);
  const int32_t w = chart.ColorSet.CandleWidth;
  const int32_t h = c.textHeight(kUpArrow);
  int32_t row = bar.Bottom;
  bool arrow = false;
  const auto up = [&](bool points) {
    c.setTextColor(TradingColor(chart.UpColor));
    c.textOut(X - w / 2, bar.Bottom, kUpArrow);
    if (points) DrawSignalPoints(chart, c, X - w / 2, bar.Bottom, 1, s.Points);
    row = bar.Bottom + h;
    arrow = true;
  };
  const auto down = [&](bool points) {
    c.setTextColor(TradingColor(chart.DownColor));
    c.textOut(X - w / 2, bar.Top - h, kDownArrow);
    if (points) DrawSignalPoints(chart, c, X - w / 2, bar.Top - h, 4, s.Points);
    row = bar.Top - 2 * h;
    arrow = true;
  };
  if (s.Code == 2 || s.Code == 3) up(false);
  if (s.Code == 1 || s.Code == 4) down(false);
  if (s.Kind == 1) up(true);
  if (s.Kind == 4) down(true);
  SmallAxisFont(chart, c);
  c.setTextColor(ColorFromTColor(chart.ColorSet.Text));
  const QString text = arrow && chart.TradingPlatform.MACDShowBarDiff && s.Code >= 1
                           ? QString::number(diff)
                           : TradingText(name);
  if (!text.isEmpty()) c.textOut(X - c.textWidth(text) / 2, row, text);
}

void DrawPaneStroke(TFXChart& chart, ICanvas& pane, int32_t X, const TBarSignal& s) {
  const TTradingPlatform& p = chart.TradingPlatform;
  const QSize size = pane.size();
  if (size.width() * size.height() <= 100 || !p.ShowIndPanel) return;
  if (p.TradingSystem != 0 && p.TradingSystem != 3) return;
  if (!(std::fabs(s.Scale) > 0)) return;
  const int32_t pen = PenWidth(pane);
  const int32_t y = chart.ZeroY - TradingRound(s.C / s.Scale);
  if (s.Code >= 1 && p.SignalBarMark == 2) {
    pane.setPen(ColorFromTColor(chart.ColorSet.Highlight2), 1, psSolid);
    pane.setBrush(ColorFromTColor(chart.ColorSet.Highlight2), bsSolid);
    const int32_t from = y <= chart.ZeroY ? chart.ZeroY - pen : chart.ZeroY + pen;
    pane.rectangle(X - 2, std::min(from, y), X + 2 + pen, std::max(from, y));
  }
  const bool down = OscillatorStrokeDown(p.TradingSystem, s.C, s.D);
  // The doubled pen of a signal bar is this bar's only.
  const int32_t width = s.Code >= 1 && p.SignalBarMark == 1 ? 2 * pen : pen;
  pane.setPen(TradingColor(down ? chart.DownColor : chart.UpColor), width, psSolid);
  pane.line(X, chart.ZeroY, X, y);
  pane.setPenWidth(pen);
  if (p.ShowMACDEnvelope && (chart.PrevOscX != 0 || chart.PrevOscY != 0)) {
    pane.setPen(ColorFromTColor(chart.ColorSet.Grid), pen, psSolid);
    pane.line(chart.PrevOscX, chart.PrevOscY, X, y);
  }
  chart.PrevOscX = X;
  chart.PrevOscY = y;
}

std::string PaneCaption(const TTradingPlatform& s) {
  if (s.MACDXUsed) {
    return FormatDot("MACD-X(%d/%d/%d/%d)", s.MACDFast, s.MACDSlow, s.MACDFastPhase,
                     s.MACDSlowPhase);
  }
  return FormatDot("MACD(%d,%d,%d)", s.MACDFast, s.MACDSlow, s.MACDSignal);
}

std::string TrendPictureName(int32_t trend) {
  if (trend < 0) return "arr_down.bmp";
  if (trend > 0) return "arr_up.bmp";
  return "arr_updown.bmp";
}

void DrawPaneAxis(const TFXChart& chart, ICanvas& pane, double min, double max, double perPixel) {
  if (Empty(pane) || !(perPixel > 0)) return;
  const double M = std::max(std::fabs(min), max);
  const bool pointScale =
      chart.CurInst.Code.find("JPY") == std::string::npos && chart.CurInst.TF != 0;
  const TPaneAxisSteps steps = PaneAxisSteps(M, pointScale);
  if (!(steps.Step > 0)) return;
  const QColor grid = ColorFromTColor(chart.ColorSet.Grid);
  pane.setPen(grid, 1);
  pane.setTextColor(grid);
  pane.setBrushStyle(bsClear);
  const TRect& r = chart.PaneRect;
  const int32_t pen = PenWidth(pane);
  const int32_t half = pane.textHeight(QStringLiteral("0")) / 2;
  for (int n = 0;; ++n) {
    const double p = n * steps.Step;
    if (!(p < M)) break;
    const int32_t v = TradingRound(p / perPixel);
    const std::string text = n == 0 ? "0" : FormatDot(steps.Format, p);
    if (std::fabs(max) > p) {
      TFXChart::DottedLine(pane, r.Left, 3, chart.ZeroY - v, r.Right, chart.ZeroY - v);
      pane.textOut(r.Right + pen, chart.ZeroY - v - half, QLatin1Char(' ') + TradingText(text));
    }
    if (std::fabs(min) > p && p > 0) {
      TFXChart::DottedLine(pane, r.Left, 3, chart.ZeroY + v, r.Right, chart.ZeroY + v);
      pane.textOut(r.Right + pen, chart.ZeroY + v - half, QLatin1Char('-') + TradingText(text));
    }
  }
}

void DrawBidAskLine(const TFXChart& chart, ICanvas& c, bool bid, double price) {
  if (price == 0) return;
  c.setPen(ColorFromTColor(chart.ColorSet.BidAsk), 1, psSolid);
  const int32_t y = chart.PriceToY(price);
  const TRect& r = chart.PlotRect;
  c.line(r.Left, y, r.Right, y);
  const QString label = QLatin1Char(' ') + TradingText(FloatToStrW4(price)) + QLatin1Char(' ');
  const QSize extent = c.textExtent(label);
  int32_t shift = 0;
  if (chart.TradingPlatform.ShowBid && chart.TradingPlatform.ShowAsk) {
    shift = bid ? -extent.height() / 2 : extent.height() / 2;
  }
  const int32_t top = y - extent.height() / 2 - shift;
  c.setBrush(Qt::white, bsSolid);
  c.setTextColor(ColorFromTColor(chart.ColorSet.BidAsk));
  c.textOut(r.Right, top, label);
  c.setBrushStyle(bsClear);
  c.rectangle(r.Right, top, r.Right + extent.width(), top + extent.height());
}

void DrawChartGauge(const TFXChart& chart, ICanvas& c) {
  if (!chart.TradingPlatform.ShowChartTFGauge) return;
  const int32_t pen = PenWidth(c);
  const int32_t right = chart.CaptionX - 10;
  const int32_t left = right - 100;
  const int32_t top = pen;
  const int32_t bottom = chart.PlotRect.Top - pen;
  if (bottom <= top) return;
  const double share = std::clamp(chart.TFElapsed, 0.0, 100.0);
  c.fillRect(QRect(QPoint(left, top), QPoint(left + TradingRound(share) - 1, bottom - 1)),
             ColorFromTColor(chart.ColorSet.Highlight2));
  c.setPen(ColorFromTColor(chart.ColorSet.Text), 1);
  c.setBrushStyle(bsClear);
  c.rectangle(left, top, right, bottom);
  const QString text = QString::number(static_cast<int>(chart.TFElapsed)) + QLatin1Char('%');
  const QSize extent = c.textExtent(text);
  c.setTextColor(ColorFromTColor(chart.ColorSet.Text));
  c.textOut(left + (100 - extent.width()) / 2, top + (bottom - top - extent.height()) / 2, text);
}

void DrawPaneGauge(const TFXChart& chart, ICanvas& pane) {
  if (!chart.TradingPlatform.ShowIndTFGauge || Empty(pane)) return;
  const int32_t pen = PenWidth(pane);
  const int32_t left = pen;
  const int32_t right = chart.PaneRect.Left - 5;
  const int32_t bottom = pane.size().height() - pen;
  const int32_t top = pane.size().height() / 2;
  if (right <= left || bottom <= top) return;
  const double share = std::clamp(chart.TFElapsed, 0.0, 100.0);
  const int32_t filled = TradingRound((bottom - top) * share / 100);
  if (filled > 0) {
    pane.fillRect(QRect(QPoint(left, bottom - filled), QPoint(right - 1, bottom - 1)), Qt::green);
  }
  pane.setPen(ColorFromTColor(chart.ColorSet.Text), 1);
  pane.setBrushStyle(bsClear);
  pane.rectangle(left, top, right, bottom);
  const QString text = QString::number(static_cast<int>(chart.TFElapsed)) + QLatin1Char('%');
  pane.setTextColor(ColorFromTColor(chart.ColorSet.Text));
  pane.textOut(left, top - pane.textHeight(text), text);
}

}  // namespace kes
