// The GIF writer against giflib's own writer: the same bytes for pictures of every table size,
// of noise that fills the code table again and again, of long runs and of a real drawing; and
// Qt's reader, where it has one, reads back the same pixels.
#include "platform/picture/gif_writer.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QImageReader>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/picture/gif_palette.h"
#include "tests/platform/sample_wheel.h"

namespace kes {
namespace {

int AppendToArray(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
  return length;
}

// The picture as giflib's EGif calls write it: screen and image descriptors, the global
// colour table, the rows one by one.
QByteArray GiflibWrites(const QImage& indexed) {
  QByteArray bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, AppendToArray, &error);
  EXPECT_NE(gif, nullptr);
  if (!gif) return {};
  std::vector<GifColorType> colors;
  for (const QRgb c : indexed.colorTable()) {
    colors.push_back({static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                      static_cast<GifByteType>(qBlue(c))});
  }
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colors.size()), colors.data());
  const int w = indexed.width(), h = indexed.height();
  EXPECT_EQ(EGifPutScreenDesc(gif, w, h, 8, 0, map), GIF_OK);
  EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr), GIF_OK);
  std::vector<GifPixelType> line(static_cast<size_t>(w));
  for (int y = 0; y < h; ++y) {
    line.assign(indexed.constScanLine(y), indexed.constScanLine(y) + w);
    EXPECT_EQ(EGifPutLine(gif, line.data(), w), GIF_OK);
  }
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  GifFreeMapObject(map);
  return bytes;
}

QByteArray OursWrites(const QImage& indexed) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_EQ(WriteGif(indexed, buffer), QString());
  return bytes;
}

// An indexed picture of `colors` table entries (grey levels) whose pixels `index` gives.
template <class Index>
QImage Indexed(int w, int h, int colors, Index index) {
  QImage image(w, h, QImage::Format_Indexed8);
  QList<QRgb> table;
  for (int i = 0; i < colors; ++i) table.push_back(qRgb(i, 255 - i, (i * 7) & 255));
  image.setColorTable(table);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.scanLine(y)[x] = static_cast<uchar>(index(x, y) % colors);
  }
  return image;
}

// Pseudo-random indices: no string repeats for long, so the code table fills and is cleared
// many times over.
QImage Noise(int w, int h, int colors) {
  uint32_t state = 12345;
  return Indexed(w, h, colors, [&](int, int) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>(state >> 16);
  });
}

TEST(GifWriter, BytesAreThoseOfGiflibsWriter) {
  const struct {
    const char* name;
    QImage image;
  } cases[] = {
      {"one pixel", Indexed(1, 1, 2, [](int, int) { return 1; })},
      {"two colours, a checkerboard", Indexed(7, 5, 2, [](int x, int y) { return x + y; })},
      {"four colours", Indexed(13, 11, 4, [](int x, int y) { return x * y; })},
      {"noise of 16 colours", Noise(200, 150, 16)},
      {"noise of 256 colours", Noise(300, 200, 256)},
      {"one colour, long runs", Indexed(2000, 300, 128, [](int, int) { return 77; })},
      {"runs of every length",
       Indexed(997, 61, 64, [](int x, int y) { return (x * x / (y + 3)) / 5 + y; })},
      {"bands of noise and of one colour by turns",
       Indexed(500, 200, 32,
               [](int x, int y) { return (y / 10) % 2 != 0 ? (x * 7919 + y * 104729) / 13 : 3; })},
      {"wide rows, several blocks of output", Noise(60000, 3, 256)},
      {"an antialiased wheel", ToGifIndexed(test::SampleWheel())},
  };
  const bool qtReadsGif = QImageReader::supportedImageFormats().contains("gif");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray ours = OursWrites(c.image);
    EXPECT_EQ(ours, GiflibWrites(c.image));
    if (qtReadsGif) {
      EXPECT_EQ(QImage::fromData(ours, "GIF").convertToFormat(QImage::Format_RGB32),
                c.image.convertToFormat(QImage::Format_RGB32));
    }
  }
}

TEST(GifWriter, RefusesWhatAGifCannotHoldAndReportsAFailingDevice) {
  const struct {
    const char* name;
    QImage image;
    const char* reason;
  } cases[] = {
      {"not indexed", QImage(4, 4, QImage::Format_RGB32), "not an indexed picture"},
      {"three colours", Indexed(4, 4, 3, [](int x, int) { return x; }), "not an indexed picture"},
      {"no pixels", QImage(), "not an indexed picture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteGif(c.image, buffer).contains(QString::fromLatin1(c.reason)));
    EXPECT_EQ(buffer.size(), 0);
  }
  QBuffer closed;  // not open: every write fails
  EXPECT_TRUE(WriteGif(Noise(5, 5, 4), closed).startsWith("Failed to write to given file: "));
}

}  // namespace
}  // namespace kes
