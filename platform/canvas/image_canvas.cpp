#include "platform/canvas/image_canvas.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace kes {

namespace {

constexpr double kMetersPerInch = 0.0254;
constexpr int kMaxDpi = 10000;

constexpr double kMaxPixelRatio = 8;

QImage NewScreenImage(int width, int height, int dpi, double ratio) {
  if (width < 1 || height < 1) {
    throw std::invalid_argument("ImageCanvas: bitmap size " + std::to_string(width) + "x" +
                                std::to_string(height) + " is too small");
  }
  if (dpi < 1 || dpi > kMaxDpi) {
    throw std::invalid_argument("ImageCanvas: " + std::to_string(dpi) + " dpi");
  }
  if (!(ratio >= 1 && ratio <= kMaxPixelRatio)) {
    throw std::invalid_argument("ImageCanvas: device pixel ratio " + std::to_string(ratio));
  }
  QImage image(static_cast<int>(std::ceil(width * ratio)),
               static_cast<int>(std::ceil(height * ratio)), QImage::Format_RGB32);
  if (image.isNull()) {
    throw std::runtime_error("ImageCanvas: no memory for a bitmap of " + std::to_string(width) +
                             "x" + std::to_string(height));
  }
  // 96 dpi is 3779.53 dots per metre; Qt reads 3780 back as 96.
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / kMetersPerInch));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  return image;
}

}  // namespace

ImageCanvas::ImageCanvas(int width, int height, int dpi, double pixelRatio)
    : image_(NewScreenImage(width, height, dpi, pixelRatio)), painter_(&image_) {
  attachPainter(&painter_);
}

ImageCanvas::~ImageCanvas() {
  attachPainter(nullptr);
  if (painter_.isActive()) painter_.end();
}

QImage ImageCanvas::TakeImage() {
  attachPainter(nullptr);
  if (painter_.isActive()) painter_.end();
  return std::move(image_);
}

}  // namespace kes
