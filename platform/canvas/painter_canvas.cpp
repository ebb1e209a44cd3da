#include "platform/canvas/painter_canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kes {

namespace {

// The canvas addresses pixels; Qt addresses the grid lines between them. A stroke through
// pixel (x, y) runs through its centre, (x + 0.5, y + 0.5), so that a 1-pixel line covers
// exactly one row or column, with or without antialiasing.
QPointF Centre(QPoint p) {
  return {p.x() + 0.5, p.y() + 0.5};
}

// The outline path of an edges-exclusive box: pixels left .. right - 1 and top .. bottom - 1.
QRectF OutlineBox(const QRect& box) {
  return {box.left() + 0.5, box.top() + 0.5, box.width() - 1.0, box.height() - 1.0};
}

Qt::PenStyle QtPenStyle(TPenStyle style) {
  switch (style) {
    case psSolid:
      return Qt::SolidLine;
    case psDash:
      return Qt::DashLine;
    case psDot:
      return Qt::DotLine;
    case psDashDot:
      return Qt::DashDotLine;
    case psDashDotDot:
      return Qt::DashDotDotLine;
    case psClear:
      return Qt::NoPen;
  }
  return Qt::SolidLine;
}

QPen QtPen(const CanvasPen& pen) {
  // Round ends and joins: the original's wide pens are round, and Qt's square cap overshoots.
  return QPen(pen.color, std::max(1, pen.width), QtPenStyle(pen.style), Qt::RoundCap,
              Qt::RoundJoin);
}

int QtTextFlags(uint32_t flags) {
  int q = 0;
  if (flags & tfCenter) {
    q |= Qt::AlignHCenter;
  } else if (flags & tfRight) {
    q |= Qt::AlignRight;
  } else {
    q |= Qt::AlignLeft;
  }
  if (flags & tfSingleLine) {
    q |= Qt::TextSingleLine;
    if (flags & tfBottom) {
      q |= Qt::AlignBottom;
    } else if (flags & tfVCenter) {
      q |= Qt::AlignVCenter;
    } else {
      q |= Qt::AlignTop;
    }
  } else {
    q |= Qt::AlignTop;
    if (flags & tfWordBreak) q |= Qt::TextWordWrap;
  }
  if (flags & tfExpandTabs) q |= Qt::TextExpandTabs;
  if (flags & tfNoClip) q |= Qt::TextDontClip;
  if (!(flags & tfNoPrefix)) q |= Qt::TextShowMnemonic;
  return q;
}

}  // namespace

int PainterCanvas::dpi() const {
  return device().logicalDpiX();
}

QSize PainterCanvas::size() const {
  // A bitmap of a device pixel ratio counts its device pixels; the canvas draws in logical
  // ones (a widget counts those already).
  const int type = device().devType();
  if (type == QInternal::Image || type == QInternal::Pixmap) {
    const double ratio = device().devicePixelRatioF();
    return {static_cast<int>(std::lround(device().width() / ratio)),
            static_cast<int>(std::lround(device().height() / ratio))};
  }
  return {device().width(), device().height()};
}

const QFont& PainterCanvas::qfont() const {
  const int pixels = std::max(1, fontPixelHeight());
  if (!fontKey_ || *fontKey_ != font() || fontKeyPixels_ != pixels) {
    const CanvasFont& f = font();
    QFont q;
    q.setFamilies(f.families);
    // Pixel size as the original computed it (points x dpi / 72), so that the same points
    // give the same em on every device whatever dpi Qt assumes for the screen.
    q.setPixelSize(pixels);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikeOut);
    qfont_ = q;
    fontKey_ = f;
    fontKeyPixels_ = pixels;
  }
  return qfont_;
}

QSize PainterCanvas::textExtent(const QString& text) const {
  const QFontMetrics fm(qfont(), &device());
  return {fm.horizontalAdvance(text), fm.ascent() + fm.descent()};
}

int PainterCanvas::fontAscent() const {
  return QFontMetrics(qfont(), &device()).ascent();
}

void PainterCanvas::attachPainter(QPainter* painter) {
  painter_ = painter;
  appliedClip_.reset();
  if (painter_) {
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::TextAntialiasing);
    painter_->setClipping(false);
  }
}

QPainter& PainterCanvas::active() {
  if (!painter_) throw std::runtime_error("Canvas: nothing is being printed or drawn");
  if (clipRect() != appliedClip_) {
    if (clipRect()) {
      painter_->setClipRect(*clipRect());
    } else {
      painter_->setClipping(false);
    }
    appliedClip_ = clipRect();
  }
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->setRenderHint(QPainter::Antialiasing, true);
  return *painter_;
}

QPainter& PainterCanvas::forShapes(bool withBrush) {
  QPainter& p = active();
  p.setPen(QtPen(pen()));
  if (withBrush && brush().style == bsSolid) {
    p.setBrush(brush().color);
  } else {
    p.setBrush(Qt::NoBrush);
  }
  if (pen().mode == pmNotXor && p.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setRenderHint(QPainter::Antialiasing, false);  // partial pixels make no sense here
  }
  return p;
}

void PainterCanvas::doTextOut(QPoint topLeft, const QString& text, double angle) {
  QPainter& p = active();
  const QFont& f = qfont();
  const QFontMetrics fm(f, &device());
  p.save();
  QPoint origin = topLeft;
  if (angle != 0) {
    p.translate(topLeft);
    p.rotate(-angle);  // Qt turns clockwise on screen, the canvas counter-clockwise
    origin = {0, 0};
  }
  if (brush().style == bsSolid) {
    p.fillRect(QRect(origin, QSize(fm.horizontalAdvance(text), fm.ascent() + fm.descent())),
               brush().color);
  }
  p.setFont(f);
  p.setPen(textColor());
  p.drawText(QPoint(origin.x(), origin.y() + fm.ascent()), text);
  p.restore();
}

int PainterCanvas::doDrawText(QRect& rect, uint32_t flags, const QString& text) {
  const QFont& f = qfont();
  const int qflags = QtTextFlags(flags);
  if (flags & tfCalcRect) {
    const QFontMetrics fm(f, &device());
    // Only the width limits a word-wrapped layout; a single line takes what it needs.
    const int width = (flags & tfWordBreak) && !(flags & tfSingleLine) ? rect.width() : 1 << 24;
    const QRect needed =
        fm.boundingRect(QRect(0, 0, width, 1 << 24),
                        qflags & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask), text);
    rect.setWidth(needed.width());
    rect.setHeight(needed.height());
    return needed.height();
  }
  if (text.isEmpty()) return 0;
  QPainter& p = active();
  p.save();
  p.setFont(f);
  p.setPen(textColor());
  if (brush().style == bsSolid) {
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(brush().color);
  } else {
    p.setBackgroundMode(Qt::TransparentMode);
  }
  QRect drawn;
  p.drawText(rect, qflags, text, &drawn);
  p.restore();
  // With vertical alignment the original counts from the rectangle's top.
  const bool aligned = (flags & tfSingleLine) && (flags & (tfVCenter | tfBottom));
  return aligned ? drawn.bottom() + 1 - rect.top() : drawn.height();
}

void PainterCanvas::doLine(QPoint from, QPoint to) {
  forShapes(false).drawLine(Centre(from), Centre(to));
}

void PainterCanvas::doPolyline(const QPolygon& points, bool closed) {
  QPolygonF centres;
  centres.reserve(points.size());
  for (const QPoint& pt : points) centres << Centre(pt);
  QPainter& p = forShapes(closed);
  if (closed) {
    p.drawPolygon(centres, Qt::WindingFill);
  } else {
    p.drawPolyline(centres);
  }
}

void PainterCanvas::doShape(TShape shape, const QRect& box) {
  if (box.width() < 1 || box.height() < 1) return;
  QPainter& p = forShapes(true);
  if (shape == shEllipse) {
    p.drawEllipse(OutlineBox(box));
  } else {
    p.drawRect(OutlineBox(box));
  }
}

void PainterCanvas::doArc(TArcKind kind, const QRect& box, double startAngle, double spanAngle) {
  if (box.width() < 1 || box.height() < 1) return;
  const QRectF r = OutlineBox(box);
  QPainterPath path;
  if (kind == akPie) {
    path.moveTo(r.center());
    path.arcTo(r, startAngle, spanAngle);
    path.closeSubpath();
  } else {
    path.arcMoveTo(r, startAngle);
    path.arcTo(r, startAngle, spanAngle);
  }
  forShapes(kind == akPie).drawPath(path);
}

void PainterCanvas::doFillRect(const QRect& rect, const QColor& color) {
  active().fillRect(rect, color);
}

void PainterCanvas::doFillAnnularSector(QPoint centre, int rOuter, int rInner, double a1,
                                        double span, const QColor& color) {
  // Radii of the outlines that ellipse() draws around this centre, so the fill meets them.
  const QPointF c(centre);
  const double ro = rOuter - 0.5;
  const double ri = std::max(0.0, rInner - 0.5);
  const QRectF outer(c.x() - ro, c.y() - ro, 2 * ro, 2 * ro);
  const QRectF inner(c.x() - ri, c.y() - ri, 2 * ri, 2 * ri);
  // Chart angle a lies at Qt angle 180 - a; both count the other way round from each other.
  const double theta = 180.0 - a1;
  QPainterPath path;
  path.arcMoveTo(outer, theta);
  path.arcTo(outer, theta, span);
  if (ri > 0) {
    path.arcTo(inner, theta + span, -span);
  } else {
    path.lineTo(c);
  }
  path.closeSubpath();
  active().fillPath(path, color);
}

void PainterCanvas::doSetPixel(QPoint pt, const QColor& color) {
  active().fillRect(QRect(pt, QSize(1, 1)), color);
}

void PainterCanvas::doSetPixels(const QPolygon& points, const QColor& color) {
  QPainter& p = active();
  // On a bitmap without a transform an opaque colour simply replaces the pixels inside the
  // bitmap and the clip, as 1 x 1 fills would: the dots are written into the bitmap's own
  // bytes, the ones the painter draws into (hundreds of thousands of grid dots a screen).
  // Elsewhere (a printer's engine, a widget, a scaled painter or bitmap, a translucent colour)
  // pixel by pixel. Only a colour held as red, green and blue (one that converting to RGB leaves as
  // it is) is written as its own value; others go through the painter's conversion.
  const bool direct =
      color.alpha() == 255 && color.toRgb() == color && device().devType() == QInternal::Image &&
      p.paintEngine()->type() == QPaintEngine::Raster && p.transform().isIdentity() &&
      p.opacity() == 1.0 && (clipRect() || !p.hasClipping()) && device().devicePixelRatioF() == 1.0;
  const QImage* image = direct ? static_cast<const QImage*>(&device()) : nullptr;
  if (!image ||
      (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32 &&
       image->format() != QImage::Format_ARGB32_Premultiplied)) {
    for (const QPoint& pt : points) p.fillRect(QRect(pt, QSize(1, 1)), color);
    return;
  }
  const QRect bounds = clipRect() ? image->rect() & *clipRect() : image->rect();
  const QRgb value = color.rgba();
  uchar* bits = const_cast<uchar*>(image->constBits());
  const qsizetype perLine = image->bytesPerLine();
  for (const QPoint& pt : points) {
    if (!bounds.contains(pt)) continue;
    reinterpret_cast<QRgb*>(bits + pt.y() * perLine)[pt.x()] = value;
  }
}

}  // namespace kes
