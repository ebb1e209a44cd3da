// The planet rings of the classic wheel: a tick at each object's exact place on the innermost
// circle (the anchor of its aspect lines), and its label, the glyph with the degree number,
// spread along the ring so that no two labels meet.
#include <cmath>
#include <string>

#include "core/astro/math/angle_math.h"
#include "core/astro/math/zodiac.h"
#include "core/model/base/checked.h"
#include "core/model/names/object_tables.h"
#include "core/model/text/number_text.h"
#include "present/wheel/glyph_spread.h"
#include "present/wheel/wheel_rings.h"

namespace kes {

void HideCentreObject(TAstroChart& chart) {
  if (chart.Centre < chart.ObjShown.size()) chart.ObjShown[chart.Centre] = 0;
}

namespace {

// The label of one object: its glyph (with the retrograde mark) and its degree number, which
// is written in a font smaller by the drawing's scale.
struct TPlanetLabel {
  QString Glyph;
  QString Degrees;  // empty without PlanInWheel
  TTextMeasure GlyphSize;
  TTextMeasure DegreeSize;
  QSize Size() const { return {GlyphSize.W + DegreeSize.W, std::max(GlyphSize.H, DegreeSize.H)}; }
};

bool ShowsRetrograde(int obj) {
  return obj != obSun && obj != obNorthNode && obj != obSouthNode;
}

QString DegreeText(double lon, bool ceilPlanPos) {
  const double v = DegInSign(lon);
  if (ceilPlanPos) return QString::number(CheckedFromWhole<int>(std::ceil(v), "Planet degree"));
  return QString::fromStdString(FormatDot("%.1f", v));
}

TPlanetLabel MakeLabel(WheelContext& ctx, const TAstroChart& chart, int obj) {
  ICanvas& cv = ctx.Canvas;
  TPlanetLabel l;
  l.Glyph = GlyphText(ObjectGlyphs[obj]);
  if (chart.ObjSpeed[obj] < 0 && ShowsRetrograde(obj)) l.Glyph += 'r';
  l.GlyphSize = MeasureText(cv, l.Glyph);
  if (ctx.Settings.PlanInWheel) {
    l.Degrees = DegreeText(chart.ObjLon[obj], ctx.Settings.CeilPlanPos);
    const int points = cv.font().points;
    cv.setFontSize(points - ctx.Scale);
    l.DegreeSize = MeasureText(cv, l.Degrees);
    cv.setFontSize(points);
  }
  return l;
}

// The label's cell: the whole label (glyph and degrees) centred on the ring at angle a, so
// that it stays inside its ring at every angle.
QRect LabelCell(const WheelContext& ctx, int ring, double a, QSize size, int glyphHeight) {
  const QPoint p = WheelPoint(ctx, ctx.RingMiddles[ring], a);
  return QRect(p.x() - size.width() / 2, p.y() - glyphHeight / 2, size.width(), size.height());
}

void DrawTicks(WheelContext& ctx, const TAstroChartA& charts, int j, int anchorCircle) {
  ICanvas& cv = ctx.Canvas;
  const TAstroChart& c = charts[j];
  const double f = ctx.RingRadii[anchorCircle];
  for (int i = 0; i < kObjectCount; ++i) {
    if (!IsObjShown(c, i)) continue;
    const double a = ChartAngle(charts[0].Cusps[1], c.ObjLon[i]);
    const QPoint p1 = WheelPoint(ctx, f - 0.015, a);
    const QPoint p2 = WheelPoint(ctx, f + 0.015, a);
    cv.line(p1.x(), p1.y(), p2.x(), p2.y());
    ctx.SetAnchor(j, i, WheelPoint(ctx, f, a));
  }
}

void DrawLabels(WheelContext& ctx, TAstroChartA& charts, int j, int ring) {
  ICanvas& cv = ctx.Canvas;
  TAstroChart& c = charts[j];
  TGlyphList list;
  for (int i = 0; i < kObjectCount; ++i) {
    if (!IsObjShown(c, i)) continue;
    const double a = ChartAngle(charts[0].Cusps[1], c.ObjLon[i]);
    list.push_back({static_cast<uint16_t>(i), RoundChecked<int32_t>(a, "Planet angle")});
  }
  SortGlyphList(list);

  std::vector<TPlanetLabel> labels;
  for (const TGlyphEntry& e : list) labels.push_back(MakeLabel(ctx, c, e.Obj));
  SpreadGlyphs(list, ctx.Settings.AngleShift, [&](size_t k, int angle) {
    return std::vector<QRect>{LabelCell(ctx, ring, angle, labels[k].Size(), labels[k].GlyphSize.H)};
  });

  cv.setBrushStyle(bsClear);
  for (size_t k = 0; k < list.size(); ++k) {
    const int i = list[k].Obj;
    const TPlanetLabel& l = labels[k];
    const QRect cell = LabelCell(ctx, ring, list[k].Angle, l.Size(), l.GlyphSize.H);
    cv.setTextColor(ctx.ColPattOr(ctx.Colors.ObjColor[i], ctx.Colors.Text));
    cv.textOut(cell.left(), cell.top(), l.Glyph);
    if (!l.Degrees.isEmpty()) {
      const int points = cv.font().points;
      cv.setFontSize(points - ctx.Scale);
      cv.textOut(cell.left() + l.GlyphSize.W, cell.top(), l.Degrees);
      cv.setFontSize(points);
    }
    c.LabelRect[i] = ToTRect(cell);
  }
}

}  // namespace

void DrawPlanetRing(WheelContext& ctx, TAstroChartA& charts, TWheelLayer layer) {
  if (charts[0].ObjOn.empty() || layer == wlFills) return;
  const int n = ctx.ChartCount;
  const int k = LastHouseRing(ctx);
  const int anchorCircle = k + n + 2;
  ctx.Canvas.setPenColor(ctx.ColPattOr(ctx.Colors.Circle, ctx.Colors.Text));
  ctx.Canvas.setPenWidth(ctx.PenWidth);
  for (int j = 0; j < n; ++j) {
    if (layer == wlLines) {
      HideCentreObject(charts[j]);
      DrawTicks(ctx, charts, j, anchorCircle);
    } else {
      DrawLabels(ctx, charts, j, k + 2 + j);
    }
  }
}

}  // namespace kes
