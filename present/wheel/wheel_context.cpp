#include "present/wheel/wheel_context.h"

#include <stdexcept>
#include <string>

#include "core/astro/math/angle_math.h"
#include "core/model/base/checked.h"
#include "core/model/base/errors.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/credit_line.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/text/language.h"
#include "core/model/text/symbol_glyph.h"
#include "platform/canvas/pixel_round.h"
#include "platform/canvas/tcolor.h"

namespace kes {

TWheelSettings WheelSettingsFromGlobals() {
  TWheelSettings s;
  const TPreferences& p = Preferences;
  s.ColPatt = p.ColPatt != 0;
  s.AngleShift = p.AngleShift;
  s.HouseNumStyle = p.HouseNumStyle;
  s.CuspInWheel = p.CuspInWheel;
  // Anonymous mode hides the positions only while it is on: the user's choice is kept.
  s.PlanInWheel = p.PlanInWheel && !HideChartLegend;
  s.CeilPlanPos = p.CeilPlanPos;
  s.AspInWheel = p.AspInWheel;
  s.FCHOnly = FCHOnly;
  s.HideChartLegend = HideChartLegend;
  s.Fonts = p.Fonts;
  s.OrbsName = p.OrbsName;
  s.AspOn = AspOn;
  s.EphemerisMode = EphemerisModeInUse;
  s.Language = Lng;
  s.CreditLine = CreditLine;
  return s;
}

WheelContext::WheelContext(ICanvas& canvas, const TColorSet& colors, const TWheelSettings& settings)
    : Canvas(canvas), Colors(colors), Settings(settings), OutputKind(canvas.kind()) {}

QColor WheelContext::Color(TColor c) const {
  return ColorFromTColor(c);
}

QColor WheelContext::ColPattOr(TColor coloured, TColor plain) const {
  return ColorFromTColor(Settings.ColPatt ? coloured : plain);
}

const TScreenAnchor& WheelContext::Anchor(int ring, int obj) const {
  if (ring < 0 || static_cast<size_t>(ring) >= ScreenPos.size()) {
    throw RangeError("Wheel: ring " + std::to_string(ring) +
                     " has no aspect anchors; the wheel has " + std::to_string(ScreenPos.size()) +
                     " chart ring(s)");
  }
  return ScreenPos[ring][CheckedIndex(obj, kObjectCount, "Wheel anchor")];
}

void WheelContext::SetAnchor(int ring, int obj, QPoint p) {
  Anchor(ring, obj);  // checks both indexes
  ScreenPos[ring][obj] = {p, true};
}

double ChartAngle(double firstCusp, double lon) {
  return Norm360(firstCusp - lon);
}

QPoint WheelPoint(const WheelContext& ctx, double f, double a) {
  const double r = ctx.Radius;
  return PixelPoint((ctx.OriginX + r) - CosD(a) * r * f, (ctx.OriginY + r) - SinD(a) * r * f);
}

QPoint RadialPoint(QPoint centre, double r, double a) {
  return PixelPoint(centre.x() - r * CosD(a), centre.y() - r * SinD(a));
}

TTextMeasure MeasureText(const ICanvas& canvas, const QString& text) {
  const QSize e = canvas.textExtent(text);
  if (e.width() < 0 || e.width() > 65535 || e.height() < 0 || e.height() > 65535) {
    throw RangeError("MeasureText: the text \"" + text.toStdString() + "\" measures " +
                     std::to_string(e.width()) + "x" + std::to_string(e.height()) + " pixels");
  }
  TTextMeasure m;
  m.W = static_cast<uint16_t>(e.width());
  m.W2 = static_cast<uint16_t>(e.width() / 2);
  m.H = static_cast<uint16_t>(e.height());
  m.H2 = static_cast<uint16_t>(e.height() / 2);
  return m;
}

void FitSymbolFont(WheelContext& ctx, int diameter) {
  if (ctx.OutputKind == ckPrinter || diameter <= kSymbolFontDiameter) return;
  const int points = ctx.Settings.Fonts.AstroFontSizeBMP;
  ctx.Canvas.setFontSize(RoundChecked<int>(double(points) * diameter / kSymbolFontDiameter));
}

QString GlyphText(uint8_t code) {
  return QString::fromStdString(SymbolGlyphText(code));
}

TRect ToTRect(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

namespace {
bool WheelDrawingRuns = false;
}  // namespace

TWheelDrawing::TWheelDrawing() {
  if (WheelDrawingRuns) {
    throw std::logic_error("DrawWheel: another wheel drawing is running");
  }
  WheelDrawingRuns = true;
}

TWheelDrawing::~TWheelDrawing() {
  WheelDrawingRuns = false;
}

}  // namespace kes
