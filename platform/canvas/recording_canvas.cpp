#include "platform/canvas/recording_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kes {

bool SectorContains(const CanvasCall& sector, QPoint p) {
  if (sector.kind != ccSector) return false;
  const QPoint c = sector.from();
  const double dx = p.x() + 0.5 - c.x();
  const double dy = p.y() + 0.5 - c.y();
  const double r = std::hypot(dx, dy);
  if (r > sector.rOuter - 0.5 || r < std::max(0.0, sector.rInner - 0.5)) return false;
  // Chart angle of p: the point at angle a lies at (cx - r cos a, cy - r sin a).
  double a = std::atan2(-dy, -dx) * 180.0 / std::numbers::pi;
  double back = std::fmod(sector.angle - a, 360.0);  // how far p lies counter-clockwise of a1
  if (back < 0) back += 360.0;
  return back <= sector.span;
}

RecordingCanvas::RecordingCanvas(CanvasKind kind, int dpi, QSize size, bool monochrome)
    : kind_(kind), dpi_(dpi), size_(size), monochrome_(monochrome) {}

QSize RecordingCanvas::textExtent(const QString& text) const {
  return {kRecordCharWidth * static_cast<int>(text.size()), kRecordCharHeight};
}

CanvasCall& RecordingCanvas::record(TCanvasCallKind kind) {
  CanvasCall& call = calls_.emplace_back();
  call.kind = kind;
  call.pen = pen();
  call.brush = brush();
  call.font = font();
  call.textColor = textColor();
  call.clip = clipRect();
  return call;
}

void RecordingCanvas::doTextOut(QPoint topLeft, const QString& text, double angle) {
  CanvasCall& call = record(ccText);
  call.rect = QRect(topLeft, textExtent(text));
  call.text = text;
  call.angle = angle;
}

QStringList RecordingCanvas::layoutLines(const QString& text, uint32_t flags, int width) const {
  if (flags & tfSingleLine) return {text};
  QStringList lines;
  const int perLine = std::max(1, width / kRecordCharWidth);
  for (const QString& paragraph : text.split('\n')) {
    if (!(flags & tfWordBreak)) {
      lines << paragraph;
      continue;
    }
    QString current;
    for (const QString& word : paragraph.split(' ')) {
      const QString joined = current.isEmpty() ? word : current + ' ' + word;
      if (joined.size() <= perLine || current.isEmpty()) {
        current = joined;
      } else {
        lines << current;
        current = word;
      }
    }
    lines << current;
  }
  return lines;
}

int RecordingCanvas::doDrawText(QRect& rect, uint32_t flags, const QString& text) {
  const QStringList lines = layoutLines(text, flags, rect.width());
  int width = 0;
  for (const QString& l : lines) width = std::max(width, textExtent(l).width());
  const int height = kRecordCharHeight * static_cast<int>(lines.size());
  if (flags & tfCalcRect) {
    rect.setWidth(width);
    rect.setHeight(height);
    return height;
  }
  if (text.isEmpty()) return 0;
  CanvasCall& call = record(ccDrawText);
  call.rect = rect;
  call.text = text;
  call.flags = flags;
  return height;
}

void RecordingCanvas::doLine(QPoint from, QPoint to) {
  record(ccLine).points = {from, to};
}

void RecordingCanvas::doPolyline(const QPolygon& points, bool closed) {
  record(closed ? ccPolygon : ccPolyline).points = points;
}

void RecordingCanvas::doShape(TShape shape, const QRect& box) {
  record(shape == shEllipse ? ccEllipse : ccRectangle).rect = box;
}

void RecordingCanvas::doArc(TArcKind kind, const QRect& box, double startAngle, double spanAngle) {
  CanvasCall& call = record(kind == akPie ? ccPie : ccArc);
  call.rect = box;
  call.angle = startAngle;
  call.span = spanAngle;
}

void RecordingCanvas::doFillRect(const QRect& rect, const QColor& color) {
  CanvasCall& call = record(ccFillRect);
  call.rect = rect;
  call.color = color;
}

void RecordingCanvas::doFillAnnularSector(QPoint centre, int rOuter, int rInner, double a1,
                                          double span, const QColor& color) {
  CanvasCall& call = record(ccSector);
  call.points = {centre};
  call.rOuter = rOuter;
  call.rInner = rInner;
  call.angle = a1;
  call.span = span;
  call.color = color;
}

void RecordingCanvas::doSetPixel(QPoint p, const QColor& color) {
  CanvasCall& call = record(ccPixel);
  call.points = {p};
  call.color = color;
}

std::vector<const CanvasCall*> RecordingCanvas::ofKind(TCanvasCallKind kind) const {
  std::vector<const CanvasCall*> found;
  for (const CanvasCall& c : calls_) {
    if (c.kind == kind) found.push_back(&c);
  }
  return found;
}

std::vector<const CanvasCall*> RecordingCanvas::circles() const {
  std::vector<const CanvasCall*> found;
  for (const CanvasCall& c : calls_) {
    if (c.kind == ccEllipse && c.rect.width() == c.rect.height()) found.push_back(&c);
  }
  return found;
}

std::vector<const CanvasCall*> RecordingCanvas::texts() const {
  std::vector<const CanvasCall*> found;
  for (const CanvasCall& c : calls_) {
    if (c.kind == ccText || c.kind == ccDrawText) found.push_back(&c);
  }
  return found;
}

std::vector<const CanvasCall*> RecordingCanvas::textsAt(QPoint p) const {
  std::vector<const CanvasCall*> found;
  for (const CanvasCall* c : texts()) {
    if (c->rect.contains(p)) found.push_back(c);
  }
  return found;
}

std::vector<const CanvasCall*> RecordingCanvas::textsEqual(const QString& text) const {
  std::vector<const CanvasCall*> found;
  for (const CanvasCall* c : texts()) {
    if (c->text == text) found.push_back(c);
  }
  return found;
}

std::optional<QColor> RecordingCanvas::fillColorAt(QPoint p) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if ((it->kind == ccFillRect && it->rect.contains(p)) || SectorContains(*it, p)) {
      return it->color;
    }
  }
  return std::nullopt;
}

}  // namespace kes
