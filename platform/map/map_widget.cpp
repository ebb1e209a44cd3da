#include "platform/map/map_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "platform/canvas/device_canvas.h"

namespace kes {
namespace {

constexpr int kWheelNotch = 120;  // wheel units of one notch
// A press moved this far (pixels, Manhattan) becomes a drag, as Qt's own drags start.
constexpr int kDragDistance = 4;

}  // namespace

TMapWidget::TMapWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  projection_.SetViewport(size());
}

TMapWidget::~TMapWidget() = default;

QString TMapWidget::ProjectionClass() const {
  return ProjectionClassName(projection_.Kind());
}

bool TMapWidget::SetProjectionClass(const QString& className) {
  const std::optional<TProjectionKind> kind = ProjectionKindOf(className);
  if (!kind) return false;
  projection_.SetKind(*kind);
  update();
  return true;
}

void TMapWidget::SetScaleFactor(double pixelsPerMetre) {
  projection_.SetScaleFactor(pixelsPerMetre);
  update();
}

void TMapWidget::SetCenter(double lon, double lat) {
  projection_.SetCentre(lon, lat);
  update();
}

void TMapWidget::TurnTo(TGeoPoint point) {
  Synced().SetCentre(point.Lon, point.Lat);
  projection_.SetShift({});
  update();
}

void TMapWidget::SetXOrigin(int x) {
  Synced().SetXOrigin(x);
  update();
}

double TMapWidget::ZoomAbout(double factor, QPoint clientPoint) {
  const double applied = Synced().ZoomAbout(factor, QPointF(clientPoint));
  update();
  return applied;
}

std::optional<TGeoPoint> TMapWidget::GeoAt(QPoint clientPoint) const {
  return Synced().ToGeo(QPointF(clientPoint));
}

void TMapWidget::SetCoastlines(TCoastlines coast) {
  coast_ = std::move(coast);
  update();
}

TMapLayer* TMapWidget::FindLayer(const QString& title) {
  for (const auto& layer : layers_) {
    if (layer->Title() == title) return layer.get();
  }
  return nullptr;
}

TMapLayer& TMapWidget::AddLayer(const QString& title, int64_t id) {
  layers_.push_back(std::make_unique<TMapLayer>(title, id));
  update();
  return *layers_.back();
}

std::vector<const TMapLayer*> TMapWidget::Layers() const {
  std::vector<const TMapLayer*> layers;
  for (const auto& layer : layers_) layers.push_back(layer.get());
  return layers;
}

std::string TMapWidget::ClearLayer(TMapLayer& layer) {
  std::string err = layer.Clear();
  update();
  return err;
}

void TMapWidget::DrawTo(ICanvas& canvas, const QRect& area, bool fill) const {
  // The same view, scaled from the control to the area about their middles, whole in it.
  TMapProjection p = Synced();
  const double k = width() > 0 && height() > 0
                       ? std::min(area.width() / double(width()), area.height() / double(height()))
                       : 1.0;
  p.SetViewport(area.size());
  const double scale = projection_.ReportedScale() * k;  // 0: the map fitted to the area
  if (fill && scale > 0 && scale <= p.FitScale()) {
    p.SetScaleFactor(0);  // the whole map, in the middle of the area
  } else {
    p.SetScaleFactor(scale);
    p.SetShift(projection_.Shift() * k);
  }
  DrawMap(canvas, area, p, coast_, Layers());
}

void TMapWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DeviceCanvas canvas(*this, &painter);
  try {
    DrawMap(canvas, rect(), Synced(), coast_, Layers());
  } catch (const std::exception&) {
    // Nothing thrown may leave a paint event: what could not be drawn stays blank.
  }
}

void TMapWidget::resizeEvent(QResizeEvent* event) {
  projection_.SetViewport(event->size());
  QWidget::resizeEvent(event);
}

void TMapWidget::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  dragging_ = false;
  pressedAt_ = dragFrom_ = event->position().toPoint();
  if (OnMouseDown) OnMouseDown(*event);
}

void TMapWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (pressed_ && !dragging_ && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint()) && OnClick) {
    OnClick();
  }
  if (dragging_) unsetCursor();
  pressed_ = dragging_ = false;
}

void TMapWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (pressed_ && (event->buttons() & Qt::LeftButton)) {
    if (!dragging_ && (at - pressedAt_).manhattanLength() >= kDragDistance) {
      dragging_ = true;
      setCursor(Qt::ClosedHandCursor);
    }
    if (dragging_ && at != dragFrom_) {
      Synced().TurnBy(QPointF(dragFrom_), QPointF(at));
      dragFrom_ = at;
      update();
    }
  }
  if (OnMouseMove) OnMouseMove(at);
}

void TMapWidget::wheelEvent(QWheelEvent* event) {
  // Touchpads send small steps: they add up to notches of 120 units.
  wheelRest_ += event->angleDelta().y();
  const QPoint at = event->position().toPoint();
  while (std::abs(wheelRest_) >= kWheelNotch) {
    const bool up = wheelRest_ > 0;
    wheelRest_ -= up ? kWheelNotch : -kWheelNotch;
    if (OnWheelNotch) OnWheelNotch(up, at);
  }
  event->ignore();  // not marked handled
}

}  // namespace kes
