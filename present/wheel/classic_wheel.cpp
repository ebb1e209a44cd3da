// The classic wheel: concentric house, zodiac and planet rings of one or two charts, with the
// aspect lines inside and the header texts around.
#include <algorithm>

#include "core/model/base/checked.h"
#include "core/ui/canvas_fonts.h"
#include "present/wheel/aspect_lines.h"
#include "present/wheel/wheel_header.h"
#include "present/wheel/wheel_layouts.h"
#include "present/wheel/wheel_rings.h"

namespace kes {
namespace {

// Screen margin around the wheel. The Ascendant's and the Midheaven's arrow heads stand 3 %
// of the radius outside the outer circle, at the left and near the top, so a wheel too large
// for the usual 8 pixels gets the margin its arrow heads need instead of losing their tips at
// the bitmap's edge.
int ScreenMargin(const TRect& area, int side) {
  int m = std::min(8, area.Bottom - (area.Top / 60));
  while (true) {
    const int diameter = side - 3 * m;
    const int radius = (diameter - diameter % 2) / 2;
    if (radius <= 0 || RoundChecked<int>(0.03 * radius) + 1 <= m) return m;
    ++m;
  }
}

// Ring boundaries from the outside in: each house and the zodiac ring as wide as "000" in the
// symbol font, each planet ring as "0000" when degree numbers are written beside the glyphs.
void SetRings(WheelContext& ctx) {
  const int n = ctx.ChartCount;
  const int k = LastHouseRing(ctx);
  ctx.RingWidths.assign(n + 5, 0);
  ctx.RingRadii.assign(n + 5, 0.0);
  ctx.RingMiddles.assign(n + 5, 0.0);
  const int narrow = MeasureText(ctx.Canvas, "000").W;
  const int wide = ctx.Settings.PlanInWheel ? MeasureText(ctx.Canvas, "0000").W : narrow;
  for (int i = 1; i <= n + 4; ++i) {
    // Boundary i closes ring i - 1; planet rings start at ring k + 2.
    ctx.RingWidths[i] = ctx.RingWidths[i - 1] + (i - 1 >= k + 2 ? wide : narrow);
  }
  for (int i = 0; i <= n + 4; ++i) {
    ctx.RingRadii[i] = static_cast<double>(ctx.Radius - ctx.RingWidths[i]) / ctx.Radius;
  }
  for (int i = 0; i <= n + 3; ++i) {
    ctx.RingMiddles[i] = (ctx.RingRadii[i] + ctx.RingRadii[i + 1]) / 2;
  }
  ctx.CircleCount = 2 * n + 1 - ((n > 1 && ctx.Settings.FCHOnly) ? 1 : 0);
}

}  // namespace

void DrawClassicWheel(WheelContext& ctx, const TWheelRequest& req, TRect& wheelRect) {
  ICanvas& cv = ctx.Canvas;
  const TRect& area = req.Area;
  const int width = area.Right - area.Left;
  const int height = area.Bottom - area.Top;
  if (width < 100 || height < 100) {
    DrawSizeMessage(ctx, width, height);
    return;
  }
  ctx.ChartCount = CheckedFromWhole<uint8_t>(static_cast<double>(req.Charts.size()), "Chart count");
  ctx.ScreenPos.assign(ctx.ChartCount, {});

  // The square is sized by the shorter side, so that a narrow area or a landscape page still
  // holds the whole wheel.
  const int side = std::min(width, height);
  int square = side;
  const bool printer = ctx.OutputKind == ckPrinter;
  if (printer) {
    ctx.Scale = 3;
    ctx.PenWidth = PrinterPenWidth(req.PrinterPrefs);
    ctx.OriginX = area.Left;
    ctx.OriginY = area.Top;
    ctx.Diameter = side;
  } else {
    const int m = ScreenMargin(area, side);
    ctx.Scale = 1;
    ctx.PenWidth = 1;
    ctx.OriginX = area.Left + m;
    ctx.OriginY = area.Top + m;
    square = side - 2 * m;
    ctx.Diameter = square - m;
  }
  if (ctx.Diameter % 2 != 0) --ctx.Diameter;
  ctx.Radius = ctx.Diameter / 2;
  if (ctx.Radius <= 0) {
    DrawSizeMessage(ctx, width, height);
    return;
  }
  FitSymbolFont(ctx, ctx.Diameter);
  SetRings(ctx);
  // The rings must leave room for the aspect circle; the square's side alone does not say so.
  if (ctx.Radius - ctx.RingWidths[ctx.CircleCount] <= 0) {
    DrawSizeMessage(ctx, width, height);
    return;
  }

  const QPoint centre(ctx.OriginX + ctx.Radius, ctx.OriginY + ctx.Radius);
  if (printer) {
    cv.setBrush(Qt::white, bsSolid);  // the paper's colour, as a fresh canvas has it
  } else {
    cv.fillRect(QRect(area.Left, area.Top, width, height), ctx.Color(ctx.Colors.Background));
    cv.setBrush(ctx.Color(ctx.Colors.Background), bsSolid);
  }
  cv.setPenWidth(ctx.PenWidth);

  // Fills: the wheel's disc in the brush's colour, then the house and sign sectors.
  cv.fillAnnularSector(centre, ctx.Radius, 0, 0, 360, cv.brush().color);
  DrawHouses(ctx, req.Charts, wlFills);
  DrawZodiacRing(ctx, req.Charts, wlFills);

  // Lines: the circles, outermost first, then cusps, sign boundaries and ticks.
  cv.setBrushStyle(bsClear);
  for (int i = 0; i <= ctx.CircleCount; ++i) {
    const int w = ctx.RingWidths[i];
    cv.ellipse(ctx.OriginX + w, ctx.OriginY + w, ctx.OriginX + ctx.Diameter - w,
               ctx.OriginY + ctx.Diameter - w);
  }
  SetAstroFont(cv, ctx.Diameter, ctx.Settings.Fonts);
  FitSymbolFont(ctx, ctx.Diameter);
  // The symbol font's own pen follows the diameter; every line of the wheel keeps the base
  // width, which on a printer follows its resolution.
  cv.setPenWidth(ctx.PenWidth);
  for (const TWheelLayer layer : {wlLines, wlTexts}) {
    DrawHouses(ctx, req.Charts, layer);
    DrawZodiacRing(ctx, req.Charts, layer);
    DrawPlanetRing(ctx, req.Charts, layer);
  }
  const TAstroChart& c0 = req.Charts[0];
  DrawAspectLines(ctx, req.Grid, req.AspectSet, c0.AspectFilter, c0);
  const TRect sq{area.Left, area.Top, area.Left + square, area.Top + square};
  DrawWheelHeader(ctx, sq, req.Charts, req.UseSetOne);
  ctx.ScreenPos.clear();
  wheelRect = sq;
}

}  // namespace kes
