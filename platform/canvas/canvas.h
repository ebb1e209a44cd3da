// The drawing surface of every painter of the program (wheel, grids, graphs): integer device
// pixels, a pen, a brush, a font and a text colour, as on the original platform's canvas.
// Backends: ImageCanvas (screen bitmap), PrinterCanvas (printer or PDF), RecordingCanvas
// (tests). Painters take an ICanvas& and never a QPainter, so the same code draws everywhere.
#pragma once

#include <QColor>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kes {

// The values are the ones painters compare against: 32 printer, 16 any other canvas.
enum CanvasKind : uint8_t { ckScreen = 16, ckPrinter = 32 };

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
// pmNotXor inverts what lies under the pen where the pen colour is black (graph marks that
// are drawn twice to vanish). Only bitmaps support it; a printer draws in pmCopy.
enum TPenMode : uint8_t { pmCopy, pmNotXor };
enum TBrushStyle : uint8_t { bsSolid, bsClear };

// Flags of drawText. The values are those of the original platform's text-drawing flags, so
// combinations given as numbers keep their meaning (2064 = word break + no prefix).
enum TTextFlag : uint32_t {
  tfLeft = 0,
  tfTop = 0,
  tfCenter = 1,
  tfRight = 2,
  tfVCenter = 4,  // vertical alignment applies to single lines only
  tfBottom = 8,
  tfWordBreak = 16,
  tfSingleLine = 32,
  tfExpandTabs = 64,
  tfNoClip = 256,
  tfCalcRect = 1024,  // measure only: the rectangle's right and bottom are set, nothing drawn
  tfNoPrefix = 2048,  // without it "&x" underlines x and "&&" draws "&"
};

struct CanvasPen {
  QColor color{Qt::black};
  int width = 1;  // device pixels; a width below 1 draws 1 pixel wide
  TPenStyle style = psSolid;
  TPenMode mode = pmCopy;
  bool operator==(const CanvasPen&) const = default;
};

struct CanvasBrush {
  QColor color{Qt::white};
  TBrushStyle style = bsSolid;
  bool operator==(const CanvasBrush&) const = default;
};

struct CanvasFont {
  QStringList families{"MS Sans Serif"};  // first found wins; Qt falls back per character
  int points = 8;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool operator==(const CanvasFont&) const = default;
};

// A font whose first family is a symbol font, with the Debian fonts that carry the
// astrological code points behind it, so that characters the symbol font lacks still draw.
CanvasFont SymbolFont(const QString& family, int points);

// The edges-exclusive rectangle (left, top, right, bottom) of the original platform.
inline QRect RectFromEdges(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

// MulDiv of the original platform: a * b / c rounded to the nearest, halves away from zero.
int MulDiv(int a, int b, int c);

class ICanvas {
 public:
  virtual ~ICanvas() = default;
  ICanvas(const ICanvas&) = delete;
  ICanvas& operator=(const ICanvas&) = delete;

  virtual CanvasKind kind() const = 0;
  virtual int dpi() const = 0;  // pixels per inch: 96 for screen bitmaps
  virtual bool monochrome() const = 0;
  virtual QSize size() const = 0;  // drawable area in device pixels

  // Drawing state. A new canvas has a black 1-pixel solid pen, a solid white brush, black
  // text and no clipping, like the original canvas (QPainter's own brush starts empty).
  const CanvasPen& pen() const { return state_.pen; }
  void setPen(const CanvasPen& pen) { state_.pen = pen; }
  void setPen(const QColor& color, int width, TPenStyle style = psSolid);
  void setPenColor(const QColor& color) { state_.pen.color = color; }
  void setPenWidth(int width) { state_.pen.width = width; }
  void setPenStyle(TPenStyle style) { state_.pen.style = style; }
  void setPenMode(TPenMode mode) { state_.pen.mode = mode; }

  const CanvasBrush& brush() const { return state_.brush; }
  void setBrush(const QColor& color, TBrushStyle style = bsSolid) { state_.brush = {color, style}; }
  void setBrushColor(const QColor& color) { state_.brush.color = color; }
  void setBrushStyle(TBrushStyle style) { state_.brush.style = style; }

  const CanvasFont& font() const { return state_.font; }
  void setFont(const CanvasFont& font) { state_.font = font; }
  void setFontFamilies(const QStringList& families) { state_.font.families = families; }
  void setFontSize(int points) { state_.font.points = points; }
  void setFontBold(bool on) { state_.font.bold = on; }
  void setFontItalic(bool on) { state_.font.italic = on; }
  void setFontUnderline(bool on) { state_.font.underline = on; }
  void setFontStrikeOut(bool on) { state_.font.strikeOut = on; }
  // The font's em height in device pixels: points x dpi / 72, rounded as the original did.
  int fontPixelHeight() const;

  const QColor& textColor() const { return state_.textColor; }
  void setTextColor(const QColor& color) { state_.textColor = color; }

  const std::optional<QRect>& clipRect() const { return state_.clip; }
  void setClipRect(const QRect& rect) { state_.clip = rect; }
  void clearClip() { state_.clip.reset(); }

  // Pen, brush, font, text colour and clipping; restore() without a save() keeps the state.
  void save() { saved_.push_back(state_); }
  void restore();

  // Text cell of one line: width = advance, height = ascent + descent.
  virtual QSize textExtent(const QString& text) const = 0;
  int textWidth(const QString& text) const { return textExtent(text).width(); }
  int textHeight(const QString& text) const { return textExtent(text).height(); }
  // Distance from the top of a text cell to the baseline.
  virtual int fontAscent() const = 0;

  // (x, y) is the top-left corner of the text cell. A solid brush first fills the cell in
  // the brush colour (the box hides a line under a glyph); a clear brush leaves it see-through.
  void textOut(int x, int y, const QString& text) { doTextOut({x, y}, text, 0); }
  // The same, turned counter-clockwise by angle degrees about (x, y).
  void rotatedTextOut(int x, int y, const QString& text, double angle);
  // Formatted text in a rectangle (TTextFlag bits). Returns the height of the text; with
  // tfCalcRect it only sets rect's right and bottom to what the text needs.
  int drawText(QRect& rect, uint32_t flags, const QString& text);

  QPoint penPos() const { return penPos_; }
  void moveTo(int x, int y) { penPos_ = {x, y}; }
  void lineTo(int x, int y);
  void line(int x1, int y1, int x2, int y2);
  void polyline(const QPolygon& points);
  void polygon(const QPolygon& points);  // brush-filled, pen-outlined

  // Brush-filled and pen-outlined shapes in the edges-exclusive box (left, top, right,
  // bottom): the outline's last column is right - 1 and its last row bottom - 1.
  void rectangle(int left, int top, int right, int bottom);
  void ellipse(int left, int top, int right, int bottom);
  // Arcs and pies of the ellipse in that box; angles in degrees, 0 at 3 o'clock and
  // counter-clockwise, as in Qt. pie() fills with the brush.
  void arc(int left, int top, int right, int bottom, double startAngle, double spanAngle);
  void pie(int left, int top, int right, int bottom, double startAngle, double spanAngle);

  void fillRect(const QRect& rect, const QColor& color);
  // The ring sector between the circles that ellipse(c.x - r, c.y - r, c.x + r, c.y + r)
  // outlines for r = rOuter and r = rInner, from chart angle a1 counter-clockwise (the way
  // longitudes grow) to chart angle a2; chart angle 0 is 9 o'clock and 90 the top. Equal
  // angles fill nothing; angles a full turn apart fill the ring. No outline. Stands in for
  // a flood fill: it reads no pixels back and works on a printer.
  void fillAnnularSector(QPoint centre, int rOuter, int rInner, double a1, double a2,
                         const QColor& color);
  void setPixel(int x, int y, const QColor& color) { doSetPixel({x, y}, color); }
  // setPixel for each point in turn, in one call: a dotted grid line of hundreds of pixels
  // costs one call into the painter, not one per pixel.
  void setPixels(const QPolygon& points, const QColor& color) { doSetPixels(points, color); }

 protected:
  ICanvas() = default;

  enum TShape : uint8_t { shRectangle, shEllipse };
  enum TArcKind : uint8_t { akArc, akPie };

  virtual void doTextOut(QPoint topLeft, const QString& text, double angle) = 0;
  virtual int doDrawText(QRect& rect, uint32_t flags, const QString& text) = 0;
  virtual void doLine(QPoint from, QPoint to) = 0;
  virtual void doPolyline(const QPolygon& points, bool closed) = 0;
  virtual void doShape(TShape shape, const QRect& box) = 0;
  virtual void doArc(TArcKind kind, const QRect& box, double startAngle, double spanAngle) = 0;
  virtual void doFillRect(const QRect& rect, const QColor& color) = 0;
  // span: degrees counter-clockwise from a1, in (0, 360].
  virtual void doFillAnnularSector(QPoint centre, int rOuter, int rInner, double a1, double span,
                                   const QColor& color) = 0;
  virtual void doSetPixel(QPoint p, const QColor& color) = 0;
  // By default doSetPixel for each point.
  virtual void doSetPixels(const QPolygon& points, const QColor& color);

 private:
  struct State {
    CanvasPen pen;
    CanvasBrush brush;
    CanvasFont font;
    QColor textColor{Qt::black};
    std::optional<QRect> clip;
  };
  State state_;
  std::vector<State> saved_;
  QPoint penPos_;
};

// Saves the canvas state and restores it at scope exit, also when an exception passes.
class CanvasStateGuard {
 public:
  explicit CanvasStateGuard(ICanvas& canvas) : canvas_(canvas) { canvas_.save(); }
  ~CanvasStateGuard() { canvas_.restore(); }
  CanvasStateGuard(const CanvasStateGuard&) = delete;
  CanvasStateGuard& operator=(const CanvasStateGuard&) = delete;

 private:
  ICanvas& canvas_;
};

}  // namespace kes
