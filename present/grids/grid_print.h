// A string grid on the printer: its texts in a silver frame (black on a printer of two
// colours) with a bold title line above them and ruled rows and columns, at the printer's
// resolution and in the printer font.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include "platform/canvas/canvas.h"
#include "platform/canvas/printer_canvas.h"
#include "present/grids/grid_cells.h"

namespace kes {

// Draws the grid with its title on the canvas (printer pixels) and returns the frame. Each
// column is as wide as its widest text, without tags, plus one thin pen per row; rows are
// 1.2 x the font's em height (rounded half to even). The frame's left edge is x, or with
// alignRight its right edge, the columns in their order either way; its top is top. Pens:
// thin = dpi / 300 (at least 1), thick = twice that, for the rule under the title and after
// the first column. A room (printer pixels; 0 for no limit in a direction) the frame does
// not fit in the font's size makes the font smaller until it does, down to 4 points.
QRect DrawGridForPrint(ICanvas& canvas, const TGridCells& cells, const CanvasFont& font, int dpi,
                       const QString& title, int x, int top, bool alignRight, QSize room = {});

// DrawGridForPrint on a printer that is printing, where a grid too large for its room even in
// the smallest font is not cut at the room's edge: it is drawn in that font and scaled down as
// a whole (texts, rules and frame) about its anchor until it fits. Returns the frame as it
// stands on the page.
QRect DrawGridOnPrinter(PrinterCanvas& canvas, const TGridCells& cells, const CanvasFont& font,
                        int dpi, const QString& title, int x, int top, bool alignRight, QSize room);

}  // namespace kes
