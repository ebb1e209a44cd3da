// Canvas kinds and the symbol font of a canvas; capitalising a text for display.
#pragma once

#include <QFont>
#include <QString>

#include "core/model/settings/font_prefs.h"
#include "platform/canvas/canvas.h"

namespace kes {

// 32 for a printer canvas, 16 for any other.
inline CanvasKind CanvasKindOf(const ICanvas& canvas) {
  return canvas.kind();
}

// The symbol font of the preferences on the canvas: the TrueType settings on a printer, the
// small-size ones elsewhere; pen width = resolution / 300, at least 1. resolution is the
// original's 16-bit value: above 65535 is a RangeError.
void SetAstroFont(ICanvas& canvas, long resolution, const TFontPrefs& fonts);

void SetFontBold(QFont& font, bool bold);

// The first character upper-cased by the rules of its script, the rest unchanged.
QString CapitalizeFirst(const QString& text);

}  // namespace kes
