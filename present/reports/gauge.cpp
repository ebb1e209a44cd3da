#include "present/reports/gauge.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/model/base/checked.h"
#include "core/model/names/name_table.h"
#include "platform/canvas/image_canvas.h"
#include "present/reports/gif_save.h"

namespace kes {
namespace {

constexpr double kMaxRange = 100;
constexpr int kBandInset = 3;  // the bars keep this far from the frame's top and bottom
constexpr int kLineReach = 2;  // the centre line sticks out of the band by this much

// clang-format off
constexpr auto kGaugeLabels = std::to_array<std::string_view>({
    "Bad", "Good",
    "Плохо", "Хорошо",
});
// clang-format on
constinit const TNameTable GaugeLabels(kGaugeLabels, 2, "GaugeLabels");

QString Label(int item, uint8_t language) {
  const std::string_view s = GaugeLabels.Name(item, language);
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QImage DrawGauge(int size, uint8_t language, double bad, double good, double r) {
  const int h = size / 9;
  if (size < 1 || h < 1) return {};
  ImageCanvas canvas(size, h);
  const int c = RoundChecked<int>(size / 2.0, "CreateGauge");
  const double s = size / (2 * r);

  canvas.setPen(Qt::black, 1);
  canvas.setBrush(Qt::white);
  canvas.rectangle(1, 1, size, h);
  const int top = 1 + kBandInset, bottom = h - kBandInset;

  // A negative bad (a score below zero) and a positive one (a distance) both draw leftwards.
  const int red = RoundChecked<int>(s * std::fabs(bad), "CreateGauge");
  const int lime = RoundChecked<int>(s * good, "CreateGauge");
  if (red > 0) canvas.fillRect(RectFromEdges(c - red + 1, top, c + 1, bottom), Qt::red);
  if (lime > 0) canvas.fillRect(RectFromEdges(c, top, c + lime, bottom), QColor(0, 255, 0));
  canvas.fillRect(RectFromEdges(c - 1, top - kLineReach, c + 1, bottom + kLineReach), Qt::yellow);

  canvas.setFont(CanvasFont{{QStringLiteral("Arial")}, 9});
  canvas.setTextColor(QColor(0, 0, 128));
  canvas.setBrushStyle(bsClear);
  const int y = 1 + (h - canvas.fontPixelHeight()) / 2;
  const QString left = Label(0, language), right = Label(1, language);
  canvas.textOut(4, y, left);
  canvas.textOut(size - 3 - canvas.textWidth(right), y, right);
  return canvas.image().copy();
}

}  // namespace

bool CreateGauge(uint16_t size, uint8_t language, const QString& fileName, double bad, double good,
                 double range, const QString& /*text*/) {
  const double r = std::min(std::fabs(range), kMaxRange);
  if (!(r > 0)) return false;
  bad = std::clamp(bad, -r, r);
  good = std::min(good, r);
  QImage picture = DrawGauge(size, language, bad, good, r);
  SaveBmpAsGIF(fileName, &picture);
  return true;
}

}  // namespace kes

extern "C" bool CreateGauge(uint16_t size, uint8_t language, const char* fileName, double bad,
                            double good, double range, const char* text) {
  // No exception may cross the C boundary.
  try {
    return kes::CreateGauge(size, language, QString::fromUtf8(fileName ? fileName : ""), bad, good,
                            range, QString::fromUtf8(text ? text : ""));
  } catch (...) {
    return false;
  }
}
