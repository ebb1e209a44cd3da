#include "platform/canvas/canvas.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace kes {

namespace {

double CheckedAngle(double angle, const char* what) {
  if (!std::isfinite(angle)) {
    throw std::out_of_range(std::string(what) + ": angle is not a finite number");
  }
  return angle;
}

}  // namespace

CanvasFont SymbolFont(const QString& family, int points) {
  CanvasFont font;
  // "Noto Sans Symbols2" is the fontconfig name, without a blank before the 2.
  font.families = {family, "DejaVu Sans", "Noto Sans Symbols", "Noto Sans Symbols2", "Symbola"};
  font.points = points;
  return font;
}

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;  // the original's answer to a division by zero
  const long long n = static_cast<long long>(a) * b;
  long long q = n / c;
  const long long r = n % c;
  if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(c)))
    q += ((n < 0) != (c < 0)) ? -1 : 1;
  if (q < std::numeric_limits<int>::min() || q > std::numeric_limits<int>::max()) return -1;
  return static_cast<int>(q);
}

void ICanvas::setPen(const QColor& color, int width, TPenStyle style) {
  state_.pen.color = color;
  state_.pen.width = width;
  state_.pen.style = style;
}

int ICanvas::fontPixelHeight() const {
  return MulDiv(state_.font.points, dpi(), 72);
}

void ICanvas::restore() {
  if (saved_.empty()) return;
  state_ = std::move(saved_.back());
  saved_.pop_back();
}

void ICanvas::rotatedTextOut(int x, int y, const QString& text, double angle) {
  doTextOut({x, y}, text, CheckedAngle(angle, "rotatedTextOut"));
}

int ICanvas::drawText(QRect& rect, uint32_t flags, const QString& text) {
  return doDrawText(rect, flags, text);
}

void ICanvas::doSetPixels(const QPolygon& points, const QColor& color) {
  for (const QPoint& p : points) doSetPixel(p, color);
}

void ICanvas::lineTo(int x, int y) {
  doLine(penPos_, {x, y});
  penPos_ = {x, y};
}

void ICanvas::line(int x1, int y1, int x2, int y2) {
  moveTo(x1, y1);
  lineTo(x2, y2);
}

void ICanvas::polyline(const QPolygon& points) {
  if (points.size() < 2) return;
  doPolyline(points, false);
  penPos_ = points.last();
}

void ICanvas::polygon(const QPolygon& points) {
  if (points.size() < 2) return;
  doPolyline(points, true);
}

void ICanvas::rectangle(int left, int top, int right, int bottom) {
  doShape(shRectangle, RectFromEdges(left, top, right, bottom).normalized());
}

void ICanvas::ellipse(int left, int top, int right, int bottom) {
  doShape(shEllipse, RectFromEdges(left, top, right, bottom).normalized());
}

void ICanvas::arc(int left, int top, int right, int bottom, double startAngle, double spanAngle) {
  doArc(akArc, RectFromEdges(left, top, right, bottom).normalized(),
        CheckedAngle(startAngle, "arc"), CheckedAngle(spanAngle, "arc"));
}

void ICanvas::pie(int left, int top, int right, int bottom, double startAngle, double spanAngle) {
  doArc(akPie, RectFromEdges(left, top, right, bottom).normalized(),
        CheckedAngle(startAngle, "pie"), CheckedAngle(spanAngle, "pie"));
}

void ICanvas::fillRect(const QRect& rect, const QColor& color) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  doFillRect(rect, color);
}

void ICanvas::fillAnnularSector(QPoint centre, int rOuter, int rInner, double a1, double a2,
                                const QColor& color) {
  CheckedAngle(a1, "fillAnnularSector");
  CheckedAngle(a2, "fillAnnularSector");
  if (rInner < 0) rInner = 0;
  if (rOuter <= rInner || a1 == a2) return;
  double span = std::fmod(a1 - a2, 360.0);  // chart angles fall as longitudes grow
  if (span <= 0) span += 360.0;
  doFillAnnularSector(centre, rOuter, rInner, a1, span, color);
}

}  // namespace kes
