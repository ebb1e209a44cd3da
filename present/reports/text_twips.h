// Widths of report texts in twips, measured the same on every machine: in the symbol font
// preset at 12 points on a scratch picture of 96 dpi, whatever the display. The symbol font
// holds single-byte codes only: letters beyond them (Cyrillic) are measured in DejaVu Sans at
// the same size, the family that stands for the reports' text font.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <string_view>

#include "core/model/settings/font_prefs.h"

namespace kes {

class TTwipsMeter {
 public:
  explicit TTwipsMeter(const TFontPrefs& fonts);

  // The width of the text (UTF-8) as drawn, in twips (1 pixel = 15 twips).
  int Width(std::string_view text) const;

 private:
  QImage scratch_;
  QFont font_;
  QFontMetrics metrics_;
  QFont letterFont_;
  QFontMetrics letterMetrics_;
};

// The width of the text followed by one blank, in the fonts of the preferences.
int TextWidthTwips(std::string_view text);

}  // namespace kes
