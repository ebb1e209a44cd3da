#include "app/picture_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <exception>
#include <utility>

#include "platform/canvas/device_canvas.h"

namespace kes {
namespace {

std::function<void()>& FirstPaintHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

TPictureBox::TPictureBox(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(0, 0);
}

void TPictureBox::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  resize(PictureSize());
  update();
}

QSize TPictureBox::PictureSize() const {
  return picture_.deviceIndependentSize().toSize();
}

void TPictureBox::EditPicture(const std::function<void(QImage&)>& draw) {
  // Every write into a picture's pixels, a painter's too, gives it a new cache key.
  const qint64 before = picture_.cacheKey();
  draw(picture_);
  if (picture_.cacheKey() != before) {
    resize(PictureSize());
    update();
  }
}

void TPictureBox::ClearPicture() {
  SetPicture(QImage());
}

void TPictureBox::SetOverlay(std::function<void(ICanvas&)> overlay) {
  overlay_ = std::move(overlay);
  update();
}

void TPictureBox::SetFirstPaintHook(std::function<void()> hook) {
  FirstPaintHook() = std::move(hook);
}

void TPictureBox::AfterFirstPaint(std::function<void()> work) {
  afterFirstPaint_ = std::move(work);
}

void FitImageGraphic(TPictureBox& image) {
  const QSize size = image.size();
  if (size.isEmpty()) {
    image.ClearPicture();
    return;
  }
  const double ratio = image.PixelRatio();
  QImage picture(size * ratio, QImage::Format_RGB32);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::white);
  image.SetPicture(std::move(picture));
}

void TPictureBox::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  // The part of the bitmap under the exposed rectangle, in the bitmap's device pixels.
  const double ratio = picture_.devicePixelRatio();
  const QRectF exposed(event->rect());
  painter.drawImage(exposed, picture_, QRectF(exposed.topLeft() * ratio, exposed.size() * ratio));
  if (overlay_) {
    try {
      DeviceCanvas canvas(*this, &painter);
      overlay_(canvas);
    } catch (const std::exception&) {
      // Nothing thrown leaves a paint event: the picture stays without its overlay.
    }
  }
  painter.end();
  if (std::function<void()> hook = std::exchange(FirstPaintHook(), nullptr)) hook();
  if (std::function<void()> work = std::exchange(afterFirstPaint_, nullptr)) {
    QTimer::singleShot(0, this, std::move(work));
  }
}

}  // namespace kes
