// Printer measures: margins in hundredths of an inch, twips (1/1440 inch) and pixels.
// Results are rounded half to even; RangeError when one does not fit a 32-bit integer or the
// resolution is 0.
#pragma once

#include <cstdint>

namespace kes {

// resolution (pixels per inch) x value (hundredths of an inch) / 100.
int32_t MarginToPixels(int32_t resolution, int32_t value);

// inches x 1440.
int32_t InchesToTwips(double inches);

// InchesToTwips(pixels / pixelsPerInch).
int32_t PixelsToTwips(int32_t pixels, int32_t pixelsPerInch);

}  // namespace kes
