#include "present/wheel/aspect_lines.h"

#include <string>

#include "core/model/base/checked.h"
#include "core/model/base/errors.h"
#include "core/model/names/aspect_tables.h"

namespace kes {
namespace {

struct TRingPair {
  int P = 0;
  int Q = 0;
  bool WholeGrid = false;  // between two charts: both orders of every pair
};

bool PassesFilter(uint8_t filter, bool applying) {
  switch (filter) {
    case afAll:
      return true;
    case afApplying:
      return applying;
    case afSeparating:
      return !applying;
    default:
      return false;
  }
}

bool IsOn(const std::vector<bool>& aspOn, int kind) {
  return kind >= 0 && static_cast<size_t>(kind) < aspOn.size() && aspOn[kind];
}

}  // namespace

void DrawAspectLines(WheelContext& ctx, TAspectGrid& grid, uint8_t aspectSet, uint8_t filter,
                     const TAstroChart& chart0) {
  TRingPair rings;
  switch (aspectSet) {
    case 0:
      rings = {0, 0, false};
      break;
    case 1:
      rings = {1, 1, false};
      break;
    case 2:
      rings = {0, 1, true};
      break;
    default:
      return;
  }
  // A set that needs a second ring on a wheel of one chart.
  ctx.Anchor(rings.P, 0);
  ctx.Anchor(rings.Q, 0);

  ICanvas& cv = ctx.Canvas;
  struct TDrawn {
    int I, J, Kind;
    bool Applying;
    QPoint A, B;
    QColor Colour;
  };
  std::vector<TDrawn> drawn;
  for (int i = 0; i < kObjectCount; ++i) {
    if (!IsObjShown(chart0, i)) continue;
    for (int j = rings.WholeGrid ? 0 : i + 1; j < kObjectCount; ++j) {
      if (!IsObjShown(chart0, j)) continue;
      const int kind = grid.AspectKind(i, j);
      if (kind < 0) continue;
      const bool applying = grid.Applying[i][j] == 1;
      if (!PassesFilter(filter, applying) || !IsOn(ctx.Settings.AspOn, kind)) continue;
      const TScreenAnchor& a = ctx.Anchor(rings.P, i);
      const TScreenAnchor& b = ctx.Anchor(rings.Q, j);
      if (!a.Written || !b.Written) continue;
      drawn.push_back({i, j, kind, applying, a.Pos, b.Pos,
                       ctx.ColPattOr(ctx.Colors.AspColor[kind], ctx.Colors.Text)});
    }
  }

  cv.setPenWidth(ctx.PenWidth);
  for (const TDrawn& d : drawn) {
    cv.setPenColor(d.Colour);
    cv.line(d.A.x(), d.A.y(), d.B.x(), d.B.y());
  }

  if (!ctx.Settings.AspInWheel) return;
  // The box in the background colour hides the lines beneath the glyph.
  cv.setBrush(ctx.Color(ctx.Colors.Background), bsSolid);
  for (const TDrawn& d : drawn) {
    if (d.Kind == 0) continue;  // conjunctions have no glyph
    const QString glyph = GlyphText(AspectGlyphs[d.Kind]);
    const TTextMeasure m = MeasureText(cv, glyph);
    const int x = d.A.x() + RoundChecked<int>((d.B.x() - d.A.x()) / 2.0) - m.W2;
    const int y = d.A.y() + RoundChecked<int>((d.B.y() - d.A.y()) / 2.0) - m.H2;
    cv.setTextColor(d.Colour);
    cv.setFontBold(d.Applying);
    cv.textOut(x, y, glyph);
    cv.setFontBold(false);
    grid.GlyphRect[d.I][d.J] = {x, y, x + m.W, y + m.H};
  }
}

}  // namespace kes
