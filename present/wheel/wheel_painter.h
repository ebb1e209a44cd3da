// DrawWheel: the chart wheel of the charts of one view, on a screen bitmap or a printer. The
// only entry point of the wheel painter; the wheel view, its printing and the event wheel
// call it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/astro/chart/aspect_grid.h"
#include "core/model/chart/astro_chart.h"
#include "core/model/settings/printer_prefs.h"
#include "platform/canvas/canvas.h"

namespace kes {

// Bits of DrawWheel's options.
enum TWheelOption : uint8_t {
  woAspectTable = 1,  // the table of positions and aspects beside the wheel
};

// Draws charts (one to four, already cast; chart 0 decides style, colour set, rotation and
// the lower-left texts) into area of canvas, with the aspect lines of grid:
// - one or two charts of ChartStyle 0: the classic wheel; of ChartStyle 1: the style-1
//   wheel or bi-wheel; any other style draws nothing;
// - three or four charts: the three-ring wheel, whatever the style.
// aspectSet: 0 aspects within chart 0, 1 within chart 1, 2 between charts 0 and 1. useSetOne
// draws in colour set 1 with a compact header. On success wheelRect receives the rectangle
// of the wheel and its header; it stays as it was when the area is too small (then only
// "Chart size is too small: WxH" is written) or nothing is drawn.
//
// Writes, for the mouse tests of the wheel view: each drawn label's rectangle into its
// chart's LabelRect (classic wheel), each aspect glyph's rectangle into its grid cell, and
// the credit line's rectangle into CreditRect (screen only). Hides each chart's centre
// object for good.
//
// aspectsOn, when given, says which aspect kinds get lines in this drawing in place of the
// program-wide AspOn, which stays as it is.
//
// RangeError, before anything is drawn, for no chart or more than four, a Palette above 3, a
// shown object or a cusp without a finite longitude, an object's house outside 1..12 in a
// style-1 wheel; and, while drawing, for an aspect kind byte of the grid outside 0..21 and
// 255, an aspect set of 1 or 2 with one chart, a printer resolution whose quotient by 150
// exceeds 65535, or a name-table index (AspectFilter, MCMethod, HouseSystem) out of range.
// std::logic_error when called while another wheel drawing runs.
void DrawWheel(TAstroChartA& charts, TAspectGrid& grid, uint8_t aspectSet, TRect area,
               ICanvas& canvas, const TPrinterPreferences& printerPrefs, bool useSetOne,
               uint8_t options, TRect& wheelRect, const std::vector<bool>* aspectsOn = nullptr);

}  // namespace kes
