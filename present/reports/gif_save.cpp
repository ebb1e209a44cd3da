#include "present/reports/gif_save.h"

#include <QDir>
#include <QFileInfo>

#include "platform/canvas/image_canvas.h"
#include "platform/picture/picture_file.h"

namespace kes {
namespace {

constexpr int kPlacardWidth = 150;
constexpr int kPlacardHeight = 30;

QImage Placard(const QImage& empty) {
  ImageCanvas canvas(kPlacardWidth, kPlacardHeight);
  canvas.setTextColor(Qt::red);
  canvas.textOut(2, 2,
                 QStringLiteral("SaveBmpAsGIF: %1x%2").arg(empty.width()).arg(empty.height()));
  return canvas.image().copy();
}

}  // namespace

QString SaveBmpAsGIF(const QString& file, QImage* bitmap) {
  if (bitmap == nullptr) return QStringLiteral("SaveBmpAsGIF error. Bmp= nil");
  // A missing folder is reported before the bitmap is touched.
  if (QFileInfo(file).absoluteDir().exists() && (bitmap->width() == 0 || bitmap->height() == 0)) {
    *bitmap = Placard(*bitmap);
  }
  return SavePictureFile(*bitmap, file, pfGif);
}

}  // namespace kes
