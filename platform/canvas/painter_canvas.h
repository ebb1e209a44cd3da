// The canvas over a QPainter: what the screen bitmap and the printer share. Metrics come from
// the device (so a printer measures before any page is printed); drawing needs a painter.
#pragma once

#include <QFont>

#include "platform/canvas/canvas.h"

class QPaintDevice;
class QPainter;

namespace kes {

class PainterCanvas : public ICanvas {
 public:
  int dpi() const override;
  QSize size() const override;
  QSize textExtent(const QString& text) const override;
  int fontAscent() const override;

 protected:
  PainterCanvas() = default;

  // The device that measures and receives the drawing.
  virtual const QPaintDevice& device() const = 0;
  // The painter that draws, or null while none is active (a printer between documents).
  void attachPainter(QPainter* painter);
  QPainter* attachedPainter() const { return painter_; }

  void doTextOut(QPoint topLeft, const QString& text, double angle) override;
  int doDrawText(QRect& rect, uint32_t flags, const QString& text) override;
  void doLine(QPoint from, QPoint to) override;
  void doPolyline(const QPolygon& points, bool closed) override;
  void doShape(TShape shape, const QRect& box) override;
  void doArc(TArcKind kind, const QRect& box, double startAngle, double spanAngle) override;
  void doFillRect(const QRect& rect, const QColor& color) override;
  void doFillAnnularSector(QPoint centre, int rOuter, int rInner, double a1, double span,
                           const QColor& color) override;
  void doSetPixel(QPoint p, const QColor& color) override;
  void doSetPixels(const QPolygon& points, const QColor& color) override;

 private:
  // The painter with the canvas's clipping, plain composition and antialiasing; throws
  // when no painter is attached.
  QPainter& active();
  // The painter prepared for stroking and filling with the canvas's pen and brush.
  QPainter& forShapes(bool withBrush);
  const QFont& qfont() const;

  QPainter* painter_ = nullptr;
  std::optional<QRect> appliedClip_;
  mutable std::optional<CanvasFont> fontKey_;  // the canvas font that qfont_ was built for
  mutable int fontKeyPixels_ = 0;
  mutable QFont qfont_;
};

}  // namespace kes
