// Pictures and fonts of the reports: GIF saving with its placard and messages (read back with
// giflib), the gauge, pictures inserted into a report document, the balance chart, font
// presets, text widths in twips and the small bitmap routines.
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <map>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"
#include "core/model/settings/preferences.h"
#include "core/ui/astro_fonts.h"
#include "present/reports/balance_chart.h"
#include "present/reports/bitmap_helpers.h"
#include "present/reports/font_presets.h"
#include "present/reports/gauge.h"
#include "present/reports/gif_save.h"
#include "present/reports/report_pictures.h"
#include "present/reports/text_twips.h"
#include "tests/platform/gif_decoder.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

// Each test gets its own temporary folder, so the GIFs and pictures it writes never meet those of
// another test, and leftovers can be counted.
class PicturesTest : public ::testing::Test {
 protected:
  // Without a valid folder every path would point nowhere and the tests would report file errors
  // of their own making, so the test stops here.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Files only, hidden ones included, so a test can check that a failed save left nothing behind,
  // whatever its name.
  QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir dir_;
};

// Pixels of text drawn with anti-aliasing: those nearer the colour than the background.
template <class Near>
int CountPixels(const QImage& image, Near near) {
  // The predicate's bool adds 0 or 1 for each pixel. A predicate is used rather than one colour
  // because anti-aliased text is drawn in blended shades.
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += near(QColor(image.pixel(x, y)));
  }
  return n;
}

// An exact match on RGB with the alpha byte masked off, so a pixel read as 0xFFrrggbb matches a
// qRgb value. It suits flat fills such as bars, where the exact colour appears.
int CountColour(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  }
  return n;
}

TEST_F(PicturesTest, AnEmptyBitmapIsSavedAsAPlacard) {
  // A null image is not just rejected: the call replaces it with the 150x30 placard, and that
  // placard is what gets written.
  QImage empty;
  const QString file = Path("empty.gif");
  EXPECT_EQ(SaveBmpAsGIF(file, &empty), "");
  EXPECT_EQ(empty.size(), QSize(150, 30));
  const test::DecodedGif gif = test::DecodeGif(file);
  ASSERT_EQ(gif.error, "");
  EXPECT_EQ(gif.pixels.size(), QSize(150, 30));
  // The red text "SaveBmpAsGIF: 0x0" from (2, 2) on white.
  const int red = CountPixels(gif.pixels, [](const QColor& c) {
    return c.red() > 150 && c.green() < 150 && c.green() == c.blue();
  });
  EXPECT_GT(red, 50);
  // The text starts at (2, 2), so both corners stay background.
  EXPECT_EQ(gif.pixels.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(gif.pixels.pixel(149, 29), qRgb(255, 255, 255));

  // A width with no height counts as empty too and is replaced the same way.
  QImage noHeight(40, 0, QImage::Format_RGB32);
  EXPECT_EQ(SaveBmpAsGIF(Path("flat.gif"), &noHeight), "");
  EXPECT_EQ(noHeight.size(), QSize(150, 30));
}

TEST_F(PicturesTest, SaveBmpAsGIFSaysWhatWentWrongAndLeavesNoFile) {
  // With 65536 distinct colours the picture cannot shrink to a tiny GIF, so the 1024-byte limit
  // further down must stop the write partway.
  QImage picture(256, 256, QImage::Format_RGB32);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) picture.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
  }
  EXPECT_EQ(SaveBmpAsGIF(Path("a.gif"), nullptr), "SaveBmpAsGIF error. Bmp= nil");

  const QString missing = Path("no/such/folder");
  QImage empty;
  EXPECT_EQ(SaveBmpAsGIF(missing + "/a.gif", &empty),
            "SaveBmpAsGIF error. \n\rPath «" + missing + "» not found");
  EXPECT_TRUE(empty.isNull()) << "the bitmap is left alone when nothing can be written";

  // A folder that is a regular file.
  QFile blocker(Path("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // A path through a regular file is reported exactly like a missing folder.
  EXPECT_EQ(SaveBmpAsGIF(Path("blocker/a.gif"), &picture),
            "SaveBmpAsGIF error. \n\rPath «" + Path("blocker") + "» not found");

  QString error;
  {
    // The limit holds only inside these braces, so the checks after it run without it.
    test::TFileSizeLimit limit(1024);
    ASSERT_TRUE(limit.Ok());
    error = SaveBmpAsGIF(Path("full.gif"), &picture);
  }
  // Only the start of the message is fixed: the size, the path and the "<br>" separator. What
  // follows is left unchecked.
  EXPECT_TRUE(error.startsWith("Cannot save 256x256 GIF to " + Path("full.gif") + "<br>"))
      << error.toStdString();
  // Neither the failed saves nor the cut-short write left a.gif, full.gif or any other file.
  EXPECT_EQ(Files(), QStringList{"blocker"});
}

TEST_F(PicturesTest, GaugeBarsAroundTheCentre) {
  const QString file = Path("gauge.gif");
  ASSERT_TRUE(CreateGauge(180, 0, file, 50, 30, 100, {}));
  const test::DecodedGif gif = test::DecodeGif(file);
  ASSERT_EQ(gif.error, "");
  const QImage& g = gif.pixels;
  ASSERT_EQ(g.size(), QSize(180, 20));  // 180 / 9
  // c = 90, scale 0.9: red 45 pixels up to the centre, lime 27 from it; the band is rows
  // 4..16, the yellow line columns 89 and 90, rows 2..18.
  const QRgb red = qRgb(255, 0, 0), lime = qRgb(0, 255, 0), yellow = qRgb(255, 255, 0),
             white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
  // 90 - 45 = 45, so red starts at column 46 and column 45 is white. 90 + 27 = 117, so lime ends
  // at column 116. The yellow line covers columns 89 and 90, so the bars are sampled at 88 and 91.
  EXPECT_EQ(g.pixel(46, 10), red);
  EXPECT_EQ(g.pixel(45, 10), white);
  EXPECT_EQ(g.pixel(88, 4), red);
  EXPECT_EQ(g.pixel(88, 3), white);
  EXPECT_EQ(g.pixel(88, 16), red);
  EXPECT_EQ(g.pixel(88, 17), white);
  EXPECT_EQ(g.pixel(91, 10), lime);
  EXPECT_EQ(g.pixel(116, 10), lime);
  EXPECT_EQ(g.pixel(117, 10), white);
  EXPECT_EQ(g.pixel(89, 2), yellow);
  EXPECT_EQ(g.pixel(90, 18), yellow);
  // Row 1 lies just above the yellow line's first row, 2.
  EXPECT_EQ(g.pixel(90, 1), black);  // the frame
  EXPECT_EQ(g.pixel(0, 0), white);
  // Blue clearly above red, with red equal to green, accepts navy and its blends with white.
  const int navy = CountPixels(
      g, [](const QColor& c) { return c.blue() > c.red() + 40 && c.red() == c.green(); });
  EXPECT_GT(navy, 20);  // the labels

  // A range beyond 100 draws as 100; a bad value below zero as the same distance.
  ASSERT_TRUE(CreateGauge(180, 0, Path("wide.gif"), -50, 30, -250, {}));
  // The whole image must equal g, not just a few pixels.
  EXPECT_EQ(test::DecodeGif(Path("wide.gif")).pixels, g);
  // Good beyond the range stops at the range: lime up to the right edge.
  ASSERT_TRUE(CreateGauge(180, 0, Path("full.gif"), 0, 150, 100, {}));
  // With scale 0.9, 90 + 150 * 0.9 would pass the edge, but the bar stops at the range: 90 + 100 *
  // 0.9 = 180, so lime reaches the last column, 179.
  EXPECT_EQ(test::DecodeGif(Path("full.gif")).pixels.pixel(179, 10), lime);

  // A range of zero fails and writes no file.
  EXPECT_FALSE(CreateGauge(180, 0, Path("none.gif"), 50, 30, 0, {}));
  EXPECT_FALSE(QFile::exists(Path("none.gif")));

  // Too small to have a height: the placard.
  ASSERT_TRUE(CreateGauge(8, 1, Path("tiny.gif"), 1, 1, 10, {}));
  EXPECT_EQ(test::DecodeGif(Path("tiny.gif")).pixels.size(), QSize(150, 30));

  // The export by name, UTF-8 file name.
  const QByteArray exported = Path("export.gif").toUtf8();
  // The global export takes the path as UTF-8 bytes and accepts an empty or null last argument. On
  // equal input it gives the same picture as the kes function.
  ASSERT_TRUE(::CreateGauge(180, 0, exported.constData(), 50, 30, 100, ""));
  EXPECT_EQ(test::DecodeGif(Path("export.gif")).pixels, g);
  EXPECT_FALSE(::CreateGauge(180, 0, exported.constData(), 50, 30, 0, nullptr));
}

TEST_F(PicturesTest, InsertedPicturesLiveInTheDocument) {
  QImage a(30, 20, QImage::Format_RGB32);
  a.fill(QColor(200, 10, 10));
  QImage b(4, 4, QImage::Format_RGB32);
  b.fill(QColor(10, 10, 200));
  ASSERT_TRUE(a.save(Path("$elems.bmp")));
  ASSERT_TRUE(b.save(Path("$modes.png")));

  QTextDocument doc;
  QTextCursor cursor(&doc);
  cursor.insertText("Before ");
  // At 96 dpi one pixel is 15 twips. The rectangles are 300x200 and 30x20 (10,10 to 40,30), so the
  // expected twips are 300*15 = 4500, 200*15 = 3000 and 30*15 = 450.
  const TAPictureProps pictures = {
      {Path("$elems.bmp").toStdString(), {0, 0, 300, 200}, 0},
      {Path("$modes.png").toStdString(), {10, 10, 40, 30}, 0},
  };
  EXPECT_EQ(InsertPictures(cursor, pictures), "");
  // The files may go: the document keeps the pictures.
  ASSERT_TRUE(QFile::remove(Path("$elems.bmp")));
  ASSERT_TRUE(QFile::remove(Path("$modes.png")));

  std::vector<QTextImageFormat> images;
  // Images are character formats of fragments, so every fragment of every block is walked. An
  // image's name is the key of its resource in the document.
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().isImageFormat()) {
        images.push_back(it.fragment().charFormat().toImageFormat());
      }
    }
  }
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].width(), 300);
  EXPECT_EQ(images[0].height(), 200);
  EXPECT_EQ(images[0].property(kPictureTwipsWidth).toInt(), 4500);
  EXPECT_EQ(images[0].property(kPictureTwipsHeight).toInt(), 3000);
  EXPECT_EQ(images[1].property(kPictureTwipsWidth).toInt(), 450);
  const QImage stored =
      doc.resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
  // The stored image may come back in another format, so it is converted before the pixel
  // comparison.
  EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32), a);
  EXPECT_TRUE(doc.toPlainText().startsWith("Before "));
}

TEST_F(PicturesTest, AFileThatIsNoPictureStopsTheInsertion) {
  QImage a(3, 3, QImage::Format_RGB32);
  a.fill(Qt::green);
  ASSERT_TRUE(a.save(Path("one.png")));
  ASSERT_TRUE(a.save(Path("three.png")));
  QFile text(Path("two.png"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture");
  text.close();

  QTextDocument doc;
  QTextCursor cursor(&doc);
  const TAPictureProps pictures = {{Path("one.png").toStdString(), {0, 0, 3, 3}, 0},
                                   {Path("two.png").toStdString(), {0, 0, 3, 3}, 0},
                                   {Path("three.png").toStdString(), {0, 0, 3, 3}, 0}};
  EXPECT_EQ(InsertPictures(cursor, pictures),
            "No matching object found for\r" + Path("two.png").toStdString());
  // One replacement character alone: one.png went in, and the insertion stopped at two.png, so
  // three.png never did.
  EXPECT_EQ(doc.toPlainText(), QString(QChar::ObjectReplacementCharacter));
}

TEST_F(PicturesTest, BalanceChartBarsInTheirColours) {
  const QRgb fire = qRgb(220, 40, 40), earth = qRgb(40, 160, 40), air = qRgb(230, 230, 40),
             water = qRgb(40, 40, 220), silver = qRgb(192, 192, 192);
  TBalanceChart chart;
  chart.AxisTitle = "Elements";
  chart.Bars = {
      {"Fire 4", 3.6, fire}, {"Earth 1", 1, earth}, {"Air 0", 0, air}, {"Water 2", 2, water}};
  chart.Background = QColor(silver);
  chart.Text = Qt::black;
  chart.Font = CanvasFont{{"Arial"}, 9};
  const QImage picture = BalanceChartPicture(chart);
  ASSERT_EQ(picture.size(), QSize(kBalanceChartWidth, kBalanceChartHeight));
  // The bars and labels reach neither corner.
  EXPECT_EQ(picture.pixel(0, 0), silver);
  EXPECT_EQ(picture.pixel(299, 199), silver);
  std::map<QRgb, int> area;
  for (QRgb c : {fire, earth, air, water}) area[c] = CountColour(picture, c);
  EXPECT_GT(area[fire], area[water]);
  EXPECT_GT(area[water], area[earth]);
  EXPECT_GT(area[earth], 0);
  EXPECT_EQ(area[air], 0);
  // Bars stand in order from left to right.
  const auto firstColumn = [&](QRgb c) {
    for (int x = 0; x < picture.width(); ++x) {
      for (int y = 0; y < picture.height(); ++y) {
        if ((picture.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF)) return x;
      }
    }
    return -1;
  };
  EXPECT_LT(firstColumn(fire), firstColumn(earth));
  EXPECT_LT(firstColumn(earth), firstColumn(water));
}

TEST_F(PicturesTest, FontPresets) {
  RemoveAstroFonts();  // whatever another test of the process registered
  TFontPrefs fonts;
  QFont font("Serif");
  font.setBold(true);
  font.setItalic(true);
  font.setUnderline(true);
  // Even when the family is not installed, the preset still sets the family and the size and
  // clears bold, italic, underline and strike-out.
  EXPECT_FALSE(SetFontPreset(font, fpSymbolTTF, 0, fonts)) << "the symbol fonts are not registered";
  EXPECT_EQ(font.family(), "Kestrion TTF");
  EXPECT_EQ(font.pointSize(), 10);
  EXPECT_FALSE(font.bold() || font.italic() || font.underline() || font.strikeOut());

  // A size of 14 is taken as given. Zero falls back to the preset's own size: 10, kFixFontSize or
  // 9, as the checks here show.
  SetFontPreset(font, fpText, 14, fonts);
  EXPECT_EQ(font.family(), "Arial");
  EXPECT_EQ(font.pointSize(), 14);
  SetFontPreset(font, fpFixed, 0, fonts);
  EXPECT_EQ(font.family(), "Lucida Console");
  EXPECT_EQ(font.pointSize(), kFixFontSize);
  SetFontPreset(font, fpSymbolDefault, 0, fonts);
  EXPECT_EQ(font.family(), "Kestrion");
  EXPECT_EQ(font.pointSize(), 9);

  // Registered, the family counts as installed; the comparison is exact.
  const int id = QFontDatabase::addApplicationFont(
      QString::fromStdString((test::BaseDir() / "SYS" / "kesper.ttf").string()));
  ASSERT_GE(id, 0);
  const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
  fonts.AstroFontNameTTF = family.toStdString();
  EXPECT_TRUE(SetFontPreset(font, fpSymbolTTF, 0, fonts));
  fonts.AstroFontNameTTF = family.toUpper().toStdString();
  // The upper-cased name matches only if the family is written in capitals already.
  EXPECT_EQ(SetFontPreset(font, fpSymbolTTF, 0, fonts), family == family.toUpper());
  // Unregistered again, so later tests find the family absent as before.
  QFontDatabase::removeApplicationFont(id);

  // Preset numbers outside the known ones throw RangeError, both above and below.
  EXPECT_THROW(SetFontPreset(font, 6, 0, fonts), RangeError);
  EXPECT_THROW(SetFontPreset(font, -1, 0, fonts), RangeError);
}

TEST_F(PicturesTest, TextWidthsInTwips) {
  const int sun = TextWidthTwips("Sun"), longer = TextWidthTwips("Sun and Moon");
  EXPECT_GT(sun, 0);
  EXPECT_GT(longer, sun);
  // 1440 / 96 = 15 twips a pixel.
  EXPECT_EQ(sun % 15, 0);  // whole pixels at 96 dpi
  // TextWidthTwips measures the text with a blank appended, which is why even the empty string has
  // a width.
  EXPECT_EQ(TTwipsMeter(TFontPrefs{}).Width("Sun "), sun);
  EXPECT_GT(TextWidthTwips(""), 0) << "the blank after the text";
  EXPECT_GT(TextWidthTwips("\xD0\x9E\xD0\xB1\xD1\x8A\xD0\xB5\xD0\xBA\xD1\x82"), sun);
}

// With the program's symbol fonts registered, as the program runs: Cyrillic, which the symbol
// font does not hold, is measured as DejaVu Sans draws it (the report's text font), not as
// the symbol font's glyphs of the same low byte; the symbol glyphs and Latin letters as
// before.
TEST_F(PicturesTest, CyrillicIsMeasuredInTheTextFamily) {
  std::vector<int> ids;
  for (const char* file : {"kesper.ttf", "kesper.fon"}) {
    // Both of the program's font files are registered, as at run time, so that the meter has the
    // symbol fonts to choose from.
    ids.push_back(QFontDatabase::addApplicationFont(
        QString::fromStdString((test::BaseDir() / "SYS" / file).string())));
    ASSERT_GE(ids.back(), 0) << file;
  }
  QImage scratch(1, 1, QImage::Format_RGB32);
  // 3780 dots a metre is 3780 * 0.0254 ≈ 96 dpi, so one pixel of these metrics is 15 twips, which
  // the comparison multiplies by.
  scratch.setDotsPerMeterX(3780);
  scratch.setDotsPerMeterY(3780);
  QFont dejavu(QStringLiteral("DejaVu Sans"));
  dejavu.setPointSize(12);
  const QFontMetrics text(dejavu, &scratch);
  // The meter is built from the program's global font preferences, not from a default TFontPrefs.
  const TTwipsMeter meter(Preferences.Fonts);
  for (const QString& word : {u"Дом"_qs, u"Склон."_qs, u"Объект"_qs}) {
    EXPECT_EQ(meter.Width(word.toStdString()), text.horizontalAdvance(word) * 15)
        << word.toStdString();
  }
  EXPECT_EQ(meter.Width("Sun \xD0\x94"),
            meter.Width("Sun ") + meter.Width("\xD0\x94"));  // runs of each font add up
  // The fonts are removed so that other tests measure without them.
  for (const int id : ids) QFontDatabase::removeApplicationFont(id);
}

TEST_F(PicturesTest, BitmapRoutines) {
  // A null image and one with a zero side are both empty. The 3x3 and 5x2 cases show that tininess
  // does not depend on area alone.
  EXPECT_TRUE(IsBitmapEmpty(QImage()));
  EXPECT_TRUE(IsBitmapEmpty(QImage(5, 0, QImage::Format_RGB32)));
  EXPECT_TRUE(IsBitmapTiny(QImage(3, 3, QImage::Format_RGB32)));
  EXPECT_FALSE(IsBitmapTiny(QImage(5, 2, QImage::Format_RGB32)));
  QImage cleared(4, 4, QImage::Format_RGB32);
  // Clearing leaves a 0x0 image, not a filled one.
  ClearBitmap(cleared);
  EXPECT_EQ(cleared.size(), QSize(0, 0));

  QImage two(2, 1, QImage::Format_RGB32);
  two.setPixel(0, 0, qRgb(255, 0, 0));
  two.setPixel(1, 0, qRgb(0, 0, 255));
  QImage target(20, 10, QImage::Format_RGB32);
  target.fill(Qt::white);
  // The 2x1 source is stretched over the 10x10 rectangle: columns 0..4 turn red, 5..9 blue, and
  // column 15, outside the rectangle, stays white.
  CopyBitmapToImage(target, two, QRect(0, 0, 10, 10));
  EXPECT_EQ(target.pixel(1, 5), qRgb(255, 0, 0));
  EXPECT_EQ(target.pixel(8, 5), qRgb(0, 0, 255));
  EXPECT_EQ(target.pixel(15, 5), qRgb(255, 255, 255));

  QImage part;
  // The rectangle runs from x 5 to 14, so part's x 4 is target x 9 (blue) and part's x 6 is target
  // x 11 (white). The destination takes the rectangle's size.
  CopyImageToBitmap(target, part, QRect(5, 0, 10, 10));
  EXPECT_EQ(part.size(), QSize(10, 10));
  EXPECT_EQ(part.pixel(4, 5), qRgb(0, 0, 255));
  EXPECT_EQ(part.pixel(6, 5), qRgb(255, 255, 255));

  // The image is resized to the rectangle's size.
  SizeGraphicToRect(QRect(0, 0, 40, 8), part);
  EXPECT_EQ(part.size(), QSize(40, 8));

  QImage placard(200, 60, QImage::Format_RGB32);
  placard.fill(Qt::red);
  DrawCenteredText(placard, "Centre", 12);
  int left = 200, right = -1, top = 60, bottom = -1;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 200; ++x) {
      const QRgb p = placard.pixel(x, y);
      // The red fill fails the red == blue check, so this assert passing means the call repainted
      // the whole placard in greys.
      ASSERT_EQ(qRed(p), qBlue(p)) << "only white, black and the greys between";
      // Dark pixels bound the text, and the centre of their box is compared with the placard's
      // centre, (100, 30).
      if (qGray(p) < 128) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  }
  ASSERT_GE(right, left);
  EXPECT_NEAR((left + right) / 2.0, 100, 3);
  EXPECT_NEAR((top + bottom) / 2.0, 30, 4);
}

}  // namespace
}  // namespace kes
