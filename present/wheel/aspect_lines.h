// The aspect lines inside a wheel's innermost circle, with the aspect glyph at the middle of
// each line; and the table of positions and aspects that DrawWheel can add beside a wheel.
#pragma once

#include <cstdint>

#include "core/astro/chart/aspect_grid.h"
#include "core/model/chart/astro_chart.h"
#include "present/wheel/wheel_context.h"

namespace kes {

// One line for every aspect of the grid between two objects that chart 0 shows, from anchor
// to anchor (WheelContext::ScreenPos). Aspect set 0 joins chart 0's ring with itself, 1 chart
// 1's ring with itself (upper triangle of the grid), 2 chart 0's ring with chart 1's (the
// whole grid); any other set draws nothing. filter is chart 0's AspectFilter: 0 every
// aspect, 1 applying ones, 2 separating ones, any other value none. A line is drawn only
// when both its anchors were written in this drawing, so a far end a ring did not draw never
// sends a line to the canvas corner. Every line is drawn first, then the glyphs (not for
// conjunctions, and only with AspInWheel) on an opaque box in the background colour, bold
// when the aspect is applying; each glyph's rectangle is written into its grid cell.
// RangeError for a kind byte other than 0..21 and 255, and for sets 1 and 2 of a wheel of
// one chart.
void DrawAspectLines(WheelContext& ctx, TAspectGrid& grid, uint8_t aspectSet, uint8_t filter,
                     const TAstroChart& chart0);

// Positions of objects 1..32 of the chart in a box at the right edge of area, and a 10 x 10
// table of the aspects of objects 1..10 below the area: separations above the diagonal,
// glyphs below it.
void DrawAspectGrid(ICanvas& canvas, const TAstroChart& chart, const TAspectGrid& grid,
                    const TRect& area, const TColorSet& colors, const TFontPrefs& fonts);

}  // namespace kes
