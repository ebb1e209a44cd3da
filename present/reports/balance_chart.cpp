#include "present/reports/balance_chart.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/image_canvas.h"

namespace kes {
namespace {

constexpr int kMaxTicks = 5;
constexpr int kScreenGap = 4;      // pixels between the parts of the chart, at 96 dpi
constexpr double kBarShare = 0.6;  // of each bar's slot
constexpr double kMaxValue = 1e6;  // keeps the axis steps within int

}  // namespace

void DrawBalanceChart(ICanvas& canvas, const QRect& area, const TBalanceChart& chart) {
  CanvasStateGuard guard(canvas);
  // Gaps and lines keep their size on a denser device (fonts do by their points).
  const double density = canvas.dpi() / double(kScreenDpi);
  const int gap = std::max(1, static_cast<int>(std::lround(kScreenGap * density)));
  canvas.fillRect(area, chart.Background);
  canvas.setFont(chart.Font);
  canvas.setTextColor(chart.Text);
  canvas.setBrushStyle(bsClear);
  canvas.setPen(chart.Text, std::max(1, static_cast<int>(std::lround(density))));

  double top = 0;
  for (const TBalanceBar& b : chart.Bars) {
    if (std::isfinite(b.Value)) top = std::max(top, std::min(b.Value, kMaxValue));
  }
  const int step = std::max(1, static_cast<int>(std::ceil(top / kMaxTicks)));
  const int axisMax = std::max(step, step * static_cast<int>(std::ceil(top / step)));

  const int lineHeight = canvas.textHeight(QStringLiteral("Ag"));
  const int tickWidth = canvas.textWidth(QString::number(axisMax));
  const int titleWidth = canvas.textWidth(chart.AxisTitle);
  canvas.rotatedTextOut(area.left() + gap / 2, area.top() + (area.height() + titleWidth) / 2,
                        chart.AxisTitle, 90);

  const int left = area.left() + gap / 2 + lineHeight + gap + tickWidth + gap;
  const int right = area.right() - 2 * gap;
  const int yTop = area.top() + lineHeight / 2 + gap;
  const int yBottom = area.bottom() - lineHeight - 2 * gap;
  if (right <= left || yBottom <= yTop) return;
  const double scale = double(yBottom - yTop) / axisMax;

  canvas.line(left, yTop, left, yBottom);
  canvas.line(left, yBottom, right, yBottom);
  for (int v = 0; v <= axisMax; v += step) {
    const int y = yBottom - static_cast<int>(std::lround(v * scale));
    canvas.line(left - gap / 2, y, left, y);
    const QString tick = QString::number(v);
    canvas.textOut(left - gap - canvas.textWidth(tick), y - lineHeight / 2, tick);
  }

  if (chart.Bars.empty()) return;
  const double slot = double(right - left) / chart.Bars.size();
  const int barWidth = std::max(1, static_cast<int>(slot * kBarShare));
  for (size_t i = 0; i < chart.Bars.size(); ++i) {
    const TBalanceBar& b = chart.Bars[i];
    const int x = left + static_cast<int>(i * slot + (slot - barWidth) / 2);
    if (std::isfinite(b.Value) && b.Value > 0) {
      const int height = static_cast<int>(std::lround(std::min(b.Value, double(axisMax)) * scale));
      canvas.setBrush(b.Color);
      canvas.rectangle(x, yBottom - height, x + barWidth, yBottom + 1);
    }
    const int labelX = left + static_cast<int>(i * slot + (slot - canvas.textWidth(b.Label)) / 2);
    canvas.setBrushStyle(bsClear);
    canvas.textOut(labelX, yBottom + gap, b.Label);
  }
}

QImage BalanceChartPicture(const TBalanceChart& chart, int width, int height, int dpi) {
  const double density = dpi / double(kScreenDpi);
  const int w = std::max(1, static_cast<int>(std::lround(width * density)));
  const int h = std::max(1, static_cast<int>(std::lround(height * density)));
  ImageCanvas canvas(w, h, dpi);
  DrawBalanceChart(canvas, QRect(0, 0, w, h), chart);
  QImage picture = canvas.TakeImage();
  picture.setDevicePixelRatio(density);
  return picture;
}

}  // namespace kes
