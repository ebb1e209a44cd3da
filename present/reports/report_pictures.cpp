#include "present/reports/report_pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include "core/model/settings/print_units.h"
#include "platform/canvas/image_canvas.h"

namespace kes {
namespace {

// Hexadecimal digits per line of a picture group; line breaks are ignorable in RTF.
constexpr qsizetype kHexLine = 128;

}  // namespace

void InsertPictureAt(QTextCursor& cursor, const QImage& picture, int width, int height) {
  QTextDocument* document = cursor.document();
  if (document == nullptr || picture.isNull()) return;
  // A name of its own for every picture: a resource of a name used before would replace the
  // picture that an earlier report left in the document's cache.
  static int serial = 0;
  const QUrl url(QStringLiteral("kesper:picture/%1").arg(++serial));
  document->addResource(QTextDocument::ImageResource, url, picture);
  QTextImageFormat format;
  format.setName(url.toString());
  format.setWidth(width);
  format.setHeight(height);
  format.setProperty(kPictureTwipsWidth, PixelsToTwips(width, kScreenDpi));
  format.setProperty(kPictureTwipsHeight, PixelsToTwips(height, kScreenDpi));
  cursor.insertImage(format);
}

std::string InsertPictures(QTextCursor& cursor, const TAPictureProps& pictures) {
  if (cursor.document() == nullptr) return {};
  for (const TPictureProps& p : pictures) {
    // The resource, not the file, is what the view shows: the file may go right after.
    const QImage image = QImageReader(QString::fromStdString(p.FileName)).read();
    if (image.isNull()) return "No matching object found for\r" + p.FileName;
    InsertPictureAt(cursor, image, p.Rect.Right - p.Rect.Left, p.Rect.Bottom - p.Rect.Top);
  }
  return {};
}

std::string RTFPicture(const QImage& picture, int twipsWidth, int twipsHeight) {
  if (picture.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) return {};
  const QByteArray hex = png.toHex();
  std::string out = "{\\pict\\pngblip\\picw" + std::to_string(picture.width()) + "\\pich" +
                    std::to_string(picture.height()) + "\\picwgoal" + std::to_string(twipsWidth) +
                    "\\pichgoal" + std::to_string(twipsHeight) + "\r\n";
  for (qsizetype at = 0; at < hex.size(); at += kHexLine) {
    out.append(hex.constData() + at, static_cast<size_t>(std::min(kHexLine, hex.size() - at)));
    out += "\r\n";
  }
  out += "}";
  return out;
}

}  // namespace kes
