#include "present/wheel/radial_labels.h"

#include <cmath>

#include "core/astro/chart/aspects.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/math/zodiac.h"
#include "core/model/base/checked.h"
#include "core/model/names/object_tables.h"
#include "core/model/names/sign_tables.h"
#include "present/wheel/glyph_spread.h"
#include "present/wheel/wheel_rings.h"

namespace kes {

TPositionText PositionText(double lon) {
  constexpr long long kMinutesPerTurn = 360 * 60;
  long long minutes = RoundChecked<long long>(Norm360(lon) * 60, "Position") % kMinutesPerTurn;
  const int sign = static_cast<int>(minutes / (30 * 60)) + 1;
  minutes %= 30 * 60;
  TPositionText t;
  t.Degrees = QString::number(minutes / 60).rightJustified(2, '0') + QString::fromUtf8("\u00B0");
  t.Minutes = QString::number(minutes % 60).rightJustified(2, '0') + '\'';
  t.SignNo = static_cast<uint8_t>(sign);
  t.Sign = GlyphText(SignGlyphs[sign]);
  return t;
}

namespace {

int HalfSpace(const ICanvas& cv) {
  return MeasureText(cv, " ").W2;
}

QColor RoleColour(const WheelContext& ctx, TLabelRole role, int obj, int sign) {
  const TColorSet& c = ctx.Colors;
  switch (role) {
    case lrNumber:
      return ctx.ColPattOr(c.Label, c.Text);
    case lrSign:
      return ctx.ColPattOr(c.SignColor[CheckedIndex(sign - 1, kSignCount, "Sign")], c.Text);
    case lrObject:
      return ctx.ColPattOr(c.ObjColor[CheckedIndex(obj, kObjectCount, "Object")], c.Text);
  }
  return ctx.Color(c.Text);
}

// How far apart along a ray (|cos|, |sin| of its angle) the centres of two texts must stand
// so that their letters do not meet: side by side by their widths, or one above the other by
// the height of their letters, which is about two thirds of the text cell. Half diagonals,
// the usual step, fall short on rays near the horizontal, where a wide text follows a narrow
// one.
double ClearStep(const TTextMeasure& a, const TTextMeasure& b, double c, double s) {
  constexpr double kInkHeight = 0.65;
  const double across = c > 1e-9 ? (a.W + b.W) / 2.0 / c : 1e9;
  const double above = s > 1e-9 ? kInkHeight * (a.H + b.H) / 2.0 / s : 1e9;
  return std::ceil(std::min(across, above)) + 1;
}

}  // namespace

std::vector<QRect> RadialLabelCells(const WheelContext& ctx, double a,
                                    const std::vector<TRadialText>& texts, double r) {
  const ICanvas& cv = ctx.Canvas;
  const int hs = HalfSpace(cv);
  const double c = std::fabs(CosD(a));
  const double s = std::fabs(SinD(a));
  std::vector<QRect> cells;
  TTextMeasure last;
  for (size_t k = 0; k < texts.size(); ++k) {
    const TTextMeasure m = MeasureText(cv, texts[k].Text);
    int q = RoundChecked<int>(std::sqrt(double(m.W) * m.W + double(m.H) * m.H) / 2);
    if (k > 0) q += hs;
    double step = q + hs;
    if (k > 0) step = std::max(step, ClearStep(last, m, c, s));
    r -= step;
    last = m;
    const QPoint p = RadialPoint(ctx.Centre, r, a);
    cells.emplace_back(p.x() - RoundChecked<int>(m.W / 2.0), p.y() - RoundChecked<int>(m.H / 2.0),
                       m.W, m.H);
  }
  return cells;
}

std::vector<QRect> DrawRadialLabel(WheelContext& ctx, int obj, int sign, double a,
                                   const std::vector<TRadialText>& texts, double r) {
  const std::vector<QRect> cells = RadialLabelCells(ctx, a, texts, r);
  for (size_t k = 0; k < texts.size(); ++k) {
    ctx.Canvas.setTextColor(RoleColour(ctx, texts[k].Role, obj, sign));
    ctx.Canvas.textOut(cells[k].left(), cells[k].top(), texts[k].Text);
  }
  return cells;
}

QRect PlaceCuspLabel(WheelContext& ctx, const QString& text, double a, double r) {
  ICanvas& cv = ctx.Canvas;
  const TTextMeasure m = MeasureText(cv, text);
  const double c = CosD(a);
  const double s = SinD(a);
  const int x = ctx.Centre.x() - RoundChecked<int>(r * c) - RoundChecked<int>(m.W * (1 + c) / 2);
  const int y = ctx.Centre.y() - RoundChecked<int>(r * s) - RoundChecked<int>(m.H * (1 + s) / 2);
  if (!ctx.Settings.ColPatt) cv.setTextColor(ctx.Color(ctx.Colors.Text));
  cv.textOut(x, y, text);
  return QRect(x, y, m.W, m.H);
}

namespace {

// The ring of one chart in a radial layout: where its angles start, where its ticks and
// anchors go and where its labels start.
struct TRadialRing {
  int Chart = 0;
  double FirstCusp = 0;  // chart angle 0
  double TickOuter = 0;  // pixels
  double TickInner = 0;
  double AnchorR = 0;
  double StartR = 0;
};

bool ShowsRadialRetrograde(int obj) {
  return obj >= obSun && obj <= obVesta;
}

std::vector<TRadialText> PlanetTexts(const TAstroChart& c, int i, TPositionText& pos) {
  pos = PositionText(c.ObjLon[i]);
  QString glyph = GlyphText(ObjectGlyphs[i]);
  if (c.ObjSpeed[i] < 0 && ShowsRadialRetrograde(i)) glyph += 'r';
  return {{glyph, lrObject}, {pos.Degrees, lrNumber}, {pos.Sign, lrSign}, {pos.Minutes, lrNumber}};
}

// Whole degrees by which a point within 3 degrees of a cusp of its house moves into it.
int CuspNudge(const TAstroChart& c, int i) {
  const int h = c.ObjHouse[i];
  CheckedIndex(h - 1, 12, "ObjHouse");
  int nudge = 0;
  if (ArcDistance(c.Cusps[h], c.ObjLon[i]) < 3) nudge -= 1;
  if (ArcDistance(c.Cusps[NextSign(h)], c.ObjLon[i]) < 3) nudge += 1;
  return nudge;
}

void DrawRingPlanets(WheelContext& ctx, TAstroChart& c, const TRadialRing& ring,
                     TWheelLayer layer) {
  ICanvas& cv = ctx.Canvas;
  if (layer == wlLines) {
    HideCentreObject(c);
    for (int i = 1; i < kObjectCount; ++i) {
      if (!IsObjShown(c, i)) continue;
      const double a = ChartAngle(ring.FirstCusp, c.ObjLon[i]);
      const QPoint p1 = RadialPoint(ctx.Centre, ring.TickOuter, a);
      const QPoint p2 = RadialPoint(ctx.Centre, ring.TickInner, a);
      cv.line(p1.x(), p1.y(), p2.x(), p2.y());
      ctx.SetAnchor(ring.Chart, i, RadialPoint(ctx.Centre, ring.AnchorR, a));
    }
    return;
  }
  if (layer != wlTexts) return;

  TGlyphList list;
  for (int i = 1; i < kObjectCount; ++i) {
    if (!IsObjShown(c, i)) continue;
    const double a = ChartAngle(ring.FirstCusp, c.ObjLon[i]);
    list.push_back({static_cast<uint16_t>(i), RoundChecked<int32_t>(a, "Planet angle")});
  }
  SortGlyphList(list);

  // The cusp rule, then the push. The nudged angle is not turned back into 0..360: a point
  // just past the Ascendant stands at -1, not at 359, where, first in the order, it would
  // push every later label a whole turn on. The Ascendant keeps its place in the order.
  std::vector<int> own;
  int last = 0;
  for (size_t k = 0; k < list.size(); ++k) {
    TGlyphEntry& e = list[k];
    int u = e.Angle + CuspNudge(c, e.Obj);
    own.push_back(u);
    if (e.Obj == obAsc || (u < last && k > 0)) u = last;
    e.Angle = u;
    last = u + ctx.Settings.AngleShift;
  }

  std::vector<std::vector<TRadialText>> texts;
  std::vector<TPositionText> positions(list.size());
  for (size_t k = 0; k < list.size(); ++k)
    texts.push_back(PlanetTexts(c, list[k].Obj, positions[k]));
  if (ctx.Settings.AngleShift > 0) {
    SeparateLabels(list, own, ctx.Settings.AngleShift, [&](size_t k, int angle) {
      return RadialLabelCells(ctx, angle, texts[k], ring.StartR);
    });
  }
  cv.setBrushStyle(bsClear);
  for (size_t k = 0; k < list.size(); ++k) {
    DrawRadialLabel(ctx, list[k].Obj, positions[k].SignNo, list[k].Angle, texts[k], ring.StartR);
  }
}

}  // namespace

void DrawStyle1Planets(WheelContext& ctx, TAstroChartA& charts, TWheelLayer layer) {
  const auto& R = ctx.RadiusList;
  TRadialRing ring;
  ring.Chart = 0;
  ring.FirstCusp = charts[0].Cusps[1];
  ring.TickOuter = R[8];
  ring.TickInner = RoundChecked<int>(0.96 * R[8]);
  ring.AnchorR = R[8];
  ring.StartR = R[3];
  DrawRingPlanets(ctx, charts[0], ring, layer);
}

void DrawRadialPlanetRing(WheelContext& ctx, TAstroChartA& charts, const TAstroChart& rotation,
                          double anchorR, int j, double startR, TWheelLayer layer) {
  TRadialRing ring;
  ring.Chart = j;
  ring.FirstCusp = rotation.Cusps[1];
  ring.TickOuter = RoundChecked<int>(1.01 * startR);
  ring.TickInner = RoundChecked<int>(0.98 * startR);
  ring.AnchorR = anchorR;
  ring.StartR = startR;
  DrawRingPlanets(ctx, charts.at(j), ring, layer);
}

namespace {

// The cusp labels of a radial layout: sign glyph, degrees and minutes either side, and the
// house number in the middle of the house.
struct TCuspLabels {
  double Radius = 0;
  double Offset = 4;  // degrees between the cusp and its degrees and minutes
  bool WithDegrees = true;
  bool WithNumber = true;
  TColor NumberColour = 0;
};

void DrawCuspLabels(WheelContext& ctx, const TAstroChart& c, const TCuspLabels& how) {
  ICanvas& cv = ctx.Canvas;
  cv.setBrushStyle(bsClear);
  for (int i = 1; i <= 12; ++i) {
    const TPositionText pos = PositionText(c.Cusps[i]);
    const double a = ChartAngle(c.Cusps[1], c.Cusps[i]);
    const double e = i >= 7 ? 1 : -1;
    cv.setTextColor(ctx.Color(ctx.Colors.SignColor[pos.SignNo - 1]));
    PlaceCuspLabel(ctx, pos.Sign, a, how.Radius);
    cv.setTextColor(ctx.Color(ctx.Colors.Label));
    if (how.WithDegrees) {
      PlaceCuspLabel(ctx, pos.Degrees, a - how.Offset * e, how.Radius);
      PlaceCuspLabel(ctx, pos.Minutes, a + how.Offset * e, how.Radius);
    }
    if (how.WithNumber) {
      const double half = ArcDistance(c.Cusps[i], c.Cusps[i == 12 ? 1 : i + 1]) / 2;
      cv.setTextColor(ctx.Color(how.NumberColour));
      cv.setFontBold(true);
      PlaceCuspLabel(ctx, HouseNumberText(i, ctx.Settings.HouseNumStyle), a - half, how.Radius);
      cv.setFontBold(false);
    }
  }
}

}  // namespace

void DrawStyle1Houses(WheelContext& ctx, const TAstroChart& chart, TWheelLayer layer) {
  ICanvas& cv = ctx.Canvas;
  const auto& R = ctx.RadiusList;
  if (layer == wlLines) {
    for (int i = 1; i <= 12; ++i) {
      const double a = ChartAngle(chart.Cusps[1], chart.Cusps[i]);
      const bool angle = i == 1 || i == 4 || i == 7 || i == 10;
      cv.setPenWidth(angle ? 2 * ctx.PenWidth : ctx.PenWidth);
      const QPoint p1 = RadialPoint(ctx.Centre, R[3], a);
      const QPoint p2 = RadialPoint(ctx.Centre, R[8], a);
      cv.line(p1.x(), p1.y(), p2.x(), p2.y());
    }
    cv.setPenWidth(ctx.PenWidth);
    return;
  }
  if (layer != wlTexts) return;
  const bool degrees = !IsEqualHouseSystem(chart.HouseSystem);
  TCuspLabels how;
  how.Radius = R[2];
  how.WithDegrees = degrees;
  how.WithNumber = degrees && ctx.Settings.CuspInWheel;
  how.NumberColour = ctx.Colors.Circle;
  DrawCuspLabels(ctx, chart, how);
}

void DrawRadialHouses(WheelContext& ctx, const TAstroChart& chart0, const TAstroChart& rotation,
                      double labelR) {
  TCuspLabels how;
  how.Radius = labelR + 3;
  how.Offset = 3.5;
  how.WithDegrees = !IsEqualHouseSystem(chart0.HouseSystem);
  how.WithNumber = !IsEqualHouseSystem(rotation.HouseSystem) && ctx.Settings.CuspInWheel;
  how.NumberColour = ctx.Colors.Text;
  DrawCuspLabels(ctx, rotation, how);
}

}  // namespace kes
