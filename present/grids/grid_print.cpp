#include "present/grids/grid_print.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "present/grids/cell_markup.h"

namespace kes {
namespace {

constexpr int kPenDots = 300;                      // printer dots per pixel of the thin pen
constexpr int kSmallestPoints = 4;                 // a grid is not printed smaller to fit
const QColor kFrameColor = QColor(192, 192, 192);  // silver

}  // namespace

namespace {

// The grid's layout in the largest font size that fits the room, down to the smallest.
struct TGridPrintLayout {
  std::vector<int> widths;  // per column
  int h = 0;                // row height
  int frameWidth = 0, frameHeight = 0;
  bool fits = false;  // within the room
};

TGridPrintLayout LayOutGridForPrint(ICanvas& canvas, const TGridCells& cells,
                                    const CanvasFont& font, int thin, QSize room) {
  TGridPrintLayout l;
  const int cols = cells.ColCount(), rows = cells.RowCount();
  // The layout in a font size: column widths, row height and the frame's width. The frame
  // holds a thin pen's gap on either side and after every column.
  const auto layOut = [&](int points) {
    CanvasFont sized = font;
    sized.points = points;
    canvas.setFont(sized);
    l.widths.assign(cols, 0);
    for (int c = 0; c < cols; ++c) {
      for (int r = 0; r < rows; ++r) {
        const TGridCell& cell = cells.At(c, r);
        l.widths[c] =
            std::max(canvas.textWidth(StripTags(cell.Markup) + cell.Plain), l.widths[c]) + thin;
      }
    }
    l.h = static_cast<int>(std::nearbyint(1.2 * std::abs(canvas.fontPixelHeight())));
    l.frameWidth = 2 * thin;
    for (int w : l.widths) l.frameWidth += w + thin;
    l.frameHeight = (rows + 1) * l.h + 2 * thin;
    l.fits = (room.width() <= 0 || l.frameWidth <= room.width()) &&
             (room.height() <= 0 || l.frameHeight <= room.height());
    return l.fits;
  };
  // A grid larger than its room takes the largest font size that fits, down to the smallest.
  for (int points = font.points; !layOut(points) && points > kSmallestPoints; --points) {
  }
  return l;
}

}  // namespace

QRect DrawGridOnPrinter(PrinterCanvas& canvas, const TGridCells& cells, const CanvasFont& font,
                        int dpi, const QString& title, int x, int top, bool alignRight,
                        QSize room) {
  QPaintEngine* engine = canvas.printing() ? canvas.printer().paintEngine() : nullptr;
  QPainter* painter = engine ? engine->painter() : nullptr;
  TGridPrintLayout l;
  {
    CanvasStateGuard keep(canvas);
    l = LayOutGridForPrint(canvas, cells, font, std::max(1, dpi / kPenDots), room);
  }
  if (l.fits || !painter || l.frameWidth <= 0 || l.frameHeight <= 0) {
    return DrawGridForPrint(canvas, cells, font, dpi, title, x, top, alignRight, room);
  }
  // Too large even in the smallest font: that layout, scaled down about its anchor (the
  // frame's top left, or top right) until it fits the room.
  double scale = 1;
  if (room.width() > 0) scale = std::min(scale, double(room.width()) / l.frameWidth);
  if (room.height() > 0) scale = std::min(scale, double(room.height()) / l.frameHeight);
  painter->save();
  painter->translate(x, top);
  painter->scale(scale, scale);
  painter->translate(-x, -top);
  const QRect drawn = DrawGridForPrint(canvas, cells, font, dpi, title, x, top, alignRight,
                                       {l.frameWidth, l.frameHeight});
  painter->restore();
  const auto toPage = [&](int v, int anchor) {
    return anchor + static_cast<int>(std::floor((v - anchor) * scale));
  };
  const auto toPageEnd = [&](int v, int anchor) {
    return anchor + static_cast<int>(std::ceil((v - anchor) * scale));
  };
  return RectFromEdges(toPage(drawn.left(), x), toPage(drawn.top(), top),
                       toPageEnd(drawn.left() + drawn.width(), x),
                       toPageEnd(drawn.top() + drawn.height(), top));
}

QRect DrawGridForPrint(ICanvas& canvas, const TGridCells& cells, const CanvasFont& font, int dpi,
                       const QString& title, int x, int top, bool alignRight, QSize room) {
  CanvasStateGuard keep(canvas);
  canvas.setTextColor(Qt::black);
  const int thin = std::max(1, dpi / kPenDots);
  const int thick = std::max(1, 2 * thin);
  canvas.setPen(Qt::black, thin);
  canvas.setBrushStyle(bsClear);

  const int cols = cells.ColCount(), rows = cells.RowCount();
  const TGridPrintLayout l = LayOutGridForPrint(canvas, cells, font, thin, room);
  const std::vector<int>& widths = l.widths;
  const int h = l.h;
  const int frameWidth = l.frameWidth;

  // Anchored on the right, the same layout stands with its right edge at x.
  const int left = alignRight ? x - frameWidth : x;
  const int right = left + frameWidth;

  int y = top + thin + h;  // the first line holds the title
  for (int r = 0; r < rows; ++r) {
    int cx = left + thin;
    for (int c = 0; c < cols; ++c) {
      const TGridCell& cell = cells.At(c, r);
      // No prefix: an "&" in a name prints as it is.
      DrawMarkupText(canvas, " " + cell.Markup, tfNoPrefix,
                     RectFromEdges(cx, y, cx + widths[c], y + h), cell.Plain + " ");
      cx += widths[c] + thin;
    }
    y += h;
  }

  canvas.setPenColor(canvas.monochrome() ? QColor(Qt::black) : kFrameColor);
  canvas.setBrush(Qt::white, bsClear);
  const int bottom = y + canvas.pen().width;
  canvas.rectangle(left, top, right, bottom);

  const int titleWidth = canvas.textWidth(title);
  canvas.setFontBold(true);
  if (!title.trimmed().isEmpty()) {
    canvas.textOut(left + (right - left - titleWidth) / 2, top + thin, title);
  }
  canvas.setFontBold(false);

  for (int i = 1; i <= rows; ++i) {
    canvas.setPenWidth(i == 1 ? thick : thin);
    const int ly = top + i * h - static_cast<int>(std::nearbyint(h / 10.0));
    canvas.line(left, ly, right, ly);
  }
  int lx = left;
  for (int i = 0; i + 1 < cols; ++i) {
    lx += canvas.pen().width + widths[i];
    canvas.setPenWidth(i == 0 ? thick : thin);
    canvas.line(lx, top + h, lx, bottom);
  }
  return RectFromEdges(left, top, right, bottom);
}

}  // namespace kes
