#include "present/reports/report_pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include "core/model/print_units.h"
#include "platform/canvas/image_canvas.h"

namespace kes {
namespace {

// Hexadecimal digits per line of a picture group; line breaks are ignorable in RTF.
constexpr qsizetype kHexLine = 128;

}  // namespace

std::string InsertPictures(QTextCursor& cursor, const TAPictureProps& pictures) {
  QTextDocument* document = cursor.document();
  if (document == nullptr) return {};
  for (const TPictureProps& p : pictures) {
    const QString file = QString::fromStdString(p.FileName);
    const QImage image = QImageReader(file).read();
    if (image.isNull()) return "No matching object found for\r" + p.FileName;
    const int width = p.Rect.Right - p.Rect.Left, height = p.Rect.Bottom - p.Rect.Top;
    // The resource, not the file, is what the view shows: the file may go right after.
    static int serial = 0;
    const QUrl url(QStringLiteral("kes-picture:%1/%2").arg(++serial).arg(file));
    document->addResource(QTextDocument::ImageResource, url, image);
    QTextImageFormat format;
    format.setName(url.toString());
    format.setWidth(width);
    format.setHeight(height);
    format.setProperty(kPictureTwipsWidth, PixelsToTwips(width, kScreenDpi));
    format.setProperty(kPictureTwipsHeight, PixelsToTwips(height, kScreenDpi));
    cursor.insertImage(format);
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
