// Pictures saved as GIF, BMP and PNG files and read back with real decoders (giflib's
// DGifSlurp, Qt's GIF, BMP and PNG readers); failed saves that leave an existing file whole.
#include "platform/picture/picture_file.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "platform/picture/gif_palette.h"
#include "tests/platform/gif_decoder.h"
#include "tests/platform/sample_wheel.h"
#include "tests/support/file_size_limit.h"

namespace kes {
namespace {

using test::kCubeTolerance;
using test::SampleWheel;

int MaxDistance(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      worst = std::max(worst, std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                                  std::abs(qBlue(p) - qBlue(q)));
    }
  }
  return worst;
}

QImage FewColours() {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int x = 5; x < 35; ++x) image.setPixel(x, 10, qRgb(0, 0, 128));
  for (int y = 12; y < 20; ++y) {
    for (int x = 8; x < 16; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
  }
  image.setPixel(39, 29, qRgb(0, 128, 0));
  image.setPixel(0, 0, qRgb(1, 2, 3));
  return image;
}

QImage Gradient() {
  QImage image(256, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 256; ++x) image.setPixel(x, y, qRgb(x, y * 4, 255 - x / 2));
  }
  return image;
}

QImage WiderThanAGif() {
  QImage image(65536, 1, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteContents(const QString& path, const QByteArray& data) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

uint32_t Le32(const QByteArray& b, int at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b.at(at + i));
  return v;
}

class PictureFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Every entry of the folder, hidden temporary files included.
  QStringList Entries(const QString& folder) const {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
  }
  QTemporaryDir dir_;
};

TEST_F(PictureFile, GifOfFewColoursReadsBackExactlyAndReplacesTheOldFile) {
  const QString path = Path("chart.gif");
  ASSERT_TRUE(WriteContents(path, "old picture"));
  const QImage image = FewColours();
  ASSERT_EQ(SavePictureFile(image, path, pfGif), QString());

  EXPECT_TRUE(Contents(path).startsWith("GIF87a"));
  const test::DecodedGif gif = test::DecodeGif(path);
  ASSERT_EQ(gif.error, QString());
  EXPECT_EQ(gif.screenWidth, 40);
  EXPECT_EQ(gif.screenHeight, 30);
  EXPECT_EQ(gif.imageCount, 1);
  EXPECT_EQ(gif.colorCount, 8);  // 5 colours in a table of 8
  EXPECT_EQ(gif.pixels, image);

  // A second decoder agrees.
  if (QImageReader::supportedImageFormats().contains("gif")) {
    EXPECT_EQ(QImage(path, "GIF").convertToFormat(QImage::Format_RGB32), image);
  }
  EXPECT_EQ(Entries(dir_.path()), QStringList{"chart.gif"});
}

TEST_F(PictureFile, GifOfManyColoursReadsBackWithinTheCubeTolerance) {
  const struct {
    const char* name;
    QImage image;
  } cases[] = {{"gradient", Gradient()}, {"antialiased wheel", SampleWheel()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Path(QString::fromLatin1(c.name) + ".gif");
    ASSERT_EQ(SavePictureFile(c.image, path, pfGif), QString());
    const test::DecodedGif gif = test::DecodeGif(path);
    ASSERT_EQ(gif.error, QString());
    ASSERT_EQ(gif.pixels.size(), c.image.size());
    EXPECT_EQ(gif.colorCount, 256);
    EXPECT_LE(MaxDistance(gif.pixels, c.image), kCubeTolerance);
    // The file holds the indexed picture without loss.
    EXPECT_EQ(gif.pixels, ToGifIndexed(c.image).convertToFormat(QImage::Format_RGB32));
  }
}

TEST_F(PictureFile, BmpAndPngReadBackExactly) {
  const QImage wheel = SampleWheel();

  const QString bmp = Path("chart.bmp");
  ASSERT_EQ(SavePictureFile(wheel, bmp, pfBmp), QString());
  const QByteArray b = Contents(bmp);
  ASSERT_GE(b.size(), 54);
  EXPECT_TRUE(b.startsWith("BM"));
  EXPECT_EQ(Le32(b, 2), static_cast<uint32_t>(b.size()));
  EXPECT_EQ(Le32(b, 18), 400u);                           // width
  EXPECT_EQ(Le32(b, 22), 400u);                           // height, bottom-up
  EXPECT_EQ(static_cast<uint8_t>(b.at(28)), 24);          // bits per pixel
  EXPECT_EQ(Le32(b, 10) + 400u * 400u * 3u, Le32(b, 2));  // rows of 1200 bytes, no padding
  EXPECT_EQ(QImage(bmp, "BMP").convertToFormat(QImage::Format_RGB32), wheel);

  const QString png = Path("chart.png");
  ASSERT_EQ(SavePictureFile(wheel, png, pfPng), QString());
  EXPECT_TRUE(Contents(png).startsWith("\x89PNG\r\n\x1a\n"));
  EXPECT_EQ(QImage(png, "PNG").convertToFormat(QImage::Format_RGB32), wheel);
}

TEST_F(PictureFile, MissingFolderIsReportedAndNothingIsWritten) {
  ASSERT_TRUE(WriteContents(Path("plain"), "a file, not a folder"));
  const struct {
    const char* name;
    TPictureFormat format;
    const char* folder;
    const char* expected;  // %1: the folder
  } cases[] = {
      {"GIF", pfGif, "missing", "SaveBmpAsGIF error. \n\rPath «%1» not found"},
      {"BMP", pfBmp, "missing", "SaveBmpAsBMP error. \n\rPath «%1» not found"},
      {"PNG", pfPng, "missing", "SaveBmpAsPNG error. \n\rPath «%1» not found"},
      {"folder is a file", pfGif, "plain", "SaveBmpAsGIF error. \n\rPath «%1» not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = Path(QString::fromLatin1(c.folder));
    EXPECT_EQ(SavePictureFile(FewColours(), folder + "/x", c.format),
              QString::fromUtf8(c.expected).arg(folder));
  }
  EXPECT_EQ(Entries(dir_.path()), QStringList{"plain"});
  EXPECT_EQ(Contents(Path("plain")), "a file, not a folder");
}

TEST_F(PictureFile, FailedSaveLeavesTheOldFileWholeAndNoTemporaryFile) {
  const QImage wheel = SampleWheel();  // every encoding of it is larger than 4 KiB
  const QString target = Path("target");
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  const QString folder = Path("folder");
  const struct {
    const char* name;
    TPictureFormat format;
    const char* kind;
    QImage image;
    QString path;
    bool sizeLimit;
    const char* reason;  // found in the text after "<br>"
  } cases[] = {
      {"GIF over the file-size limit", pfGif, "GIF", wheel, target, true, "Failed to write"},
      {"BMP over the file-size limit", pfBmp, "BMP", wheel, target, true, ""},
      {"PNG over the file-size limit", pfPng, "PNG", wheel, target, true, ""},
      {"GIF onto a folder", pfGif, "GIF", wheel, folder, false, "directory"},
      {"BMP onto a folder", pfBmp, "BMP", wheel, folder, false, "directory"},
      {"GIF wider than 65535", pfGif, "GIF", WiderThanAGif(), target, false, "at most 65535"},
      {"empty GIF", pfGif, "GIF", QImage(), target, false, "empty"},
      {"empty PNG", pfPng, "PNG", QImage(), target, false, "empty"},
  };
  ASSERT_TRUE(WriteContents(target, "the old picture"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString error;
    {
      std::optional<test::TFileSizeLimit> limit;
      if (c.sizeLimit) {
        limit.emplace(4096);
        ASSERT_TRUE(limit->Ok());
      }
      error = SavePictureFile(c.image, c.path, c.format);
    }
    const QString head = QStringLiteral("Cannot save %1x%2 %3 to %4<br>")
                             .arg(c.image.width())
                             .arg(c.image.height())
                             .arg(QString::fromLatin1(c.kind), c.path);
    EXPECT_TRUE(error.startsWith(head)) << error.toStdString();
    EXPECT_GT(error.size(), head.size()) << "the reason is missing";
    EXPECT_TRUE(error.mid(head.size()).contains(QString::fromLatin1(c.reason)))
        << error.toStdString();
    EXPECT_EQ(Contents(target), "the old picture");
    EXPECT_EQ(Entries(dir_.path()), (QStringList{"folder", "target"}));
    EXPECT_EQ(Entries(folder), QStringList());
  }
}

}  // namespace
}  // namespace kes
