// The house rings of the classic wheel: sector fills of the houses, cusp lines with the marks
// of the four angles, house numbers and cusp degrees.
#include <cmath>

#include "core/astro/chart/aspects.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/math/zodiac.h"
#include "core/model/base/checked.h"
#include "core/model/names/chart_code_names.h"
#include "present/wheel/wheel_rings.h"

namespace kes {

int LastHouseRing(const WheelContext& ctx) {
  const int n = ctx.ChartCount;
  return (n > 1 && ctx.Settings.FCHOnly) ? n - 2 : n - 1;
}

QString HouseNumberText(int house, uint16_t houseNumStyle) {
  if (houseNumStyle == 0) return QString::number(house);
  return QString::fromUtf8(RomanNumerals[house].data(), RomanNumerals[house].size());
}

bool IsEqualHouseSystem(uint8_t houseSystem) {
  return houseSystem >= hsEqualAsc && houseSystem <= hsNatural;
}

namespace {

bool IsAngle(int house) {
  return house == 1 || house == 4 || house == 7 || house == 10;
}

// Chart angle of cusp i of chart j, measured from chart 0's first cusp.
double CuspAngle(const TAstroChartA& charts, int j, int i) {
  const TAstroChart& c = charts[j];
  const double rot = Norm360(c.Cusps[1] - charts[0].Cusps[1]);
  return Norm360(c.Cusps[1] - (c.Cusps[i] + rot));
}

int NextCusp(int i) {
  return i == 12 ? 1 : i + 1;
}

QPoint RingCentre(const WheelContext& ctx) {
  return {ctx.OriginX + ctx.Radius, ctx.OriginY + ctx.Radius};
}

void FillHouse(WheelContext& ctx, const TAstroChartA& charts, int j, int i) {
  const TColor colour = IsAngle(i) ? ctx.Colors.House : ctx.Colors.Background;
  ctx.Canvas.fillAnnularSector(RingCentre(ctx), ctx.Radius - ctx.RingWidths[j],
                               ctx.Radius - ctx.RingWidths[j + 1], CuspAngle(charts, j, i),
                               CuspAngle(charts, j, NextCusp(i)), ctx.Color(colour));
}

void DrawCuspLine(WheelContext& ctx, const TAstroChartA& charts, int j, int i) {
  ICanvas& cv = ctx.Canvas;
  const double a = CuspAngle(charts, j, i);
  const double outer = ctx.RingRadii[0];
  constexpr double kMark = 0.03;  // length of the angles' marks, fraction of the radius
  QPoint p1 = WheelPoint(ctx, ctx.RingRadii[j], a);
  double gap = 0.02;
  cv.setPenWidth(ctx.PenWidth);
  if (IsAngle(i)) {
    cv.setPenWidth(2 * ctx.PenWidth);
    gap = 0.01;
    if (i == 1 || i == 10) {  // an arrow head pointing out of the wheel
      const QPoint tip = WheelPoint(ctx, outer + kMark, a);
      for (const double side : {-2.0, 2.0}) {
        const QPoint q = WheelPoint(ctx, outer, a + side);
        cv.line(tip.x(), tip.y(), q.x(), q.y());
      }
      p1 = tip;
    } else {  // a fork on the outer circle
      const QPoint base = WheelPoint(ctx, outer, a);
      for (const double side : {-2.0, 2.0}) {
        const QPoint q = WheelPoint(ctx, outer + kMark, a + side);
        cv.line(base.x(), base.y(), q.x(), q.y());
      }
      p1 = base;
    }
  }
  const QPoint p2 = WheelPoint(ctx, ctx.RingRadii[j + 1] - gap, a);
  cv.line(p1.x(), p1.y(), p2.x(), p2.y());
  cv.setPenWidth(ctx.PenWidth);
}

// Writes text centred on p: left by half the width rounded, up by half the height.
QRect CentredText(ICanvas& cv, QPoint p, const QString& text) {
  const TTextMeasure m = MeasureText(cv, text);
  const QPoint at(p.x() - RoundChecked<int>(m.W / 2.0), p.y() - m.H2);
  cv.textOut(at.x(), at.y(), text);
  return QRect(at, QSize(m.W, m.H));
}

void DrawHouseTexts(WheelContext& ctx, TAstroChartA& charts, int j, int i) {
  ICanvas& cv = ctx.Canvas;
  TAstroChart& c = charts[j];
  const double a = CuspAngle(charts, j, i);
  const double half = ArcDistance(c.Cusps[i], c.Cusps[NextCusp(i)]) / 2;

  cv.setBrushStyle(bsClear);
  cv.setTextColor(ctx.Color(ctx.Colors.Label));
  cv.setFontBold(i == 1);
  const QRect r = CentredText(cv, WheelPoint(ctx, ctx.RingMiddles[j], a - half),
                              HouseNumberText(i, ctx.Settings.HouseNumStyle));
  cv.setFontBold(false);
  c.LabelRect[CuspObject(i)] = ToTRect(r);

  if (!IsEqualHouseSystem(c.HouseSystem) && ctx.Settings.CuspInWheel) {
    // An opaque box: it hides the cusp line where the degree stands on it.
    const bool colour = ctx.Settings.ColPatt;
    cv.setBrush(ctx.Color(colour ? ctx.Colors.Circle : ctx.Colors.Text), bsSolid);
    cv.setTextColor(colour ? QColor(Qt::white) : ctx.Color(ctx.Colors.Background));
    const int degrees = CheckedFromWhole<int>(std::ceil(DegInSign(c.Cusps[i])), "Cusp degree");
    CentredText(cv, WheelPoint(ctx, ctx.RingMiddles[j], a), QString::number(degrees));
    cv.setBrushStyle(bsClear);
  }
}

}  // namespace

void DrawHouses(WheelContext& ctx, TAstroChartA& charts, TWheelLayer layer) {
  const bool colour = ctx.Settings.ColPatt;
  if (layer == wlFills && !colour) return;
  ctx.Canvas.setPenColor(ctx.ColPattOr(ctx.Colors.Circle, ctx.Colors.Text));
  const int drawn = ctx.Settings.FCHOnly ? 1 : ctx.ChartCount;
  for (int i = 1; i <= 12; ++i) {
    for (int j = 0; j < drawn; ++j) {
      switch (layer) {
        case wlFills:
          FillHouse(ctx, charts, j, i);
          break;
        case wlLines:
          DrawCuspLine(ctx, charts, j, i);
          break;
        case wlTexts:
          DrawHouseTexts(ctx, charts, j, i);
          break;
      }
    }
  }
}

}  // namespace kes
