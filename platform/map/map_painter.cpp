#include "platform/map/map_painter.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/canvas/pixel_round.h"

namespace kes {
namespace {

constexpr double kScreenDpi = 96.0;
constexpr int kTitlePoints = 8;
constexpr double kTitleGap = 4;  // screen pixels between a line's first point and its title

// Pixel pieces of one ground line, moved to the area, those that miss the area left out.
void DrawPieces(ICanvas& canvas, const QRect& area, const std::vector<QPolygonF>& pieces) {
  const QRectF bounds(area);
  for (const QPolygonF& piece : pieces) {
    if (!piece.boundingRect().adjusted(-1, -1, 1, 1).intersects(bounds)) continue;
    QPolygon pixels;
    pixels.reserve(piece.size());
    for (const QPointF& p : piece) {
      pixels << PixelPoint(p.x() + area.left(), p.y() + area.top());
    }
    canvas.polyline(pixels);
  }
}

void DrawLines(ICanvas& canvas, const QRect& area, const TMapProjection& projection,
               const std::vector<TGeoLine>& lines) {
  std::vector<QPolygonF> pieces;
  for (const TGeoLine& line : lines) {
    pieces.clear();
    AppendScreenPieces(projection, line.data(), line.size(), pieces);
    DrawPieces(canvas, area, pieces);
  }
}

void DrawOcean(ICanvas& canvas, const QRect& area, const TMapProjection& projection,
               const QColor& ocean) {
  const double s = projection.EffectiveScale();
  const QPointF o = projection.Origin() + QPointF(area.topLeft());
  if (projection.Kind() == TProjectionKind::Mercator) {
    const double half = std::numbers::pi * kEarthRadiusM;
    const QPointF lo = projection.ToScreen({projection.CentreLon(), -kMercatorCapDeg}).value_or(o);
    const QPointF hi = projection.ToScreen({projection.CentreLon(), kMercatorCapDeg}).value_or(o);
    const double left = std::max<double>(area.left(), o.x() - s * half);
    const double right = std::min<double>(area.left() + area.width(), o.x() + s * half);
    const double top = std::max<double>(area.top(), hi.y() + area.top());
    const double bottom = std::min<double>(area.top() + area.height(), lo.y() + area.top());
    if (right > left && bottom > top) {
      canvas.fillRect(
          RectFromEdges(PixelRound(left), PixelRound(top), PixelRound(right), PixelRound(bottom)),
          ocean);
    }
    return;
  }
  const double r = s * kEarthRadiusM;
  // A disc that covers the whole area is the area (a huge ellipse is slow to fill).
  bool covers = true;
  for (const QPointF corner : {QPointF(area.topLeft()), QPointF(area.topRight()),
                               QPointF(area.bottomLeft()), QPointF(area.bottomRight())}) {
    covers = covers && std::hypot(corner.x() - o.x(), corner.y() - o.y()) < r;
  }
  if (covers) {
    canvas.fillRect(area, ocean);
    return;
  }
  if (o.x() + r < area.left() || o.x() - r > area.right() || o.y() + r < area.top() ||
      o.y() - r > area.bottom()) {
    return;
  }
  CanvasStateGuard guard(canvas);
  canvas.setPen(ocean, 1, psClear);
  canvas.setBrush(ocean);
  canvas.ellipse(PixelRound(o.x() - r), PixelRound(o.y() - r), PixelRound(o.x() + r) + 1,
                 PixelRound(o.y() + r) + 1);
}

// A line's title beside the first of its points in the area, on white, whole inside the
// area; nothing for a line out of sight or without a title.
void DrawTitle(ICanvas& canvas, const QRect& area, const std::vector<QPolygonF>& pieces,
               const QString& title, double pixelScale) {
  if (title.isEmpty()) return;
  const QRectF bounds(area);
  for (const QPolygonF& piece : pieces) {
    for (const QPointF& p : piece) {
      const QPointF at = p + QPointF(area.topLeft());
      if (!bounds.contains(at)) continue;
      CanvasStateGuard guard(canvas);
      canvas.setFontSize(kTitlePoints);
      canvas.setTextColor(Qt::black);
      canvas.setBrush(Qt::white, bsSolid);
      const QSize size = canvas.textExtent(title);
      const int gap = std::max(1, PixelRound(kTitleGap * pixelScale));
      // Right of and above the point, moved in where the area's edges would cut it.
      const int left = std::clamp(PixelRound(at.x()) + gap, area.left(),
                                  std::max(area.left(), area.right() + 1 - size.width()));
      const int top = std::clamp(PixelRound(at.y()) - gap - size.height(), area.top(),
                                 std::max(area.top(), area.bottom() + 1 - size.height()));
      canvas.textOut(left, top, title);
      return;
    }
  }
}

QColor WithAlpha(QColor c, int alpha) {
  c.setAlpha(alpha * c.alpha() / 255);
  return c;
}

void DrawLayer(ICanvas& canvas, const QRect& area, const TMapProjection& projection,
               const TMapLayer& layer, double pixelScale) {
  CanvasStateGuard guard(canvas);
  const int alpha = layer.AlphaBlend();
  std::vector<QPolygonF> pieces;
  for (const TMapObject& object : layer.Objects()) {
    const TMapPresenter* presenter = layer.FindPresenter(object.PresenterID);
    if (!presenter) continue;
    const QColor color = WithAlpha(presenter->PenColor, alpha);
    if (object.Kind == TMapObjectKind::Poly) {
      // The whole line is one stroke: a translucent pen drawn segment by segment would
      // darken every joint.
      // The width on the ground, at least the presenter's least width in screen pixels.
      const double km = presenter->PenWidthKm * 1000.0 * projection.EffectiveScale();
      const int least = PixelRound(std::max(1, presenter->MinPixels) * pixelScale);
      canvas.setPen(color, std::max({1, least, PixelRound(std::min(km, 1e4))}));
      canvas.setBrush(color, bsClear);
      pieces.clear();
      AppendScreenPieces(projection, object.Chain.data(), object.Chain.size(), pieces);
      DrawPieces(canvas, area, pieces);
      if (presenter->ShowTitles) DrawTitle(canvas, area, pieces, object.Title, pixelScale);
      continue;
    }
    const std::optional<QPointF> at = projection.ToScreen(object.Location);
    if (!at || presenter->Kind != TPresenterKind::Point) continue;
    const double half = presenter->PointSize * pixelScale / 2.0;
    const double x = at->x() + area.left();
    const double y = at->y() + area.top();
    if (x + half < area.left() || x - half > area.right() || y + half < area.top() ||
        y - half > area.bottom()) {
      continue;
    }
    canvas.setPen(color, 1, psClear);
    canvas.setBrush(color);
    canvas.polygon(QPolygon(
        {PixelPoint(x, y - half), PixelPoint(x + half, y + half), PixelPoint(x - half, y + half)}));
  }
}

}  // namespace

const std::vector<TGeoLine>& CoastlinesFor(const TCoastlines& coast,
                                           const TMapProjection& projection) {
  const double fit = projection.FitScale();
  const bool zoomed = fit > 0 && projection.EffectiveScale() >= kLowResolutionZoom * fit;
  return zoomed && !coast.Low.empty() ? coast.Low : coast.Crude;
}

void DrawMap(ICanvas& canvas, const QRect& area, const TMapProjection& projection,
             const TCoastlines& coast, const std::vector<const TMapLayer*>& layers,
             const TMapStyle& style) {
  if (area.isEmpty()) return;
  CanvasStateGuard guard(canvas);
  canvas.setClipRect(area);
  canvas.fillRect(area, style.Background);
  if (projection.EffectiveScale() <= 0) return;
  const double pixelScale = canvas.dpi() / kScreenDpi;
  const int thin = std::max(1, PixelRound(pixelScale));
  DrawOcean(canvas, area, projection, style.Ocean);

  canvas.setBrush(style.Background, bsClear);
  canvas.setPen(style.Coast, thin);
  DrawLines(canvas, area, projection, CoastlinesFor(coast, projection));

  static const std::vector<TGeoLine> graticule = Graticule(kGraticuleStep);
  canvas.setPen(style.Graticule, thin);
  DrawLines(canvas, area, projection, graticule);

  for (const TMapLayer* layer : layers) {
    if (layer) DrawLayer(canvas, area, projection, *layer, pixelScale);
  }
}

}  // namespace kes
