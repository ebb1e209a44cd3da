// The table of positions and aspects that DrawWheel adds beside a wheel when its options ask
// for it.
#include <cmath>

#include "core/model/names/aspect_tables.h"
#include "core/model/names/object_tables.h"
#include "core/model/names/sign_tables.h"
#include "core/model/text/text_format.h"
#include "platform/canvas/tcolor.h"
#include "present/wheel/aspect_lines.h"

namespace kes {
namespace {

constexpr int kGap = 2;
constexpr int kGlyphColumn = 25;  // width of the glyph column, pixels
constexpr int kCellWidth = 50;
constexpr int kTableHeight = 200;
constexpr uint8_t kRetroGlyph = 0xF5;

QString TwoDigits(int v) {
  return QString::number(v).rightJustified(2, '0');
}

// "12°" + sign glyph + "34'", degrees and minutes truncated.
QString CellPositionText(const TAstroChart& c, int o) {
  const double v = c.ObjDegInSign[o];
  const int degrees = static_cast<int>(std::trunc(v));
  const int minutes = static_cast<int>(std::trunc((v - std::trunc(v)) * 60));
  return TwoDigits(degrees) + QString::fromUtf8("\u00B0") + GlyphText(SignGlyphs[c.ObjSign[o]]) +
         TwoDigits(minutes) + '\'';
}

void HorizontalLine(ICanvas& cv, int left, int right, int y) {
  cv.line(left, y, right, y);
}

}  // namespace

void DrawAspectGrid(ICanvas& canvas, const TAstroChart& chart, const TAspectGrid& grid,
                    const TRect& area, const TColorSet& colors, const TFontPrefs& fonts) {
  ICanvas& cv = canvas;
  CanvasStateGuard keep(cv);
  cv.setFont(SymbolFont(QString::fromStdString(fonts.AstroFontNameBMP), fonts.AstroFontSizeBMP));
  cv.setBrushStyle(bsClear);
  cv.setPen(ColorFromTColor(colors.Circle), 1);
  const int tableWidth = cv.textWidth("000 000 000 000");

  // Positions at the right edge of the area.
  const int boxLeft = area.Right + kGap - tableWidth;
  cv.rectangle(boxLeft, area.Top, area.Right, area.Bottom);
  int x = boxLeft + kGap;
  int y = area.Top + kGap;
  int positionHeight = cv.textHeight("W");
  for (int o = 1; o <= 32; ++o) {
    QString glyph = GlyphText(ObjectGlyphs[o]);
    if (chart.ObjSpeed[o] < 0 && o != obNorthNode && o != obSouthNode) {
      glyph += GlyphText(kRetroGlyph);
    }
    cv.setTextColor(ColorFromTColor(colors.ObjColor[o]));
    cv.textOut(x, y, glyph);
    const QString position = CellPositionText(chart, o);
    if (std::fabs(chart.ObjDegInSign[o]) > 1e-5) cv.textOut(x + kGlyphColumn, y, position);
    positionHeight = cv.textHeight(position);
    y += positionHeight + kGap;
    if (o < 32) HorizontalLine(cv, boxLeft, area.Right, y);
    y += kGap;
  }
  cv.line(boxLeft + kGlyphColumn - kGap, area.Top, boxLeft + kGlyphColumn - kGap, area.Bottom);

  // Aspects of objects 1..10 below the area.
  const int top = area.Bottom + 1;
  const int bottom = top + kTableHeight;
  cv.rectangle(area.Left, top, area.Right, bottom);
  x = area.Left + kGlyphColumn + kGap;
  y = top + kGap;
  cv.setPenWidth(2);
  cv.line(x, top, x, bottom);
  cv.setPenWidth(1);
  for (int o = 1; o <= 10; ++o) {
    cv.setTextColor(ColorFromTColor(colors.ObjColor[o]));
    cv.textOut(x + kGap, y, GlyphText(ObjectGlyphs[o]));
    x += kCellWidth;
    if (o < 10) cv.line(x, top, x, bottom);
  }
  y += positionHeight + kGap;
  cv.setPenWidth(2);
  HorizontalLine(cv, area.Left, area.Right, y);
  cv.setPenWidth(1);
  y += kGap;
  x = area.Left + kGap;
  const int rowHeight = cv.textHeight("W");
  for (int r = 1; r <= 10; ++r) {
    cv.setTextColor(ColorFromTColor(colors.ObjColor[r]));
    cv.textOut(x, y, GlyphText(ObjectGlyphs[r]));
    x += kGap + kGlyphColumn;
    for (int c = 1; c <= 10; ++c) {
      if (r == c) {
        cv.setTextColor(QColor(192, 192, 192));
        cv.textOut(x, y, "X");
      } else {
        cv.setTextColor(Qt::black);
        if (grid.AspectKind(r, c) >= 0) {
          cv.textOut(x, y,
                     QString::fromStdString(FormatDegrees("dd°mm'", 2, grid.Separation[r][c])));
        }
        if (const int kind = grid.AspectKind(c, r); kind >= 0) {
          cv.setTextColor(ColorFromTColor(colors.AspColor[kind]));
          cv.textOut(x, y, GlyphText(AspectGlyphs[kind]));
        }
      }
      x += kCellWidth;
    }
    y += rowHeight + kGap;
    if (r < 10) HorizontalLine(cv, area.Left, area.Right, y);
    x = area.Left + kGap;
    y += kGap;
  }
}

}  // namespace kes
