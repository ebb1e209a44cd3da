// Text measurement for sizing grid columns.
#pragma once

#include <QFont>
#include <QString>
#include <cstdint>

namespace kes {

// The width of text in pixels when drawn in font on the screen, at most 65535 (a wider text
// gives 65535, never a wrapped small width).
uint16_t TextWidthPx(const QFont& font, const QString& text);

}  // namespace kes
