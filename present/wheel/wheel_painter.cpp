#include "present/wheel/wheel_painter.h"

#include <cmath>
#include <string>

#include "core/model/base/checked.h"
#include "core/model/base/errors.h"
#include "core/model/names/object_tables.h"
#include "core/model/settings/color_sets.h"
#include "present/wheel/aspect_lines.h"
#include "present/wheel/wheel_context.h"
#include "present/wheel/wheel_layouts.h"

namespace kes {

uint16_t PrinterPenWidth(const TPrinterPreferences& printerPrefs) {
  const long long width = printerPrefs.Dpi / 150;
  if (width > 65535) {
    throw RangeError("DrawWheel: a printer of " + std::to_string(printerPrefs.Dpi) +
                     " dpi gives a pen " + std::to_string(width) + " pixels wide");
  }
  return static_cast<uint16_t>(std::max(1LL, width));
}

void DrawSizeMessage(WheelContext& ctx, int width, int height) {
  ICanvas& cv = ctx.Canvas;
  CanvasFont font;
  font.families = {QString::fromStdString(ctx.Settings.Fonts.TextFontName)};
  font.points = ctx.Settings.Fonts.TextFontSize;
  cv.setFont(font);
  cv.setTextColor(ctx.Color(ctx.Colors.Text));
  cv.textOut(0, 0,
             "Chart size is too small: " + QString::number(width) + "x" + QString::number(height));
}

namespace {

constexpr size_t kMaxCharts = 4;  // a view has one to four charts

std::string ObjectLabel(int chart, int obj) {
  return "chart " + std::to_string(chart) + " object " + std::to_string(obj) + " (" +
         std::string(ObjectNames[obj < kNamedObjectCount ? obj : 0]) + ")";
}

// What the layouts index by or draw from the charts, checked before anything is drawn, so
// that a chart from a damaged file stops the drawing with a clear message and never leaves a
// half-drawn wheel.
void CheckCharts(const TAstroChartA& charts, bool radial) {
  if (charts.empty() || charts.size() > kMaxCharts) {
    throw RangeError("DrawWheel: " + std::to_string(charts.size()) +
                     " charts given; a wheel draws 1 to 4");
  }
  CheckedIndex(charts[0].Palette, kPaletteCount, "DrawWheel: colour set (Palette)");
  for (size_t j = 0; j < charts.size(); ++j) {
    const TAstroChart& c = charts[j];
    for (int i = 1; i <= 12; ++i) {
      if (!std::isfinite(c.Cusps[i])) {
        throw RangeError("DrawWheel: chart " + std::to_string(j) + " has no position of cusp " +
                         std::to_string(i));
      }
    }
    for (int i = 0; i < kObjectCount; ++i) {
      if (!IsObjShown(c, i)) continue;
      if (!std::isfinite(c.ObjLon[i]) || !std::isfinite(c.ObjSpeed[i])) {
        throw RangeError("DrawWheel: " + ObjectLabel(static_cast<int>(j), i) +
                         " is switched on but has no position");
      }
      if (radial && i > 0 && (c.ObjHouse[i] < 1 || c.ObjHouse[i] > 12)) {
        throw RangeError("DrawWheel: " + ObjectLabel(static_cast<int>(j), i) + " stands in house " +
                         std::to_string(c.ObjHouse[i]));
      }
    }
  }
}

}  // namespace

void DrawWheel(TAstroChartA& charts, TAspectGrid& grid, uint8_t aspectSet, TRect area,
               ICanvas& canvas, const TPrinterPreferences& printerPrefs, bool useSetOne,
               uint8_t options, TRect& wheelRect, const std::vector<bool>* aspectsOn) {
  TWheelDrawing oneAtATime;
  const size_t n = charts.size();
  const bool multi = n >= 3;
  const uint8_t style = n > 0 ? charts[0].ChartStyle : 0;
  CheckCharts(charts, multi || style == 1);

  // The colour set: set 1 for useSetOne, else chart 0's; the two- and three-chart radial
  // layouts always take chart 0's.
  const int palette = charts[0].Palette;
  const int drawingSet = useSetOne ? 1 : palette;
  const bool ownSet = multi || (style == 1 && n == 2);
  const TColorSet& set = ColorSets[ownSet ? palette : drawingSet];

  TWheelSettings settings = WheelSettingsFromGlobals();
  if (aspectsOn) settings.AspOn = *aspectsOn;
  const bool printer = canvas.kind() == ckPrinter;
  // No colour fills on a monochrome printer; the preferences keep their setting.
  if (printer && (printerPrefs.Colors < 16 || canvas.monochrome())) settings.ColPatt = false;

  WheelContext ctx(canvas, set, settings);
  CanvasStateGuard keepState(canvas);
  const TFontPrefs& f = settings.Fonts;
  canvas.setPenColor(ctx.Color(printer ? set.Text : set.Circle));
  canvas.setFont(printer
                     ? SymbolFont(QString::fromStdString(f.AstroFontNameTTF), f.AstroFontSizeTTF)
                     : SymbolFont(QString::fromStdString(f.AstroFontNameBMP), f.AstroFontSizeBMP));

  const TWheelRequest req{charts, grid, aspectSet, area, printerPrefs, useSetOne};
  if (multi) {
    DrawMultiWheel(ctx, req, wheelRect);
  } else if (style == 0) {
    DrawClassicWheel(ctx, req, wheelRect);
  } else if (style == 1) {
    if (n == 1) {
      DrawStyle1Wheel(ctx, req, wheelRect);
    } else {
      DrawStyle1BiWheel(ctx, req, wheelRect);
    }
  }
  if (options & woAspectTable) {
    DrawAspectGrid(canvas, charts[0], grid, area, ColorSets[drawingSet], settings.Fonts);
  }
}

}  // namespace kes
