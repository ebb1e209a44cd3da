#include "present/reports/bitmap_helpers.h"

#include <QPainter>
#include <algorithm>

#include "platform/canvas/image_canvas.h"

namespace kes {

void ClearBitmap(QImage& bitmap) {
  bitmap = QImage();
}

bool IsBitmapTiny(const QImage& bitmap) {
  return static_cast<long long>(bitmap.width()) * bitmap.height() < 10;
}

bool IsBitmapEmpty(const QImage& bitmap) {
  return static_cast<long long>(bitmap.width()) * bitmap.height() == 0;
}

void CopyBitmapToImage(QImage& image, const QImage& bitmap, const QRect& rect) {
  if (image.isNull() || bitmap.isNull()) return;
  QPainter painter(&image);
  painter.drawImage(rect, bitmap);
}

void CopyImageToBitmap(const QImage& image, QImage& bitmap, const QRect& rect) {
  // rect is in the image's logical pixels; a bitmap of a device pixel ratio is copied in its
  // device pixels and keeps the ratio.
  const double ratio = image.devicePixelRatio();
  bitmap = image.copy(
      QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect());
  bitmap.setDevicePixelRatio(ratio);
}

void SizeGraphicToRect(const QRect& rect, QImage& graphic) {
  if (graphic.isNull() || rect.width() <= 0 || rect.height() <= 0) {
    graphic = QImage();
    return;
  }
  graphic = graphic.scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void DrawCenteredText(QImage& bitmap, const QString& text, int fontSize) {
  if (IsBitmapEmpty(bitmap)) return;
  const QSize shown = bitmap.deviceIndependentSize().toSize();
  ImageCanvas canvas(shown.width(), shown.height(), kScreenDpi, bitmap.devicePixelRatio());
  canvas.setFontSize(fontSize);
  canvas.setTextColor(Qt::black);
  const QSize extent = canvas.textExtent(text);
  canvas.textOut(std::max((shown.width() - extent.width()) / 2, 0),
                 std::max((shown.height() - extent.height()) / 2, 0), text);
  bitmap = canvas.image().convertToFormat(bitmap.format());
}

}  // namespace kes
