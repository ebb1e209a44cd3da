// A wheel-like drawing on the screen canvas: antialiased circles, spokes, aspect lines in
// the colours a colour set uses, and text. It has hundreds of colours, as a real wheel does.
#pragma once

#include <QColor>
#include <QImage>
#include <vector>

#include "platform/canvas/image_canvas.h"

namespace kes::test {

// The pen colours the sample draws its lines with (besides black text and a white ground).
const std::vector<QColor>& SampleWheelLineColors();

void DrawSampleWheel(ImageCanvas& canvas);

// The sample drawn on a 400 x 400 screen canvas.
QImage SampleWheel();

// How far a colour mapped to the nearest entry of a 6-level cube (0, 51, ..., 255) may lie
// from it: at most 25 in each channel.
inline constexpr int kCubeTolerance = 3 * 25;

}  // namespace kes::test
