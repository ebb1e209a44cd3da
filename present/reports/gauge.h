// The gauge picture: a bad-to-good bar around a centre line, saved as a GIF file. Exported
// by name from the kesper program; nothing in the system calls it.
#pragma once

#include <QString>
#include <cstdint>

namespace kes {

// Draws a gauge size pixels wide and size / 9 high and saves it with SaveBmpAsGIF (whose
// error text is dropped). Range is taken as |range|, at most 100; 0 draws nothing and gives
// false. The red bar runs left of the centre over |bad| (at most the range), the lime bar
// right of it over good (at most the range); labels "Bad" and "Good" in the language
// (0 English, 1 Russian). text is not used.
bool CreateGauge(uint16_t size, uint8_t language, const QString& fileName, double bad, double good,
                 double range, const QString& text);

}  // namespace kes

extern "C" {
// The export: fileName and text are UTF-8.
bool CreateGauge(uint16_t size, uint8_t language, const char* fileName, double bad, double good,
                 double range, const char* text);
}
