#include "finance/price_chart/trading_overlays.h"

#include <algorithm>
#include <cmath>

#include "core/model/text/number_text.h"
#include "core/model/text/text_format.h"
#include "finance/price_chart/trading_signals.h"
#include "platform/canvas/tcolor.h"

namespace kes {
namespace {

int32_t Round(double v) {
  return static_cast<int32_t>(std::nearbyint(std::clamp(v, -1.0e7, 1.0e7)));
}

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

bool Empty(const ICanvas& c) {
  return c.size().width() <= 0 || c.size().height() <= 0;
}

int32_t PenWidth(const ICanvas& c) {
  return std::max(1, c.pen().width);
}

}  // namespace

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
    const int32_t v = Round(p / perPixel);
    const std::string text = n == 0 ? "0" : FormatDot(steps.Format, p);
    if (std::fabs(max) > p) {
      TFXChart::DottedLine(pane, r.Left, 3, chart.ZeroY - v, r.Right, chart.ZeroY - v);
      pane.textOut(r.Right + pen, chart.ZeroY - v - half, QLatin1Char(' ') + Q(text));
    }
    if (std::fabs(min) > p && p > 0) {
      TFXChart::DottedLine(pane, r.Left, 3, chart.ZeroY + v, r.Right, chart.ZeroY + v);
      pane.textOut(r.Right + pen, chart.ZeroY + v - half, QLatin1Char('-') + Q(text));
    }
  }
}

void DrawBidAskLine(const TFXChart& chart, ICanvas& c, bool bid, double price) {
  if (price == 0) return;
  c.setPen(ColorFromTColor(chart.ColorSet.BidAsk), 1, psSolid);
  const int32_t y = chart.PriceToY(price);
  const TRect& r = chart.PlotRect;
  c.line(r.Left, y, r.Right, y);
  const QString label = QLatin1Char(' ') + Q(FloatToStrW4(price)) + QLatin1Char(' ');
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
  c.fillRect(QRect(QPoint(left, top), QPoint(left + Round(share) - 1, bottom - 1)),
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
  const int32_t filled = Round((bottom - top) * share / 100);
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
