// The drawing state of one wheel: the settings it is drawn with, the canvas, the colour set,
// the ring geometry and the aspect-line anchors. Every layout routine takes it by reference;
// it lives only while one DrawWheel call runs, and one drawing runs at a time.
#pragma once

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/chart/astro_chart.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/font_prefs.h"
#include "platform/canvas/canvas.h"

namespace kes {

// The settings a wheel reads, taken once at the start of a drawing from the preferences and
// the program-wide switches. ColPatt is the drawing's own copy: a monochrome printer turns
// it off for this drawing only, and the preferences never change.
struct TWheelSettings {
  bool ColPatt = true;         // colour fills and coloured texts
  uint8_t AngleShift = 7;      // least distance of two planet glyphs, whole degrees
  uint16_t HouseNumStyle = 0;  // 0 Arabic, else Roman house numbers
  bool CuspInWheel = true;
  bool PlanInWheel = true;
  bool CeilPlanPos = true;
  bool AspInWheel = true;
  bool FCHOnly = false;
  bool HideChartLegend = false;
  TFontPrefs Fonts;
  std::string OrbsName;
  std::vector<bool> AspOn;    // by aspect kind; a kind beyond the list is off
  uint8_t EphemerisMode = 0;  // the mode the last cast used
  uint8_t Language = 0;
  std::string CreditLine;
};

// Reads Preferences, AspOn, FCHOnly, HideChartLegend, EphemerisModeInUse, Lng, CreditLine.
TWheelSettings WheelSettingsFromGlobals();

// Drawing passes: every fill first, then every line, then every text, so that no fill covers
// a line and every text lies on top.
enum TWheelLayer : uint8_t { wlFills, wlLines, wlTexts };

// Where the aspect lines of one object of one ring start. Written only for the objects a ring
// drew in this drawing.
struct TScreenAnchor {
  QPoint Pos;
  bool Written = false;
};
using TScreenPosRing = std::array<TScreenAnchor, kObjectCount>;

struct WheelContext {
  WheelContext(ICanvas& canvas, const TColorSet& colors, const TWheelSettings& settings);

  ICanvas& Canvas;
  TColorSet Colors;  // the drawing's copy of its colour set
  TWheelSettings Settings;

  uint8_t ChartCount = 0;
  CanvasKind OutputKind = ckScreen;
  uint16_t Scale = 1;     // points the degree numbers of the planet ring are smaller by
  uint16_t PenWidth = 1;  // base width of circles, cusps and every later line
  int32_t OriginX = 0;    // top-left corner of the square that holds the wheel
  int32_t OriginY = 0;
  int32_t Diameter = 0;
  int32_t Radius = 0;
  int32_t CircleCount = 0;                // index of the innermost circle drawn
  std::vector<int32_t> RingWidths;        // ring boundary i: distance from the outer circle, pixels
  std::vector<double> RingRadii;          // ring boundary i as a fraction of the radius
  std::vector<double> RingMiddles;        // middle of ring i, fraction of the radius
  std::vector<TScreenPosRing> ScreenPos;  // one per chart ring
  std::array<int32_t, 9> RadiusList{};    // circle radii of the one-chart style-1 wheel
  QPoint Centre;                          // centre of the radial layouts

  QColor Color(TColor c) const;
  // The colour of texts and lines that are coloured only with ColPatt on.
  QColor ColPattOr(TColor coloured, TColor plain) const;

  // The anchor of object obj in ring ring. RangeError for a ring the drawing does not have
  // (aspect set 1 or 2 of a one-chart wheel) or an object outside 0..99.
  const TScreenAnchor& Anchor(int ring, int obj) const;
  void SetAnchor(int ring, int obj, QPoint p);
};

// Chart angle of longitude lon on a wheel whose first house cusp is firstCusp: 0 at the left
// end of the horizontal diameter, 90 at the top; longitudes grow counter-clockwise.
double ChartAngle(double firstCusp, double lon);

// The classic wheel's point at radius fraction f and chart angle a (degrees).
QPoint WheelPoint(const WheelContext& ctx, double f, double a);

// The point at radius r (pixels) and chart angle a around centre.
QPoint RadialPoint(QPoint centre, double r, double a);

// A text's extent in the canvas font: width, width div 2, height, height div 2. RangeError
// for a side above 65535 pixels.
struct TTextMeasure {
  uint16_t W = 0;
  uint16_t W2 = 0;
  uint16_t H = 0;
  uint16_t H2 = 0;
};
TTextMeasure MeasureText(const ICanvas& canvas, const QString& text);

// The symbol font of a screen wheel larger than the font setting was made for grows with the
// wheel, so that glyphs keep their proportion to the rings: the setting holds up to a
// diameter of kSymbolFontDiameter pixels. Printers keep the setting, which is made for paper.
inline constexpr int kSymbolFontDiameter = 600;
void FitSymbolFont(WheelContext& ctx, int diameter);

// The text of a symbol-font glyph code.
QString GlyphText(uint8_t code);

// The text's rectangle as a chart's LabelRect or a grid cell's glyph rectangle holds it.
TRect ToTRect(const QRect& r);

// Guards the rule that one wheel drawing runs at a time: a second drawing started while one
// runs (from an event handled during a long drawing) raises std::logic_error.
class TWheelDrawing {
 public:
  TWheelDrawing();
  ~TWheelDrawing();
  TWheelDrawing(const TWheelDrawing&) = delete;
  TWheelDrawing& operator=(const TWheelDrawing&) = delete;
};

}  // namespace kes
