// The radial-label layouts: the style-1 wheel of one chart, the style-1 bi-wheel and the
// three-ring wheel.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/model/base/checked.h"
#include "present/wheel/aspect_lines.h"
#include "present/wheel/radial_labels.h"
#include "present/wheel/wheel_header.h"
#include "present/wheel/wheel_layouts.h"

namespace kes {
namespace {

// The square of a radial layout: side D and half side R, R even.
struct TRadialSquare {
  int D = 0;
  int R = 0;
  TRect Area;
};

TRadialSquare SquareOf(const TRect& area, bool cutArea) {
  TRadialSquare s;
  s.D = std::min(area.Right - area.Left, area.Bottom - area.Top);
  s.R = s.D / 2;
  if (s.R % 2 != 0) {
    s.R -= 1;
    s.D = 2 * s.R;
  }
  s.Area = area;
  if (cutArea) {
    s.Area.Right = area.Left + s.D;
    s.Area.Bottom = area.Top + s.D;
  }
  return s;
}

// The font size of the two- and three-chart layouts by the side of their square.
int RadialFontSize(int d) {
  if (d >= 701) return 10;
  if (d >= 601) return 9;
  if (d >= 501) return 8;
  if (d >= 401) return 7;
  return 8;
}

int Diagonal(const ICanvas& cv, const QString& widthText, const QString& heightText) {
  const double w = MeasureText(cv, widthText).W;
  const double h = MeasureText(cv, heightText).H;
  return RoundChecked<int>(std::sqrt(w * w + h * h));
}

// Pen, font and background of a radial layout; the circles' radii are computed after the
// font is set, since they follow its size.
void StartRadial(WheelContext& ctx, const TWheelRequest& req, const TRadialSquare& sq,
                 bool sizedFont, int charts) {
  ICanvas& cv = ctx.Canvas;
  ctx.ChartCount = static_cast<uint8_t>(charts);
  ctx.ScreenPos.assign(charts, {});
  ctx.Centre = QPoint(sq.Area.Left + sq.R, sq.Area.Top + sq.R);
  if (ctx.OutputKind == ckPrinter) {
    ctx.PenWidth = PrinterPenWidth(req.PrinterPrefs);
    if (sizedFont) cv.setFontSize(9);
  } else {
    ctx.PenWidth = 1;
    if (sizedFont) cv.setFontSize(RadialFontSize(sq.D));
  }
  cv.setPenWidth(ctx.PenWidth);
}

// Fills the background of the whole area (screen), also beyond a square cut from it, and
// draws the circles with the canvas's brush, outermost first; then the brush is clear.
void DrawCircles(WheelContext& ctx, const TRect& area, const std::vector<int>& radii) {
  ICanvas& cv = ctx.Canvas;
  if (ctx.OutputKind == ckPrinter) {
    cv.setBrush(Qt::white, bsSolid);
  } else {
    const TRect& a = area;
    cv.fillRect(QRect(a.Left, a.Top, a.Right - a.Left, a.Bottom - a.Top),
                ctx.Color(ctx.Colors.Background));
    cv.setBrush(ctx.Color(ctx.Colors.Background), bsSolid);
  }
  const QPoint c = ctx.Centre;
  for (const int r : radii) cv.ellipse(c.x() - r, c.y() - r, c.x() + r, c.y() + r);
  cv.setBrushStyle(bsClear);
}

// The rotation chart of the multi-chart layouts: the first natal chart, else chart 0.
const TAstroChart& FirstNatal(const TAstroChartA& charts, size_t count) {
  for (size_t j = 0; j < count; ++j) {
    if (charts[j].ChartKind == ckNatal) return charts[j];
  }
  return charts[0];
}

TRect HeaderSquare(const TRadialSquare& sq) {
  return {sq.Area.Left, sq.Area.Top, sq.Area.Left + 2 * sq.R, sq.Area.Top + 2 * sq.R};
}

TRect RadialWheelRect(WheelContext& ctx, const TRadialSquare& sq) {
  return {sq.Area.Left, sq.Area.Top, sq.Area.Left + sq.D,
          sq.Area.Top + sq.D + ctx.Canvas.textHeight("I")};
}

void RadialLines(WheelContext& ctx, const std::vector<double>& angles, double r1, double r2) {
  ICanvas& cv = ctx.Canvas;
  cv.setPen(ctx.Color(ctx.Colors.Circle), ctx.PenWidth);
  for (const double a : angles) {
    const QPoint p1 = RadialPoint(ctx.Centre, r1, a);
    const QPoint p2 = RadialPoint(ctx.Centre, r2, a);
    cv.line(p1.x(), p1.y(), p2.x(), p2.y());
  }
}

// Radii r0 .. r(rings) of the two- and three-chart layouts: a ring for the cusp labels, then
// one ring of three label rows per chart.
std::vector<int> RingRadii(const ICanvas& cv, int R, int rings) {
  const int sp = MeasureText(cv, " ").W;
  const int d = Diagonal(cv, QString::fromUtf8("80\u00B0"), "W");
  std::vector<int> r{R - sp, R - sp - d};
  for (int i = 0; i < rings; ++i) r.push_back(r.back() - 3 * d);
  return r;
}

}  // namespace

void DrawStyle1Wheel(WheelContext& ctx, const TWheelRequest& req, TRect& wheelRect) {
  ICanvas& cv = ctx.Canvas;
  TAstroChartA& charts = req.Charts;
  const TRadialSquare sq = SquareOf(req.Area, false);
  StartRadial(ctx, req, sq, false, 1);
  auto& R = ctx.RadiusList;
  const int sp = MeasureText(cv, " ").W;
  const int d1 = Diagonal(cv, "W_", "W_");
  R[1] = sq.R - sp;
  R[3] = R[1] - d1;
  R[8] = R[3] - RoundChecked<int>(3.5 * d1);
  R[2] = RoundChecked<int>(1.02 * R[3]) - 2 * ctx.PenWidth;
  if (R[8] <= 0) {
    DrawSizeMessage(ctx, req.Area.Right - req.Area.Left, req.Area.Bottom - req.Area.Top);
    return;
  }
  DrawCircles(ctx, req.Area, {R[1], R[3], R[8]});
  for (const TWheelLayer layer : {wlLines, wlTexts}) {
    DrawStyle1Houses(ctx, charts[0], layer);
    DrawStyle1Planets(ctx, charts, layer);
  }
  DrawAspectLines(ctx, req.Grid, req.AspectSet, charts[0].AspectFilter, charts[0]);
  DrawWheelHeader(ctx, HeaderSquare(sq), charts, req.UseSetOne);
  ctx.ScreenPos.clear();
  wheelRect = RadialWheelRect(ctx, sq);
}

void DrawStyle1BiWheel(WheelContext& ctx, const TWheelRequest& req, TRect& wheelRect) {
  TAstroChartA& charts = req.Charts;
  const TRadialSquare sq = SquareOf(req.Area, true);
  StartRadial(ctx, req, sq, true, 2);
  const std::vector<int> r = RingRadii(ctx.Canvas, sq.R, 2);
  if (r.back() <= 0) {
    DrawSizeMessage(ctx, req.Area.Right - req.Area.Left, req.Area.Bottom - req.Area.Top);
    return;
  }
  const TAstroChart& rotation = FirstNatal(charts, 2);
  DrawCircles(ctx, req.Area, r);
  // An equal division from the rotation chart's first cusp, not the true cusps.
  std::vector<double> equal;
  for (int a = 0; a < 360; a += 30) equal.push_back(a);
  RadialLines(ctx, equal, r[1], r[3]);
  for (const TWheelLayer layer : {wlLines, wlTexts}) {
    if (layer == wlTexts) DrawRadialHouses(ctx, charts[0], rotation, r[1]);
    DrawRadialPlanetRing(ctx, charts, rotation, r[3], 0, r[1], layer);
    DrawRadialPlanetRing(ctx, charts, rotation, r[3], 1, r[2], layer);
  }
  DrawAspectLines(ctx, req.Grid, req.AspectSet, charts[0].AspectFilter, charts[0]);
  DrawWheelHeader(ctx, HeaderSquare(sq), charts, false);
  ctx.ScreenPos.clear();
  wheelRect = RadialWheelRect(ctx, sq);
}

void DrawMultiWheel(WheelContext& ctx, const TWheelRequest& req, TRect& wheelRect) {
  TAstroChartA& charts = req.Charts;
  constexpr size_t kRings = 3;  // a fourth chart is not drawn
  const TRadialSquare sq = SquareOf(req.Area, true);
  StartRadial(ctx, req, sq, true, kRings);
  const std::vector<int> r = RingRadii(ctx.Canvas, sq.R, kRings);
  if (r.back() <= 0) {
    DrawSizeMessage(ctx, req.Area.Right - req.Area.Left, req.Area.Bottom - req.Area.Top);
    return;
  }
  const TAstroChart& rotation = FirstNatal(charts, charts.size());
  DrawCircles(ctx, req.Area, r);
  // The lines of the cusps the wheel labels: the rotation chart's, in its own frame. (Another
  // natal chart's cusps, measured from its own first cusp, would stand beside the labels.)
  std::vector<double> cuspAngles;
  for (int i = 1; i <= 12; ++i) {
    cuspAngles.push_back(ChartAngle(rotation.Cusps[1], rotation.Cusps[i]));
  }
  RadialLines(ctx, cuspAngles, r[1], r[4]);
  for (const TWheelLayer layer : {wlLines, wlTexts}) {
    if (layer == wlTexts) DrawRadialHouses(ctx, charts[0], rotation, r[1]);
    for (size_t j = 0; j < kRings; ++j) {
      DrawRadialPlanetRing(ctx, charts, rotation, r[4], static_cast<int>(j), r[j + 1], layer);
    }
  }
  DrawMultiHeader(ctx, HeaderSquare(sq), charts);
  ctx.ScreenPos.clear();
  wheelRect = RadialWheelRect(ctx, sq);
}

}  // namespace kes
