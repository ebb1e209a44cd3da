// Colours as the colour sets store them (TColor: 0x00BBGGRR, red in the low byte) and as the
// canvas takes them. Convert at the colour-set boundary, nowhere else.
#pragma once

#include <QColor>
#include <cstdint>

namespace kes {

// The high byte is ignored: the colour sets hold plain RGB values.
QColor ColorFromTColor(uint32_t tcolor);
uint32_t TColorFromColor(const QColor& color);

}  // namespace kes
