// Colours as the colour sets store them (TColor: 0x00BBGGRR, red in the low byte) and as the
// canvas takes them. Convert at the colour-set boundary, nowhere else.
#pragma once

#include <QColor>
#include <cstdint>

namespace kes {

// A high byte of 0xFF marks a system colour: the low byte is the index of an interface
// colour of the original platform (5 window, 8 window text, 15 button face, ...), which
// maps to the matching role of the application palette. Any other high byte is ignored.
QColor ColorFromTColor(uint32_t tcolor);
uint32_t TColorFromColor(const QColor& color);

}  // namespace kes
