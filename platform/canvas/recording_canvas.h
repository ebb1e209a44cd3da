// A canvas for tests: draws nothing, records every call with its geometry and the state it
// was made in, and measures text with fixed metrics (every character 7 x 12 pixels, ascent
// 10), so that layouts can be checked without fonts.
#pragma once

#include <optional>
#include <vector>

#include "platform/canvas/canvas.h"

namespace kes {

inline constexpr int kRecordCharWidth = 7;
inline constexpr int kRecordCharHeight = 12;
inline constexpr int kRecordAscent = 10;

enum TCanvasCallKind : uint8_t {
  ccText,  // textOut and rotatedTextOut
  ccDrawText,
  ccLine,  // moveTo/lineTo and line
  ccPolyline,
  ccPolygon,
  ccRectangle,
  ccEllipse,
  ccArc,
  ccPie,
  ccFillRect,
  ccSector,  // fillAnnularSector
  ccPixel,
};

struct CanvasCall {
  TCanvasCallKind kind = ccText;
  // ccLine: from and to; ccPolyline, ccPolygon: the points; ccSector: the centre;
  // ccPixel: the pixel.
  QPolygon points;
  // ccText: the text cell (top-left, extent); ccDrawText: the rectangle given; ccRectangle,
  // ccEllipse, ccArc, ccPie: the edges-exclusive box (width = right - left); ccFillRect: the
  // rectangle.
  QRect rect;
  QString text;
  uint32_t flags = 0;          // ccDrawText
  double angle = 0;            // ccText: rotation; ccArc, ccPie: start; ccSector: chart angle a1
  double span = 0;             // ccArc, ccPie; ccSector: degrees counter-clockwise from a1
  int rOuter = 0, rInner = 0;  // ccSector
  QColor color;                // ccFillRect, ccSector, ccPixel
  CanvasPen pen;
  CanvasBrush brush;
  CanvasFont font;
  QColor textColor;
  std::optional<QRect> clip;

  QPoint from() const { return points.value(0); }
  QPoint to() const { return points.value(1); }
};

// True when pixel p lies in the sector of a ccSector call, measured as the painter would
// draw it (pixel centres, outline radii r - 0.5).
bool SectorContains(const CanvasCall& sector, QPoint p);

class RecordingCanvas final : public ICanvas {
 public:
  explicit RecordingCanvas(CanvasKind kind = ckScreen, int dpi = 96, QSize size = {800, 800},
                           bool monochrome = false);

  CanvasKind kind() const override { return kind_; }
  int dpi() const override { return dpi_; }
  bool monochrome() const override { return monochrome_; }
  QSize size() const override { return size_; }
  QSize textExtent(const QString& text) const override;
  int fontAscent() const override { return kRecordAscent; }

  const std::vector<CanvasCall>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

  std::vector<const CanvasCall*> ofKind(TCanvasCallKind kind) const;
  std::vector<const CanvasCall*> lines() const { return ofKind(ccLine); }
  // Ellipses whose box is square.
  std::vector<const CanvasCall*> circles() const;
  // textOut and drawText calls.
  std::vector<const CanvasCall*> texts() const;
  // Texts whose cell (or drawText rectangle) contains p.
  std::vector<const CanvasCall*> textsAt(QPoint p) const;
  std::vector<const CanvasCall*> textsEqual(const QString& text) const;
  // The colour the last fillRect or fillAnnularSector covering p left there, if any.
  std::optional<QColor> fillColorAt(QPoint p) const;

 protected:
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

 private:
  CanvasCall& record(TCanvasCallKind kind);
  // Lines of text laid out with the fixed metrics: word-wrapped at width when wrap is set.
  QStringList layoutLines(const QString& text, uint32_t flags, int width) const;

  CanvasKind kind_;
  int dpi_;
  QSize size_;
  bool monochrome_;
  std::vector<CanvasCall> calls_;
};

}  // namespace kes
