// The zodiac ring of the classic wheel: the element colour of each sign, the sign boundaries
// and the sign glyphs.
#include "core/astro/math/angle_math.h"
#include "core/model/names/sign_tables.h"
#include "present/wheel/wheel_rings.h"

namespace kes {

void DrawZodiacRing(WheelContext& ctx, const TAstroChartA& charts, TWheelLayer layer) {
  ICanvas& cv = ctx.Canvas;
  const int ring = LastHouseRing(ctx) + 1;
  if (layer == wlFills && !ctx.Settings.ColPatt) return;
  cv.setPenColor(ctx.ColPattOr(ctx.Colors.Circle, ctx.Colors.Text));
  cv.setPenWidth(ctx.PenWidth);
  const QPoint centre(ctx.OriginX + ctx.Radius, ctx.OriginY + ctx.Radius);

  double a = charts[0].Cusps[1];  // the chart angle of 0 Aries
  for (int s = 1; s <= kSignCount; ++s) {
    switch (layer) {
      case wlFills: {
        // Fire, earth, air and water signs repeat in that order.
        const TColor fill = ctx.Colors.ElemColor[(s - 1) % 4];
        cv.fillAnnularSector(centre, ctx.Radius - ctx.RingWidths[ring],
                             ctx.Radius - ctx.RingWidths[ring + 1], a, a - 30, ctx.Color(fill));
        break;
      }
      case wlLines: {
        const QPoint p1 = WheelPoint(ctx, ctx.RingRadii[ring], a);
        const QPoint p2 = WheelPoint(ctx, ctx.RingRadii[ring + 1] - 0.015, a);
        cv.line(p1.x(), p1.y(), p2.x(), p2.y());
        break;
      }
      case wlTexts: {
        const QString glyph = GlyphText(SignGlyphs[s]);
        const TTextMeasure m = MeasureText(cv, glyph);
        const QPoint p = WheelPoint(ctx, ctx.RingMiddles[ring], a - 15);
        cv.setTextColor(ctx.ColPattOr(ctx.Colors.SignColor[s - 1], ctx.Colors.Text));
        cv.setBrushStyle(bsClear);
        cv.textOut(p.x() - m.W2, p.y() - m.H2, glyph);
        break;
      }
    }
    a = Norm360(a - 30);
  }
}

}  // namespace kes
