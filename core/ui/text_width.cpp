#include "core/ui/text_width.h"

#include <QFontMetrics>
#include <algorithm>
#include <limits>

namespace kes {

uint16_t TextWidthPx(const QFont& font, const QString& text) {
  const int width = QFontMetrics(font).horizontalAdvance(text);
  return static_cast<uint16_t>(std::clamp(width, 0, int{std::numeric_limits<uint16_t>::max()}));
}

}  // namespace kes
