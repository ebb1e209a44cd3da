#include "finance/price_chart/overlay_layer.h"

#include <QPolygon>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/model/text/number_text.h"
#include "finance/price_chart/applied_price.h"
#include "finance/price_chart/digital_filter.h"
#include "finance/price_chart/trading_overlays.h"
#include "finance/price_chart/trading_signals.h"
#include "platform/canvas/tcolor.h"

namespace kes {
namespace {

QColor Color(uint32_t c) {
  return ColorFromTColor(static_cast<TColor>(c));
}

QString LayerText(const std::string& s) {
  return QString::fromStdString(s);
}

int32_t Round(double v) {
  return static_cast<int32_t>(std::nearbyint(std::clamp(v, -1.0e7, 1.0e7)));
}

bool InPlot(const TFXChart& chart, int32_t y) {
  return y >= chart.PlotRect.Top && y <= chart.PlotRect.Bottom;
}

const TPriceBarA* CurrentBars(const TFXChart& chart) {
  if (chart.CurInstIndex >= chart.Bars.size()) return nullptr;
  const TPriceBarA& bars = chart.Bars[chart.CurInstIndex];
  return bars.empty() ? nullptr : &bars;
}

std::string OrderTypeName(int32_t type) {
  if (type < 0 || static_cast<size_t>(type) >= OrderTypeNames.size()) return "?";
  return std::string(OrderTypeNames[static_cast<size_t>(type)]);
}

std::string PriceText(const TFXChart& chart, double price) {
  return QString::number(price, 'f', std::clamp(chart.CurInst.Digits, 0, 8)).toStdString();
}

}  // namespace

void DrawMovingAverages(TFXChart& chart, ICanvas& c) {
  const TPriceBarA* bars = CurrentBars(chart);
  if (!chart.TradingPlatform.ShowObjects || chart.FXObjects.empty() || !bars) return;
  if (!(chart.PricePerPixel > 0)) return;
  c.save();
  std::vector<TFXObject*> labelled;
  for (TFXObject& object : chart.FXObjects) {
    std::vector<double> series;
    std::string label;
    if (object.Kind == 1) {
      if (!PriceSeries(*bars, object.Period, object.Method, 0, series).empty()) continue;
      label = "ma" + std::to_string(object.Period);
    } else if (object.Kind >= kFirstFilterType && object.Kind <= kLastFilterType) {
      if (!ApplyDigitalFilter(*bars, object.Kind, series).empty()) continue;
      label = std::string(DigitalFilterNames[static_cast<size_t>(object.Kind - kFirstFilterType)]);
    } else {
      continue;
    }
    c.setPen(Color(object.Color), std::max<int>(1, object.PenWidth),
             static_cast<TPenStyle>(std::min<int>(object.PenStyle, psClear)));
    std::optional<QPoint> last;
    for (int32_t pos = 0; pos < chart.ViewLength; ++pos) {
      const size_t at = static_cast<size_t>(chart.NewestVisible + pos);
      if (at >= series.size() || at >= bars->size()) break;
      const int32_t y =
          chart.PlotRect.Bottom - Round((series[at] - chart.PriceMin) / chart.PricePerPixel);
      if (!InPlot(chart, y)) continue;
      const QPoint p((*bars)[at].X, y);
      if (last)
        c.line(last->x(), last->y(), p.x(), p.y());
      else
        c.setPixel(p.x(), p.y(), Color(object.Color));
      last = p;
    }
    object.Label = label.substr(0, 8);
    if (!last) continue;
    const QSize extent = c.textExtent(LayerText(object.Label));
    const int32_t top = last->y() - chart.AxisHalfText;
    object.LabelRect = {chart.PlotRect.Left - extent.width(), top, chart.PlotRect.Left,
                        top + extent.height()};
    labelled.push_back(&object);
  }
  std::stable_sort(labelled.begin(), labelled.end(), [](const TFXObject* a, const TFXObject* b) {
    return a->LabelRect.Top < b->LabelRect.Top;
  });
  for (size_t n = 1; n < labelled.size(); ++n) {
    TRect& r = labelled[n]->LabelRect;
    const int32_t below = labelled[n - 1]->LabelRect.Bottom + 1;
    if (r.Top < below) {
      r.Bottom += below - r.Top;
      r.Top = below;
    }
  }
  c.setBrush(Qt::white, bsSolid);
  for (const TFXObject* object : labelled) {
    c.setTextColor(Color(object->Color));
    c.textOut(object->LabelRect.Left, object->LabelRect.Top, LayerText(object->Label));
  }
  c.restore();
}

void DrawOpenPositions(TFXChart& chart, ICanvas& c) {
  if (chart.CurInstIndex >= chart.OpenPositions.size()) return;
  TOpenPositionA& positions = chart.OpenPositions[chart.CurInstIndex];
  if (positions.empty() || positions.front().OpenPrice == 0) return;
  const TPriceBarA* bars = CurrentBars(chart);
  const TMarketInfo market = chart.CurInstIndex < chart.MarketInfo.size()
                                 ? chart.MarketInfo[chart.CurInstIndex]
                                 : TMarketInfo{};
  c.save();
  c.setFontSize(8);
  struct TLabel {
    std::string Text;
    int32_t Y = 0;
    size_t Position = 0;
    bool Open = false;
    QColor Font, Brush;
  };
  std::vector<TLabel> labels;
  const TRect& r = chart.PlotRect;
  for (size_t n = 0; n < positions.size(); ++n) {
    TOpenPosition& p = positions[n];
    if (p.Symbol != chart.CurInst.Code) continue;
    const std::string type = OrderTypeName(p.Type);
    double result = 0;
    if (p.Type == 0 || p.Type == 1) {
      const double diff = p.Type == 0 ? market.Bid - p.OpenPrice : p.OpenPrice - market.Ask;
      result = diff * PointsPerPriceUnit(chart) * market.PointValue * p.Lots;
    }
    QColor font = ColorFromTColor(chart.ColorSet.Text), brush = Qt::white;
    if (p.Type == 0 || p.Type == 1)
      brush = result >= 0 ? QColor(208, 208, 255) : QColor(255, 208, 208);
    const int32_t yOpen = chart.PriceToY(p.OpenPrice);
    if (InPlot(chart, yOpen)) {
      c.setPen(ColorFromTColor(chart.ColorSet.EntryPrice), 1, psSolid);
      TFXChart::DottedLine(c, r.Left, 3, yOpen, r.Right, yOpen);
      std::string text(" ");
      text.append(PriceText(chart, p.OpenPrice)).append(" ").append(type);
      if (p.Type == 0 || p.Type == 1) text.append(" ").append(FormatDot(" %.2f ", result));
      labels.push_back({text, yOpen, n, true, font, brush});
    }
    const int32_t yTP = chart.PriceToY(p.TakeProfit);
    if (p.TakeProfit != 0 && InPlot(chart, yTP)) {
      c.setPen(ColorFromTColor(chart.ColorSet.SLTP), 1, psSolid);
      TFXChart::DottedLine(c, r.Left, 3, yTP, r.Right, yTP);
      std::string text(" ");
      text.append(PriceText(chart, p.TakeProfit)).append(" ").append(type).append(" TP ");
      labels.push_back({text, yTP, n, false, font, brush});
    }
    if (p.Type < 4 && p.OpenTime != 0 && bars && InPlot(chart, yOpen)) {
      const int32_t x = chart.BarXAtTime(*bars, true, p.OpenTime);
      if (x >= r.Left && x <= r.Right) {
        c.setPen(Qt::black, 1, psSolid);
        c.setBrush(Qt::yellow, bsSolid);
        c.ellipse(x - 3, yOpen - 3, x + 4, yOpen + 4);
      }
    }
  }
  std::stable_sort(labels.begin(), labels.end(),
                   [](const TLabel& a, const TLabel& b) { return a.Y < b.Y; });
  int32_t previousBottom = -1000000;
  for (const TLabel& label : labels) {
    const QSize extent = c.textExtent(LayerText(label.Text));
    const int32_t top = std::max(label.Y - extent.height() / 2, previousBottom + 1);
    c.setBrush(label.Brush, bsSolid);
    c.setTextColor(label.Font);
    c.textOut(0, top, LayerText(label.Text));
    c.setPen(label.Font, 1, psSolid);
    c.setBrushStyle(bsClear);
    c.rectangle(0, top, extent.width(), top + extent.height());
    previousBottom = top + extent.height();
    if (label.Open)
      positions[label.Position].LabelRect = {0, top, extent.width(), top + extent.height()};
  }
  c.restore();
}

void DrawNewsLines(const TFXChart& chart, ICanvas& c) {
  const TPriceBarA* bars = CurrentBars(chart);
  if (chart.CurInst.TF >= 60 || !chart.TradingPlatform.ShowNewsRelease || !bars) return;
  const size_t oldest = std::min<size_t>(std::max(chart.ViewLength, 0), bars->size() - 1);
  const double from = (*bars)[oldest].Time, to = bars->front().Time;
  c.save();
  c.setPen(Qt::red, 1, psDot);
  c.setPenMode(pmNotXor);
  for (const TNewsEvent& event : chart.NewsEvents) {
    if (event.Time < from || event.Time > to) continue;
    const int32_t x = chart.BarXAtTime(*bars, true, event.Time);
    c.line(x, chart.PlotRect.Top, x, chart.PlotRect.Bottom);
  }
  c.restore();
}

void DrawObjectLines(TFXChart& chart, ICanvas& c) {
  const TPriceBarA* bars = CurrentBars(chart);
  if (chart.CurInst.TF >= 6 || !chart.TradingPlatform.ShowGeo || !bars) return;
  RescaleObjectLevels(chart.ChartObjects, chart.PriceMax, chart.PriceMin);
  c.save();
  c.setPen(Color(chart.ObjectLineColor), 1, psSolid);
  std::optional<QPoint> last;
  for (const TGeoObject& object : chart.ChartObjects.Objects) {
    if (object[0] < chart.FirstVisibleTime || object[0] > chart.LastVisibleTime) continue;
    if (object[4] == kUnsetLevel) continue;
    const QPoint p(chart.BarXAtTime(*bars, true, object[0]), chart.PriceToY(object[4]));
    if (last) c.line(last->x(), last->y(), p.x(), p.y());
    last = p;
  }
  c.restore();
}

}  // namespace kes
