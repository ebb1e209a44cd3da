// A wheel-like drawing on the screen canvas: antialiased circles, spokes, aspect lines in
// the colours a colour set uses, and text. It has hundreds of colours, as a real wheel does.
#pragma once

#include <QColor>
#include <vector>

#include "platform/canvas/image_canvas.h"

namespace kes::test {

// The pen colours the sample draws its lines with (besides black text and a white ground).
const std::vector<QColor>& SampleWheelLineColors();

void DrawSampleWheel(ImageCanvas& canvas);

}  // namespace kes::test
