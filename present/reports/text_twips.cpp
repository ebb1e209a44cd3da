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

QFont LetterFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(kMeasureSize);
  return font;
}

// A character the symbol font draws: a single-byte code, or its glyph code at U+F000 + c.
bool InSymbolFont(QChar c) {
  return c.unicode() <= 0xFF || (c.unicode() >= 0xF000 && c.unicode() <= 0xF0FF);
}

}  // namespace

TTwipsMeter::TTwipsMeter(const TFontPrefs& fonts)
    : scratch_(ScratchImage()),
      font_(MeasureFont(fonts)),
      metrics_(font_, &scratch_),
      letterFont_(LetterFont()),
      letterMetrics_(letterFont_, &scratch_) {}

int TTwipsMeter::Width(std::string_view text) const {
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  int pixels = 0;
  qsizetype start = 0;
  for (qsizetype i = 1; i <= s.size(); ++i) {
    if (i < s.size() && InSymbolFont(s[i]) == InSymbolFont(s[start])) continue;
    const QString run = s.mid(start, i - start);
    pixels += (InSymbolFont(s[start]) ? metrics_ : letterMetrics_).horizontalAdvance(run);
    start = i;
  }
  return PixelsToTwips(pixels, kScreenDpi);
}

int TextWidthTwips(std::string_view text) {
  return TTwipsMeter(Preferences.Fonts).Width(std::string(text) + " ");
}

}  // namespace kes
