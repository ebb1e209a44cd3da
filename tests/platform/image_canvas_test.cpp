// The screen bitmap: where lines, boxes, texts and fills land, pixel by pixel.
#include "platform/canvas/image_canvas.h"

#include <QImage>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/canvas/recording_canvas.h"

namespace kes {
namespace {

QColor At(const ImageCanvas& c, int x, int y) {
  return c.image().pixelColor(x, y);
}
bool Dark(const ImageCanvas& c, int x, int y) {
  const QColor p = At(c, x, y);
  return std::max({p.red(), p.green(), p.blue()}) < 100;
}
bool White(const ImageCanvas& c, int x, int y) {
  const QColor p = At(c, x, y);
  return std::min({p.red(), p.green(), p.blue()}) > 245;
}
bool Red(const ImageCanvas& c, int x, int y) {
  const QColor p = At(c, x, y);
  return p.red() > 240 && p.green() < 15 && p.blue() < 15;
}

// Any dark pixel in the box of pixels left .. right - 1, top .. bottom - 1.
bool AnyDark(const ImageCanvas& c, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (Dark(c, x, y)) return true;
    }
  }
  return false;
}

TEST(ImageCanvas, Has96DpiMetricsWhateverTheDisplay) {
  ImageCanvas canvas(300, 200);
  EXPECT_EQ(canvas.kind(), ckScreen);
  EXPECT_EQ(canvas.dpi(), 96);
  EXPECT_EQ(canvas.image().logicalDpiX(), 96);
  EXPECT_EQ(canvas.image().logicalDpiY(), 96);
  EXPECT_FALSE(canvas.monochrome());
  EXPECT_EQ(canvas.size(), QSize(300, 200));
  EXPECT_TRUE(White(canvas, 0, 0) && White(canvas, 299, 199));

  // Known widths and heights of DejaVu Sans at 96 dpi, on which the wheel's size checks rest.
  canvas.setFont({{"DejaVu Sans"}, 8});
  EXPECT_EQ(canvas.textExtent(QString::fromUtf8("80°")), QSize(19, 13));
  EXPECT_EQ(canvas.textHeight("W"), 13);
  canvas.setFontSize(9);
  EXPECT_EQ(canvas.textWidth("000"), 23);
  EXPECT_EQ(canvas.textHeight("000"), 14);
  EXPECT_EQ(canvas.fontAscent(), 11);
  canvas.setFontFamilies({"MS Sans Serif"});  // substituted by DejaVu Sans
  EXPECT_EQ(canvas.textWidth("000"), 23);
}

// At a device pixel ratio of 2 (a HiDPI screen) the canvas keeps its logical size and 96 dpi
// metrics, and draws into twice as many pixels each way: a one-pixel line is two device
// pixels wide and a letter's edges fall inside blocks of 2 x 2, as crisp as the screen.
TEST(ImageCanvas, DrawsInDevicePixelsAtTheScreensRatio) {
  ImageCanvas canvas(100, 60, kScreenDpi, 2);
  EXPECT_EQ(canvas.size(), QSize(100, 60));
  EXPECT_EQ(canvas.image().size(), QSize(200, 120));
  EXPECT_EQ(canvas.image().devicePixelRatio(), 2);
  canvas.setFont({{"DejaVu Sans"}, 8});
  EXPECT_EQ(canvas.textHeight("W"), 13) << "the same layout as at 96 dpi";
  canvas.line(10, 20, 60, 20);
  for (const int y : {40, 41}) EXPECT_TRUE(Dark(canvas, 60, y)) << y;
  for (const int y : {39, 42}) EXPECT_TRUE(White(canvas, 60, y)) << y;
  // Dots set in one call land on their 2 x 2 device pixels.
  canvas.setPixels(QPolygon({QPoint(70, 5), QPoint(99, 59)}), QColor(255, 0, 0));
  for (const auto& [x, y] : {std::pair{140, 10}, {141, 11}, {198, 118}, {199, 119}}) {
    EXPECT_TRUE(Red(canvas, x, y)) << x << "," << y;
  }
  EXPECT_TRUE(White(canvas, 70, 5)) << "not at the logical point's device pixel";
  // A letter drawn at full resolution: blocks of two colours.
  canvas.setTextColor(Qt::black);
  canvas.textOut(10, 30, QStringLiteral("Ag"));
  int mixed = 0;
  for (int y = 60; y < 90; y += 2) {
    for (int x = 20; x < 60; x += 2) {
      const QRgb p = canvas.image().pixel(x, y);
      mixed += canvas.image().pixel(x + 1, y) != p || canvas.image().pixel(x, y + 1) != p;
    }
  }
  EXPECT_GT(mixed, 10);
  EXPECT_THROW(ImageCanvas(10, 10, kScreenDpi, 0.5), std::invalid_argument);
}

TEST(ImageCanvas, RejectsAnEmptyBitmap) {
  EXPECT_THROW(ImageCanvas(0, 10), std::invalid_argument);
  EXPECT_THROW(ImageCanvas(10, -1), std::invalid_argument);
}

TEST(ImageCanvas, OnePixelLinesCoverExactlyTheirRowAndColumn) {
  ImageCanvas canvas(100, 100);
  canvas.line(10, 20, 60, 20);
  canvas.line(80, 10, 80, 60);
  EXPECT_TRUE(Dark(canvas, 30, 20));
  EXPECT_TRUE(White(canvas, 30, 19));
  EXPECT_TRUE(White(canvas, 30, 21));
  EXPECT_TRUE(Dark(canvas, 80, 40));
  EXPECT_TRUE(White(canvas, 79, 40));
  EXPECT_TRUE(White(canvas, 81, 40));
}

TEST(ImageCanvas, WidePensHaveRoundEnds) {
  ImageCanvas canvas(100, 100);
  canvas.setPen(Qt::black, 5);
  canvas.line(20, 50, 60, 50);
  for (int y = 48; y <= 52; ++y) EXPECT_TRUE(Dark(canvas, 40, y)) << y;
  EXPECT_TRUE(White(canvas, 40, 47));
  EXPECT_TRUE(White(canvas, 40, 53));
  EXPECT_TRUE(Dark(canvas, 62, 50));  // the cap reaches half the width past the end
  EXPECT_TRUE(White(canvas, 63, 50));
  // A square cap would fill this corner pixel too.
  EXPECT_GT(qGray(At(canvas, 62, 48).rgb()), qGray(At(canvas, 60, 48).rgb()) + 100);
}

TEST(ImageCanvas, RectangleAndEllipseLeaveOutTheRightAndBottomEdges) {
  ImageCanvas canvas(100, 100);
  canvas.setBrush(Qt::red);
  canvas.rectangle(10, 10, 30, 20);
  EXPECT_TRUE(Dark(canvas, 10, 15));
  EXPECT_TRUE(Dark(canvas, 29, 15));
  EXPECT_TRUE(White(canvas, 30, 15));
  EXPECT_TRUE(Dark(canvas, 20, 10));
  EXPECT_TRUE(Dark(canvas, 20, 19));
  EXPECT_TRUE(White(canvas, 20, 20));
  EXPECT_TRUE(Red(canvas, 20, 15));

  canvas.ellipse(40, 30, 61, 51);  // 21 pixels across: centre on pixel (50, 40)
  EXPECT_TRUE(Dark(canvas, 40, 40));
  EXPECT_TRUE(Dark(canvas, 60, 40));
  EXPECT_TRUE(White(canvas, 61, 40));
  EXPECT_TRUE(White(canvas, 39, 40));
  EXPECT_TRUE(Dark(canvas, 50, 50));
  EXPECT_TRUE(White(canvas, 50, 51));
  EXPECT_TRUE(Red(canvas, 50, 40));
  EXPECT_TRUE(White(canvas, 41, 31));  // outside the curve, inside the box
}

TEST(ImageCanvas, TextCellStartsAtTheGivenTopLeftWithAnOpaqueBoxOnASolidBrush) {
  ImageCanvas canvas(200, 100);
  canvas.setFont({{"DejaVu Sans"}, 12});
  canvas.setBrush(Qt::red, bsSolid);
  const QString text = "Ag";
  const QSize cell = canvas.textExtent(text);
  canvas.textOut(20, 30, text);
  EXPECT_TRUE(Red(canvas, 20, 30));  // the cell's top-left corner
  EXPECT_TRUE(Red(canvas, 20 + cell.width() - 1, 30));
  EXPECT_TRUE(White(canvas, 20 + cell.width(), 30));   // right edge excluded
  EXPECT_TRUE(White(canvas, 20, 30 + cell.height()));  // bottom edge excluded
  EXPECT_TRUE(White(canvas, 19, 30));
  EXPECT_TRUE(AnyDark(canvas, 20, 30, 20 + cell.width(), 30 + cell.height()));

  canvas.setBrush(Qt::red, bsClear);
  canvas.textOut(120, 30, text);
  EXPECT_TRUE(White(canvas, 120, 30));  // see-through
  EXPECT_TRUE(AnyDark(canvas, 120, 30, 120 + cell.width(), 30 + cell.height()));
  EXPECT_FALSE(AnyDark(canvas, 110, 0, 200, 30));  // nothing above the cell
  EXPECT_FALSE(AnyDark(canvas, 110, 30 + cell.height(), 200, 100));
}

TEST(ImageCanvas, RotatedTextTurnsCounterClockwiseAboutItsAnchor) {
  ImageCanvas canvas(200, 200);
  canvas.setFont({{"DejaVu Sans"}, 12});
  canvas.setBrush(Qt::white, bsClear);
  const QSize cell = canvas.textExtent("WWWW");
  canvas.rotatedTextOut(100, 150, "WWWW", 90);  // reads upward, cell to the right of x = 100
  EXPECT_TRUE(AnyDark(canvas, 100, 150 - cell.width(), 100 + cell.height(), 150));
  EXPECT_FALSE(AnyDark(canvas, 0, 0, 99, 200));
  EXPECT_FALSE(AnyDark(canvas, 0, 151, 200, 200));
}

TEST(ImageCanvas, AnnularSectorFillsOnlyItsPartOfTheRing) {
  ImageCanvas canvas(200, 200);
  // From 9 o'clock counter-clockwise to 6 o'clock: the lower-left quarter of the ring.
  canvas.fillAnnularSector({100, 100}, 80, 40, 0, 270, Qt::red);
  EXPECT_TRUE(Red(canvas, 57, 142));     // chart angle 315, radius 60
  EXPECT_TRUE(White(canvas, 57, 57));    // chart angle 45: upper left
  EXPECT_TRUE(White(canvas, 142, 142));  // chart angle 225: lower right
  EXPECT_TRUE(White(canvas, 86, 114));   // radius 20, inside the inner circle
  EXPECT_TRUE(White(canvas, 35, 165));   // radius 92, outside the outer circle
  EXPECT_TRUE(Red(canvas, 30, 100));     // on the 9 o'clock edge, inside
  EXPECT_TRUE(Red(canvas, 99, 170));     // beside the 6 o'clock edge, inside
  EXPECT_TRUE(White(canvas, 100, 170));  // beside it, outside

  // A sign across chart angle 0: from 10 counter-clockwise to 350.
  ImageCanvas wrap(200, 200);
  wrap.fillAnnularSector({100, 100}, 80, 40, 10, 350, Qt::red);
  EXPECT_TRUE(Red(wrap, 40, 100));
  EXPECT_TRUE(White(wrap, 160, 100));
  EXPECT_TRUE(White(wrap, 100, 40));
}

// The recording canvas's idea of a sector must match what the painter fills: every pixel the
// painter covers fully is inside, every untouched one outside.
TEST(ImageCanvas, SectorPixelsAgreeWithTheRecordedGeometry) {
  struct Case {
    const char* name;
    int rOuter, rInner;
    double a1, a2;
  } const cases[] = {
      {"a house", 90, 60, 137.3, 101.8},
      {"across 0", 90, 60, 20, 340},
      {"pie to the centre", 50, 0, 200, 100},
      {"full ring", 90, 70, 0, 360},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImageCanvas image(200, 200);
    RecordingCanvas recorded;
    image.fillAnnularSector({100, 100}, c.rOuter, c.rInner, c.a1, c.a2, Qt::red);
    recorded.fillAnnularSector({100, 100}, c.rOuter, c.rInner, c.a1, c.a2, Qt::red);
    const CanvasCall& sector = recorded.calls().at(0);
    int inside = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) {
        if (Red(image, x, y)) {
          EXPECT_TRUE(SectorContains(sector, {x, y})) << x << "," << y;
          ++inside;
        } else if (White(image, x, y)) {
          EXPECT_FALSE(SectorContains(sector, {x, y})) << x << "," << y;
        }
      }
    }
    EXPECT_GT(inside, 100);
  }
}

TEST(ImageCanvas, ClippingAndNotXorPen) {
  ImageCanvas canvas(100, 100);
  canvas.save();
  canvas.setClipRect(QRect(0, 0, 50, 100));
  canvas.line(10, 50, 90, 50);
  canvas.restore();
  EXPECT_TRUE(Dark(canvas, 30, 50));
  EXPECT_TRUE(White(canvas, 70, 50));
  canvas.line(10, 60, 90, 60);  // the clip went with restore()
  EXPECT_TRUE(Dark(canvas, 70, 60));

  // A not-xor mark drawn twice leaves no trace.
  canvas.setPenMode(pmNotXor);
  canvas.line(20, 10, 20, 90);
  EXPECT_TRUE(Dark(canvas, 20, 30));
  EXPECT_TRUE(White(canvas, 20, 50));  // inverted where it crossed the line
  canvas.line(20, 10, 20, 90);
  EXPECT_TRUE(White(canvas, 20, 30));
  EXPECT_TRUE(Dark(canvas, 20, 50));
}

// Many pixels in one call land exactly as one setPixel each would, over antialiased shapes,
// at the bitmap's edges and beyond, inside a clip, and in colours that blend.
TEST(ImageCanvas, SetPixelsMatchesSetPixelOneByOne) {
  struct Case {
    const char* what;
    QColor color;
    std::optional<QRect> clip;
  };
  const Case cases[] = {
      {"opaque", QColor(200, 30, 90), std::nullopt},
      {"opaque, clipped", QColor(10, 200, 40), QRect(20, 15, 40, 30)},
      {"translucent", QColor(0, 0, 255, 100), std::nullopt},
      {"translucent, clipped", QColor(255, 128, 0, 30), QRect(5, 5, 50, 50)},
      {"opaque, given as hue", QColor::fromHsv(200, 180, 150), std::nullopt},
  };
  QPolygon points;
  for (int k = 0; k < 400; ++k) points << QPoint((k * 37) % 110 - 5, (k * 53) % 90 - 5);
  points << QPoint(0, 0) << QPoint(99, 79) << QPoint(100, 79) << QPoint(99, 80) << QPoint(-1, 40)
         << QPoint(50, 50) << QPoint(50, 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImageCanvas batched(100, 80), single(100, 80);
    for (ImageCanvas* canvas : {&batched, &single}) {
      canvas->setBrush(QColor(240, 220, 100));
      canvas->ellipse(10, 10, 70, 60);
      canvas->setPenWidth(3);
      canvas->line(0, 79, 99, 0);
      if (c.clip) canvas->setClipRect(*c.clip);
    }
    batched.setPixels(points, c.color);
    for (const QPoint& p : points) single.setPixel(p.x(), p.y(), c.color);
    EXPECT_EQ(batched.image(), single.image());
  }
  // Known pixels: the colour itself where it is opaque, nothing outside the clip.
  ImageCanvas canvas(100, 80);
  canvas.setClipRect(QRect(0, 0, 50, 80));
  canvas.setPixels(QPolygon({QPoint(49, 3), QPoint(50, 3)}), QColor(200, 30, 90));
  EXPECT_EQ(At(canvas, 49, 3), QColor(200, 30, 90));
  EXPECT_TRUE(White(canvas, 50, 3));
}

// Texts measure the same on a canvas that has measured them before in other fonts as on a
// fresh one.
TEST(ImageCanvas, TextExtentsKeepToTheirFont) {
  ImageCanvas canvas(200, 100);
  const QStringList texts = {"M1", "J15", "Dec 2021", "0.0001", "\u2191"};
  const int sizes[] = {7, 8, 12, 8, 7, 20};
  for (int round = 0; round < 2; ++round) {
    for (const int points : sizes) {
      for (const bool bold : {false, true}) {
        CanvasFont font;
        font.families = {QStringLiteral("DejaVu Sans")};
        font.points = points;
        font.bold = bold;
        canvas.setFont(font);
        ImageCanvas fresh(200, 100);
        fresh.setFont(font);
        for (const QString& text : texts) {
          SCOPED_TRACE(text.toStdString() + " at " + std::to_string(points));
          EXPECT_EQ(canvas.textExtent(text), fresh.textExtent(text));
        }
      }
    }
  }
}

TEST(ImageCanvas, DrawTextAlignsWrapsAndMeasures) {
  ImageCanvas canvas(200, 100);
  canvas.setFont({{"DejaVu Sans"}, 9});
  canvas.setBrush(Qt::white, bsClear);
  const int line = canvas.textHeight("W");

  QRect measured(10, 10, 60, 0);
  const int height = canvas.drawText(measured, tfWordBreak | tfCalcRect, "one two three four");
  EXPECT_GT(height, line);  // wrapped onto more lines
  EXPECT_EQ(measured.height(), height);
  EXPECT_LE(measured.width(), 60);
  EXPECT_EQ(measured.topLeft(), QPoint(10, 10));
  EXPECT_FALSE(AnyDark(canvas, 0, 0, 200, 100));  // measuring draws nothing

  QRect single(0, 0, 0, 0);
  canvas.drawText(single, tfSingleLine | tfCalcRect, "one two");
  EXPECT_EQ(single.size(), canvas.textExtent("one two"));

  QRect cell(0, 0, 200, 40);
  canvas.drawText(cell, tfSingleLine | tfCenter | tfVCenter | tfNoPrefix, "III");
  EXPECT_TRUE(AnyDark(canvas, 90, 10, 110, 30));
  EXPECT_FALSE(AnyDark(canvas, 0, 0, 80, 40));
  EXPECT_FALSE(AnyDark(canvas, 120, 0, 200, 40));

  canvas.setBrush(Qt::red, bsSolid);  // opaque behind the text only, as textOut
  QRect opaque(0, 45, 200, line);
  canvas.drawText(opaque, tfSingleLine | tfNoPrefix, "WW");
  EXPECT_TRUE(Red(canvas, 0, 45));
  EXPECT_TRUE(White(canvas, canvas.textWidth("WW") + 2, 45));
  canvas.setBrushStyle(bsClear);

  QRect clipped(0, 60, 10, line);
  canvas.drawText(clipped, tfSingleLine, "WWWWWWWW");
  EXPECT_FALSE(AnyDark(canvas, 11, 60, 200, 60 + line));
}

TEST(ImageCanvas, PixelsPolygonsAndPies) {
  ImageCanvas canvas(100, 100);
  canvas.setPixel(5, 5, Qt::red);
  EXPECT_TRUE(Red(canvas, 5, 5));
  EXPECT_TRUE(White(canvas, 6, 5));

  canvas.setBrush(Qt::red);
  canvas.polygon(QPolygon({QPoint(10, 20), QPoint(40, 20), QPoint(40, 50), QPoint(10, 50)}));
  EXPECT_TRUE(Red(canvas, 25, 35));
  EXPECT_TRUE(Dark(canvas, 10, 35));
  EXPECT_TRUE(Dark(canvas, 40, 35));
  EXPECT_TRUE(White(canvas, 41, 35));

  canvas.pie(50, 50, 91, 91, 0, 90);  // upper-right quarter of the circle about (70, 70)
  EXPECT_TRUE(Red(canvas, 78, 62));
  EXPECT_TRUE(White(canvas, 62, 78));
}

// The bitmap handed over is the one drawn, at its density, shared with no one; the canvas
// draws nothing after it.
TEST(ImageCanvas, HandsItsBitmapOverWhenDone) {
  ImageCanvas canvas(40, 30, 192);
  canvas.setPixel(5, 5, Qt::red);
  const QImage drawn = canvas.image().copy();
  const uchar* const bits = canvas.image().constBits();
  QImage taken = canvas.TakeImage();
  EXPECT_EQ(taken, drawn);
  EXPECT_EQ(taken.logicalDpiX(), 192);
  EXPECT_EQ(taken.constBits(), bits) << "not copied";
  EXPECT_TRUE(taken.isDetached());
  EXPECT_THROW(canvas.setPixel(1, 1, Qt::red), std::runtime_error);
}

}  // namespace
}  // namespace kes
