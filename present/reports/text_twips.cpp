#include "present/reports/text_twips.h"

#include <QFontMetrics>
#include <QString>

#include "core/model/settings/preferences.h"
#include "core/model/settings/print_units.h"
#include "platform/canvas/image_canvas.h"
#include "present/reports/font_presets.h"

namespace kes {
namespace {

constexpr int kMeasureSize = 12;     // points
constexpr int kDotsPerMeter = 3780;  // 96 dpi

QImage ScratchImage() {
  QImage image(1, 1, QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  return image;
}

QFont MeasureFont(const TFontPrefs& fonts) {
  QFont font;
  SetFontPreset(font, fpSymbol, kMeasureSize, fonts);
  return font;
}

}  // namespace

TTwipsMeter::TTwipsMeter(const TFontPrefs& fonts)
    : scratch_(ScratchImage()), font_(MeasureFont(fonts)), metrics_(font_, &scratch_) {}

int TTwipsMeter::Width(std::string_view text) const {
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return PixelsToTwips(metrics_.horizontalAdvance(s), kScreenDpi);
}

int TextWidthTwips(std::string_view text) {
  return TTwipsMeter(Preferences.Fonts).Width(std::string(text) + " ");
}

}  // namespace kes
