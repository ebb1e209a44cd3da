// The screen canvas: a bitmap in memory at 96 dpi, whatever the display says, so that text
// metrics and every layout drawn on it are the same on any machine. On a screen of more
// device pixels per logical pixel (QT_SCALE_FACTOR, a HiDPI screen) the bitmap takes that
// ratio: it holds width x height logical pixels in as many device pixels as the screen
// shows them with, and everything is drawn in logical pixels, as crisp as the screen's texts.
#pragma once

#include <QImage>
#include <QPainter>

#include "platform/canvas/painter_canvas.h"

namespace kes {

inline constexpr int kScreenDpi = 96;

class ImageCanvas final : public PainterCanvas {
 public:
  // A white bitmap of width x height (logical) pixels; throws std::invalid_argument for a
  // size below 1 x 1 or a ratio outside 1..8 and std::runtime_error when the memory cannot
  // be had. A dpi other than 96 makes a bitmap for a denser device (a picture meant for the
  // printer): fonts take that dpi. pixelRatio: device pixels per logical pixel (the
  // widget's devicePixelRatioF() of a picture for the screen).
  ImageCanvas(int width, int height, int dpi = kScreenDpi, double pixelRatio = 1);
  ~ImageCanvas() override;

  CanvasKind kind() const override { return ckScreen; }
  bool monochrome() const override { return false; }

  // What has been drawn so far (the painter writes straight into it).
  const QImage& image() const { return image_; }
  // Ends the drawing and hands the bitmap over as it is, without copying it; the canvas
  // draws nothing more.
  QImage TakeImage();

 protected:
  const QPaintDevice& device() const override { return image_; }

 private:
  QImage image_;
  QPainter painter_;
};

}  // namespace kes
