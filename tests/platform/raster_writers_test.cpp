// The straight BMP and PNG writers against Qt's own writers: the same bitmap bytes, and a
// PNG with the same pixels and the same chunks apart from the compressed data.
#include "platform/picture/raster_writers.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/canvas/image_canvas.h"
#include "tests/platform/sample_wheel.h"

namespace kes {
namespace {

using test::SampleWheel;

// A picture of odd colours so that each channel of each pixel shows where it went.
QImage Pattern(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 37 + y, y * 11 + 5, x ^ y));
  }
  return image;
}

QImage WithResolution(QImage image, int xPerMetre, int yPerMetre) {
  image.setDotsPerMeterX(xPerMetre);
  image.setDotsPerMeterY(yPerMetre);
  return image;
}

QByteArray QtWrites(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
  return bytes;
}

template <class Write>
QByteArray OursWrites(const QImage& image, Write write) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_EQ(write(image, buffer), QString());
  return bytes;
}

struct TPictureCase {
  const char* name;
  QImage image;
};

std::vector<TPictureCase> Pictures() {
  return {
      {"rows of 12 bytes, no padding", Pattern(4, 3)},
      {"rows padded by 3", Pattern(5, 2)},
      {"rows padded by 2", Pattern(6, 3)},
      {"rows padded by 1", Pattern(7, 4)},
      {"one pixel", Pattern(1, 1)},
      {"a wide row of several blocks", Pattern(30000, 2)},
      {"96 dpi", WithResolution(Pattern(9, 9), 3780, 3780)},
      {"other resolutions across and down", WithResolution(Pattern(9, 9), 2835, 11811)},
      {"an antialiased wheel", SampleWheel()},
  };
}

TEST(RasterWriters, BitmapBytesAreThoseOfQtsWriter) {
  std::vector<TPictureCase> cases = Pictures();
  QImage odd = Pattern(3, 3);
  odd.setDotsPerMeterY(-5);  // written as it stands
  cases.push_back({"a negative resolution", odd});
  for (const TPictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray ours = OursWrites(c.image, WriteBmp24);
    EXPECT_EQ(ours, QtWrites(c.image, "BMP"));
  }
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  EXPECT_NE(WriteBmp24(Pattern(2, 2).convertToFormat(QImage::Format_ARGB32), buffer), QString());
  EXPECT_EQ(buffer.size(), 0);
}

// PNG chunks by type, in order; IDAT data joined.
std::multimap<std::string, QByteArray> Chunks(const QByteArray& png, std::string& order) {
  std::multimap<std::string, QByteArray> chunks;
  EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
  for (qsizetype p = 8; p + 12 <= png.size();) {
    const auto byte = [&](qsizetype i) { return static_cast<uint32_t>(uint8_t(png[i])); };
    const uint32_t n = byte(p) << 24 | byte(p + 1) << 16 | byte(p + 2) << 8 | byte(p + 3);
    const std::string type = png.mid(p + 4, 4).toStdString();
    if (order.empty() || order.substr(order.size() - 4) != type) order += type;
    chunks.emplace(type, png.mid(p + 8, n));
    p += 12 + n;
  }
  return chunks;
}

TEST(RasterWriters, PngHoldsThePixelsAndTheChunksOfQtsWriter) {
  for (const TPictureCase& c : Pictures()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(PngRgbFits(c.image));
    const QByteArray ours = OursWrites(c.image, WritePngRgb);
    const QByteArray theirs = QtWrites(c.image, "PNG");
    std::string ourOrder, theirOrder;
    const auto ourChunks = Chunks(ours, ourOrder), theirChunks = Chunks(theirs, theirOrder);
    EXPECT_EQ(ourOrder, theirOrder);
    for (const char* type : {"IHDR", "pHYs", "IEND"}) {
      EXPECT_EQ(ourChunks.count(type), 1u) << type;
      EXPECT_EQ(ourChunks.find(type)->second, theirChunks.find(type)->second) << type;
    }
    QImage read = QImage::fromData(ours, "PNG");
    ASSERT_FALSE(read.isNull()) << "a reader must take the file";
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), c.image);
    EXPECT_EQ(read.dotsPerMeterX(), c.image.dotsPerMeterX());
    EXPECT_EQ(read.dotsPerMeterY(), c.image.dotsPerMeterY());
  }
}

TEST(RasterWriters, PngOfAnythingElseIsLeftToQt) {
  QImage withText = Pattern(4, 4);
  withText.setText("Title", "chart");
  QImage withSpace = Pattern(4, 4);
  withSpace.setColorSpace(QColorSpace::SRgb);
  const struct {
    const char* name;
    QImage image;
  } cases[] = {
      {"alpha", Pattern(4, 4).convertToFormat(QImage::Format_ARGB32)},
      {"indexed", Pattern(4, 4).convertToFormat(QImage::Format_Indexed8)},
      {"text entries", withText},
      {"a colour space", withSpace},
      {"no resolution", WithResolution(Pattern(4, 4), 0, -1)},
      {"no picture", QImage()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(PngRgbFits(c.image));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_NE(WritePngRgb(c.image, buffer), QString());
    EXPECT_EQ(buffer.size(), 0);
  }
}

TEST(RasterWriters, AFailingDeviceIsReported) {
  QBuffer closed;  // not open: every write fails
  EXPECT_NE(WriteBmp24(Pattern(5, 5), closed), QString());
  EXPECT_NE(WritePngRgb(Pattern(5, 5), closed), QString());
}

}  // namespace
}  // namespace kes
