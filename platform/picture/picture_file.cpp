#include "platform/picture/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "platform/picture/gif_palette.h"
#include "platform/picture/gif_writer.h"
#include "platform/picture/raster_writers.h"

namespace kes {
namespace {

const char* FormatName(TPictureFormat format) {
  switch (format) {
    case pfGif:
      return "GIF";
    case pfBmp:
      return "BMP";
    case pfPng:
      return "PNG";
  }
  return "?";
}

// Writes the encoded picture into the open temporary file; the reason of a failure, or empty.
QString Encode(const QImage& image, QSaveFile& out, TPictureFormat format) {
  if (image.isNull()) return QStringLiteral("the picture is empty");
  if (format == pfGif) return WriteGif(ToGifIndexed(image), out);
  // A bitmap file holds no alpha: 24 bits per pixel of the picture as RGB32.
  if (format == pfBmp) {
    // Qt's conversion copies a picture even to its own format: what the canvases draw goes
    // as it is.
    if (image.format() == QImage::Format_RGB32) return WriteBmp24(image, out);
    return WriteBmp24(image.convertToFormat(QImage::Format_RGB32), out);
  }
  // What the canvases draw goes straight to the file; anything else through Qt's writer.
  if (PngRgbFits(image)) return WritePngRgb(image, out);
  const QImage& picture = image;
  // Encoded in memory first: Qt's PNG writer leaks a row buffer when the device fails.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, FormatName(format));
  if (!writer.write(picture)) return writer.errorString();
  if (out.write(bytes) != bytes.size()) return out.errorString();
  return {};
}

}  // namespace

QString SavePictureFile(const QImage& image, const QString& file, TPictureFormat format) {
  const QString kind = QString::fromLatin1(FormatName(format));
  const QDir dir = QFileInfo(file).absoluteDir();
  const QString folder = QDir::toNativeSeparators(dir.absolutePath());
  if (!dir.exists()) {
    return QStringLiteral("SaveBmpAs%1 error. \n\rPath «%2» not found").arg(kind, folder);
  }

  QSaveFile out(file);
  QString reason;
  if (!out.open(QIODevice::WriteOnly)) {
    reason = out.errorString();
  } else {
    reason = Encode(image, out, format);
    // A write error may only show when the buffer is flushed: commit() reports it too.
    if (reason.isEmpty() && !out.commit()) reason = out.errorString();
    // Without a commit the temporary file is removed when `out` goes.
  }
  if (reason.isEmpty()) return {};
  if (!QFileInfo(file).absoluteDir().exists()) {
    return QStringLiteral("Path %1 does not exist").arg(folder);
  }
  return QStringLiteral("Cannot save %1x%2 %3 to %4<br>%5")
      .arg(image.width())
      .arg(image.height())
      .arg(kind, file, reason);
}

}  // namespace kes
