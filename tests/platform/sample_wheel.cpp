#include "tests/platform/sample_wheel.h"

#include <cmath>
#include <numbers>

#include "platform/canvas/pixel_round.h"

namespace kes::test {

const std::vector<QColor>& SampleWheelLineColors() {
  // Aspect and ring colours of the kind the colour sets hold: navy, maroon, green, teal,
  // purple, olive, red, blue and a grey for the rings.
  static const std::vector<QColor> colors{
      QColor(0, 0, 128),   QColor(128, 0, 0),   QColor(0, 128, 0),
      QColor(0, 128, 128), QColor(128, 0, 128), QColor(128, 128, 0),
      QColor(255, 0, 0),   QColor(0, 0, 255),   QColor(160, 160, 160)};
  return colors;
}

void DrawSampleWheel(ImageCanvas& canvas) {
  const QSize size = canvas.size();
  const QPoint c(size.width() / 2, size.height() / 2);
  const int r = std::min(size.width(), size.height()) / 2 - 10;
  const auto& colors = SampleWheelLineColors();
  const QColor ring = colors.back();

  canvas.setBrushStyle(bsClear);
  for (const int radius : {r, r * 85 / 100, r * 70 / 100}) {
    canvas.setPen(ring, 2);
    canvas.ellipse(c.x() - radius, c.y() - radius, c.x() + radius, c.y() + radius);
  }
  const auto at = [&](double degrees, int radius) {
    const double a = degrees * std::numbers::pi / 180.0;
    return PixelPoint(c.x() - radius * std::cos(a), c.y() - radius * std::sin(a));
  };
  canvas.setPen(Qt::black, 1);
  for (int sign = 0; sign < 12; ++sign) {
    const QPoint a = at(sign * 30.0 + 7.0, r * 70 / 100);
    const QPoint b = at(sign * 30.0 + 7.0, r);
    canvas.line(a.x(), a.y(), b.x(), b.y());
  }
  // Aspect lines between points on the inner circle, a colour each.
  for (size_t k = 0; k + 1 < colors.size(); ++k) {
    const QPoint a = at(k * 41.0 + 3.0, r * 70 / 100 - 4);
    const QPoint b = at(k * 41.0 + 3.0 + 60.0 + 15.0 * k, r * 70 / 100 - 4);
    canvas.setPen(colors[k], 1 + static_cast<int>(k % 2));
    canvas.line(a.x(), a.y(), b.x(), b.y());
  }
  canvas.setFont({{"DejaVu Sans"}, 9});
  canvas.setBrushStyle(bsClear);
  for (int sign = 0; sign < 12; ++sign) {
    const QPoint p = at(sign * 30.0 + 22.0, r * 78 / 100);
    canvas.textOut(p.x() - 6, p.y() - 7, QString::number(sign + 1));
  }
}

QImage SampleWheel() {
  ImageCanvas canvas(400, 400);
  DrawSampleWheel(canvas);
  return canvas.image();
}

}  // namespace kes::test
