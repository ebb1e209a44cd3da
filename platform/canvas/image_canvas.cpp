#include "platform/canvas/image_canvas.h"

#include <stdexcept>
#include <string>

namespace kes {

namespace {

// 96 dpi is 3779.53 dots per metre; Qt reads 3780 back as 96.
constexpr int kScreenDotsPerMeter = 3780;

QImage NewScreenImage(int width, int height) {
  if (width < 1 || height < 1) {
    throw std::invalid_argument("ImageCanvas: bitmap size " + std::to_string(width) + "x" +
                                std::to_string(height) + " is too small");
  }
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) {
    throw std::runtime_error("ImageCanvas: no memory for a bitmap of " + std::to_string(width) +
                             "x" + std::to_string(height));
  }
  image.setDotsPerMeterX(kScreenDotsPerMeter);
  image.setDotsPerMeterY(kScreenDotsPerMeter);
  image.fill(Qt::white);
  return image;
}

}  // namespace

ImageCanvas::ImageCanvas(int width, int height)
    : image_(NewScreenImage(width, height)), painter_(&image_) {
  attachPainter(&painter_);
}

ImageCanvas::~ImageCanvas() {
  attachPainter(nullptr);
  painter_.end();
}

}  // namespace kes
