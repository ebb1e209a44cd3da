// The four wheel layouts that DrawWheel chooses between, and what they share. Each sets up
// the geometry of the WheelContext it is given, draws, and on success writes the rectangle
// the wheel and its header occupy into wheelRect; too small an area leaves wheelRect as it
// was and writes only the size message.
#pragma once

#include "core/astro/chart/aspect_grid.h"
#include "core/model/chart/astro_chart.h"
#include "core/model/settings/printer_prefs.h"
#include "present/wheel/wheel_context.h"

namespace kes {

struct TWheelRequest {
  TAstroChartA& Charts;
  TAspectGrid& Grid;
  uint8_t AspectSet = 0;
  TRect Area;
  const TPrinterPreferences& PrinterPrefs;
  bool UseSetOne = false;
};

// Concentric house, zodiac and planet rings of one or two charts, aspect lines inside.
void DrawClassicWheel(WheelContext& ctx, const TWheelRequest& req, TRect& wheelRect);
// Positions written out along rays: one chart, two charts, three charts (of three or more).
void DrawStyle1Wheel(WheelContext& ctx, const TWheelRequest& req, TRect& wheelRect);
void DrawStyle1BiWheel(WheelContext& ctx, const TWheelRequest& req, TRect& wheelRect);
void DrawMultiWheel(WheelContext& ctx, const TWheelRequest& req, TRect& wheelRect);

// "Chart size is too small: 100x99" at the canvas's top-left corner, in the text font.
void DrawSizeMessage(WheelContext& ctx, int width, int height);

// The printer's base pen width: resolution div 150. RangeError when it does not fit 16 bits.
uint16_t PrinterPenWidth(const TPrinterPreferences& printerPrefs);

}  // namespace kes
