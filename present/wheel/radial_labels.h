// The parts of the radial-label wheels (style 1 and three rings): each position written out
// along the ray of its point (glyph, degrees, sign glyph, minutes, stacked from the outside
// in), and the cusp labels just outside a circle.
#pragma once

#include <QString>

#include <vector>

#include "core/model/chart/astro_chart.h"
#include "present/wheel/wheel_context.h"

namespace kes {

// What a text of a radial label shows; it decides the text's colour.
enum TLabelRole : uint8_t { lrNumber, lrSign, lrObject };

struct TRadialText {
  QString Text;
  TLabelRole Role = lrNumber;
};

// A longitude as the radial labels write it, rounded to whole minutes first, so that the
// sign and the degrees follow a rounding that fills the sign: 29°59'50" Aries is 00°00'
// Taurus.
struct TPositionText {
  QString Degrees;  // "13°"
  QString Sign;     // the sign's glyph
  QString Minutes;  // "05'"
  uint8_t SignNo = 1;
};
TPositionText PositionText(double lon);

// Writes the texts outward-in along the ray of chart angle a, the first one starting at
// radius r (pixels) around ctx.Centre; returns the rectangles written. Numbers are in Label,
// sign glyphs in the colour of sign, object glyphs in the colour of obj (all in Text when
// ColPatt is off).
std::vector<QRect> DrawRadialLabel(WheelContext& ctx, int obj, int sign, double a,
                                   const std::vector<TRadialText>& texts, double r);
// The same rectangles, without drawing.
std::vector<QRect> RadialLabelCells(const WheelContext& ctx, double a,
                                    const std::vector<TRadialText>& texts, double r);

// The planets of the one-chart style-1 wheel: ticks inward from R8, anchors on R8, labels
// from R3 inward.
void DrawStyle1Planets(WheelContext& ctx, TAstroChartA& charts, TWheelLayer layer);
// The planets of chart j in the bi-wheel or the three-ring wheel: angles from the rotation
// chart's first cusp, ticks across the start circle, anchors at anchorR, labels from startR
// inward.
void DrawRadialPlanetRing(WheelContext& ctx, TAstroChartA& charts, const TAstroChart& rotation,
                          double anchorR, int j, double startR, TWheelLayer layer);

// The cusps of the one-chart style-1 wheel: lines from R3 to R8, sign glyph, degrees and
// minutes and the house number at radius R2.
void DrawStyle1Houses(WheelContext& ctx, const TAstroChart& chart, TWheelLayer layer);
// The cusp labels of the rotation chart at radius labelR + 3, without cusp lines. chart0
// decides whether degrees are written.
void DrawRadialHouses(WheelContext& ctx, const TAstroChart& chart0, const TAstroChart& rotation,
                      double labelR);

// Writes text just outside the circle of radius r at chart angle a, growing away from the
// centre. Returns its rectangle.
QRect PlaceCuspLabel(WheelContext& ctx, const QString& text, double a, double r);

}  // namespace kes
