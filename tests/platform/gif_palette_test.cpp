// The indexed form of a GIF: exact colours up to 256, the line colours of an antialiased
// drawing kept exactly beyond that, everything else within the colour cube's reach.
#include "platform/picture/gif_palette.h"

#include <QHash>
#include <QSet>
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/platform/sample_wheel.h"

namespace kes {
namespace {

// Nearest entry of a 6-level cube (0, 51, ..., 255): at most 25 off in each channel.
constexpr int kCubeTolerance = 3 * 25;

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

}  // namespace
}  // namespace kes
