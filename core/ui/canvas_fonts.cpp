#include "core/ui/canvas_fonts.h"

#include <algorithm>
#include <string>

#include "core/model/base/errors.h"

namespace kes {

void SetAstroFont(ICanvas& canvas, long resolution, const TFontPrefs& fonts) {
  if (resolution < 0 || resolution > 65535) {
    throw RangeError("SetAstroFont: resolution " + std::to_string(resolution) +
                     " is outside 0..65535");
  }
  const bool printer = canvas.kind() == ckPrinter;
  const std::string& family = printer ? fonts.AstroFontNameTTF : fonts.AstroFontNameBMP;
  const int points = printer ? fonts.AstroFontSizeTTF : fonts.AstroFontSizeBMP;
  canvas.setFont(SymbolFont(QString::fromStdString(family), points));
  canvas.setPenWidth(std::max(1L, resolution / 300));
}

void SetFontBold(QFont& font, bool bold) {
  font.setBold(bold);
}

QString CapitalizeFirst(const QString& text) {
  if (text.isEmpty()) return text;
  // A character outside the basic plane is two UTF-16 units: upper-case it whole.
  const qsizetype n = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
  return text.left(n).toUpper() + text.mid(n);
}

}  // namespace kes
