#include "present/reports/text_twips.h"

#include <QFontMetrics>
#include <QString>

#include "core/model/preferences.h"
#include "core/model/print_units.h"
#include "platform/canvas/image_canvas.h"
#include "present/reports/font_presets.h"

namespace kes {
namespace {

constexpr int kMeasureSize = 12;     // points
constexpr int kDotsPerMeter = 3780;  // 96 dpi

}  // namespace

TTwipsMeter::TTwipsMeter(const TFontPrefs& fonts) : scratch_(1, 1, QImage::Format_RGB32) {
  scratch_.setDotsPerMeterX(kDotsPerMeter);
  scratch_.setDotsPerMeterY(kDotsPerMeter);
  SetFontPreset(font_, fpSymbol, kMeasureSize, fonts);
}

int TTwipsMeter::Width(std::string_view text) const {
  const QFontMetrics metrics(font_, &scratch_);
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return PixelsToTwips(metrics.horizontalAdvance(s), kScreenDpi);
}

int TextWidthTwips(std::string_view text) {
  return TTwipsMeter(Preferences.Fonts).Width(std::string(text) + " ");
}

}  // namespace kes
