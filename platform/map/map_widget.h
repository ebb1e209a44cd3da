// The world map control: a projection, the coastlines, a 10-degree graticule and layers of
// map objects, drawn through the canvas painter. Its own mouse zoom and selection are off:
// the window zooms it by ZoomAbout from the mouse wheel and tool buttons, and learns of the
// mouse through the handlers below. A drag with the left button turns the map (TurnBy); a
// press let go where it was pressed is a click.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/map/map_painter.h"

namespace kes {

class TMapWidget : public QWidget {
 public:
  explicit TMapWidget(QWidget* parent = nullptr);
  ~TMapWidget() override;

  // The projector's class by name: "TGSphericalPrj" or "TGMercatorPrj"; another name is
  // refused (false).
  QString ProjectionClass() const;
  bool SetProjectionClass(const QString& className);

  // The projection, its viewport the control's size.
  TMapProjection& Projection() { return Synced(); }
  const TMapProjection& Projection() const { return Synced(); }
  // Pixels per metre at the centre; 0 fits the whole map into the control.
  double ScaleFactor() const { return Synced().ReportedScale(); }
  void SetScaleFactor(double pixelsPerMetre);
  double CenterLatitude() const { return projection_.CentreLat(); }
  double CenterLongitude() const { return projection_.CentreLon(); }
  void SetCenter(double lon, double lat);
  // The point at the middle of the control: the centre there, the scale kept.
  void TurnTo(TGeoPoint point);
  void SetXOrigin(int x);
  // Scales the map by factor about a client point; the factor applied (1 at a limit).
  double ZoomAbout(double factor, QPoint clientPoint);
  // The ground under a client point; nothing off the map.
  std::optional<TGeoPoint> GeoAt(QPoint clientPoint) const;

  void SetCoastlines(TCoastlines coast);
  const TCoastlines& Coastlines() const { return coast_; }

  // Layers, in drawing order.
  TMapLayer* FindLayer(const QString& title);
  TMapLayer& AddLayer(const QString& title, int64_t id);
  void RemoveLayers() { layers_.clear(); }
  std::vector<const TMapLayer*> Layers() const;
  // The layer clear: every object of the layer goes (stored ones too) and the map redraws.
  std::string ClearLayer(TMapLayer& layer);

  // Asks for a redraw.
  void Redraw() { update(); }
  // Draws the map as the control shows it, scaled into area of any canvas (the printer's)
  // about their middles: the control's view as large as the area holds it. With fill (a
  // print), the map is never smaller than the whole map fitted to the area: a view zoomed out
  // below that is drawn as the whole map filling the area.
  void DrawTo(ICanvas& canvas, const QRect& area, bool fill = false) const;

  // The window's handlers: a mouse press, a move (client pixels), a click, and one notch
  // of the wheel (up: away from the user) at a client point.
  std::function<void(QMouseEvent&)> OnMouseDown;
  std::function<void(QPoint)> OnMouseMove;
  std::function<void()> OnClick;
  std::function<void(bool up, QPoint clientPoint)> OnWheelNotch;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // A hidden control is resized without its resize event (that comes when it is shown): the
  // projection takes the size at each use.
  TMapProjection& Synced() const {
    projection_.SetViewport(size());
    return projection_;
  }

  mutable TMapProjection projection_;
  TCoastlines coast_;
  std::vector<std::unique_ptr<TMapLayer>> layers_;
  int wheelRest_ = 0;  // wheel units not yet turned into a notch
  bool pressed_ = false;
  bool dragging_ = false;  // the press became a drag: no click at the release
  QPoint pressedAt_;
  QPoint dragFrom_;
};

}  // namespace kes
