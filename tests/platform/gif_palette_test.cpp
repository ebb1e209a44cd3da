// The indexed form of a GIF: exact colours up to 256, the line colours of an antialiased
// drawing kept exactly beyond that, everything else within the colour cube's reach.
#include "platform/picture/gif_palette.h"

#include <QHash>
#include <QSet>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "tests/platform/sample_wheel.h"

namespace kes {
namespace {

using test::kCubeTolerance;

int Distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

TEST(GifPalette, TableSizeIsThePowerOfTwoAtOrAboveTheColourCount) {
  const struct {
    int colors;
    int size;
  } cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {5, 8}, {129, 256}, {256, 256}, {300, 256}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colors);
    EXPECT_EQ(GifPaletteSize(c.colors), c.size);
  }
}

TEST(GifPalette, FewColoursKeepEveryColourAndTheGroundComesFirst) {
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(QColor(240, 240, 230));
  const QRgb marks[] = {qRgb(255, 0, 0), qRgb(0, 0, 128), qRgb(1, 2, 3), qRgb(0, 128, 0)};
  for (int k = 0; k < 4; ++k) image.setPixel(3 * k, 4, marks[k]);

  const QImage indexed = ToGifIndexed(image);
  ASSERT_EQ(indexed.format(), QImage::Format_Indexed8);
  ASSERT_EQ(indexed.colorCount(), 8);  // 5 colours, padded with black
  EXPECT_EQ(indexed.color(0), qRgb(240, 240, 230));
  for (int i = 5; i < 8; ++i) EXPECT_EQ(indexed.color(i), qRgb(0, 0, 0));
  EXPECT_EQ(indexed.convertToFormat(QImage::Format_RGB32), image);
  EXPECT_TRUE(ToGifIndexed(QImage()).isNull());
}

TEST(GifPalette, AntialiasedWheelKeepsItsFrequentColoursExactly) {
  ImageCanvas canvas(400, 400);
  test::DrawSampleWheel(canvas);
  const QImage& image = canvas.image();
  QHash<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  }
  ASSERT_GT(counts.size(), 256) << "the sample must need quantising";
  // Lines with a good run of full-strength pixels keep their colour exactly; a 1-pixel
  // diagonal line has no such pixel and only shades, which need not.
  QSet<QRgb> kept{qRgb(255, 255, 255)};
  for (const QColor& c : test::SampleWheelLineColors()) {
    if (counts.value(c.rgb()) >= 100) kept.insert(c.rgb());
  }
  ASSERT_GE(kept.size(), 1 + 4) << "the sample must draw some lines at full strength";

  const QImage indexed = ToGifIndexed(image);
  ASSERT_EQ(indexed.format(), QImage::Format_Indexed8);
  ASSERT_EQ(indexed.colorCount(), 256);
  EXPECT_EQ(indexed.color(0), qRgb(255, 255, 255));  // the ground is GIF's background
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb was = image.pixel(x, y);
      const QRgb now = indexed.pixel(x, y);
      if (kept.contains(was)) {
        ASSERT_EQ(now, was) << x << "," << y;
      } else {
        ASSERT_LE(Distance(now, was), kCubeTolerance) << x << "," << y;
      }
    }
  }
}

TEST(GifPalette, ExactlyTwoHundredFiftySixColoursNeedNoQuantising) {
  QImage image(16, 16, QImage::Format_RGB32);
  for (int i = 0; i < 256; ++i) image.setPixel(i % 16, i / 16, qRgb(i, 255 - i, (i * 7) % 256));
  const QImage indexed = ToGifIndexed(image);
  EXPECT_EQ(indexed.colorCount(), 256);
  EXPECT_EQ(indexed.convertToFormat(QImage::Format_RGB32), image);
}

// Each pixel takes the table entry Qt's own conversion to an indexed picture gives it, for
// pictures of few colours, of many, and of unrelated neighbours (no runs to share a lookup).
TEST(GifPalette, PixelsTakeTheEntriesOfQtsConversion) {
  ImageCanvas canvas(400, 400);
  test::DrawSampleWheel(canvas);
  QImage gradient(256, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 256; ++x) gradient.setPixel(x, y, qRgb(x, y * 4, 255 - x / 2));
  }
  QImage noise(97, 61, QImage::Format_RGB32);
  uint32_t seed = 12345;
  for (int y = 0; y < noise.height(); ++y) {
    for (int x = 0; x < noise.width(); ++x) {
      seed = seed * 1664525 + 1013904223;
      noise.setPixel(x, y, 0xFF000000u | seed >> 8);
    }
  }
  QImage few(30, 20, QImage::Format_RGB32);
  few.fill(qRgb(0, 0, 0));
  for (int x = 0; x < 30; ++x) few.setPixel(x, x % 20, qRgb(200, 10, 10));
  const struct {
    const char* name;
    QImage image;
  } cases[] = {
      {"an antialiased wheel", canvas.image()},
      {"a gradient", gradient},
      {"noise", noise},
      {"few colours with black, which also pads the table", few},
      {"with alpha", gradient.convertToFormat(QImage::Format_ARGB32)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage ours = ToGifIndexed(c.image);
    const QImage theirs = c.image.convertToFormat(QImage::Format_RGB32)
                              .convertToFormat(QImage::Format_Indexed8, ours.colorTable());
    ASSERT_EQ(ours.size(), theirs.size());
    for (int y = 0; y < ours.height(); ++y) {
      ASSERT_EQ(std::memcmp(ours.constScanLine(y), theirs.constScanLine(y), ours.width()), 0)
          << "row " << y;
    }
  }
}

}  // namespace
}  // namespace kes
