// The two symbol fonts of the base folder, loaded as the program loads them: every character
// code the program draws has a glyph in both, the astrological glyphs differ from each other
// and share one size, and a sample sheet of all glyphs is written for people to look at.
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QtEndian>

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/test_paths.h"

namespace {

// The glyph of byte code c lies at U+F000 + c.
constexpr char32_t kSymbolBase = 0xF000;

struct FontFile {
  const char* file;
  const char* family;
};
constexpr FontFile kFonts[] = {{"kesper.ttf", "Kestrion TTF"}, {"kesper.fon", "Kestrion"}};

// Every byte code the program draws in the symbol fonts, by the table it comes from. The
// glyph tables are copied as the program's constant tables give them; `symbols` marks the
// rows whose codes above 127 are astrological glyphs.
struct CodeRow {
  const char* what;
  std::vector<int> codes;
  bool symbols;
};

std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int c = first; c <= last; ++c) v.push_back(c);
  return v;
}

const std::vector<CodeRow>& DrawnCodes() {
  static const std::vector<CodeRow> rows = {
      {"ObjectGlyphs",
       {227, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214,       // Earth, Sun .. Pluto
        220, 221, 222, 223, 224,                                     // Chiron, Ceres .. Vesta
        215, 216, 226, 249, 248,                                     // nodes, Fortune, Vertex, EP
        246, '2', '3', 251, '5', '6', 250, '8', '9', 247, 253, 254,  // cusps 1..12
        236, 237, 238, 239, 240, 241, 242, 243,                      // Uranian points
        133, 134, 135, 136, 137, 138, 139, 140, 141,                 // moons 41..49
        170, 171, 172, 173, 174,                                     // moons 50..54
        228, 229, 230, 231, 232, 233, 234, 235,                      // moons 55..62
        181, 182,                                                    // moons 63, 64
        '*', '*', '*', '*', 'G', 217, 131,                           // 65..71
        '*', '*', '*', '*', '*', '*', '*', '*', '*',                 // 72..80
        '*', '*', '*', '*', '*', '*', '*', '*', '*',                 // 81..89
        246, 247, '*', '*', '*', '*', '*', '*', '*', ' '},           // 90..99
       true},
      {"SignGlyphs", {255, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203}, true},
      {"AspectGlyphs",
       {142, 143, 145, 144, 146, 150, 149, 147, 148, 151, 152,
        153, 154, 155, 156, 157, 158, 159, 160, 128, 129, 129},
       true},
      {"RetroGlyph", {0xF5}, false},
      // Degree and house numbers, Roman numerals, "r" for retrograde, ring-width probes
      // ("000"), grid labels and separators: printable ASCII and the degree sign.
      {"text", Range(32, 126), false},
      {"degree sign", {0xB0}, false},
  };
  return rows;
}

std::set<int> SymbolCodes() {
  std::set<int> codes;
  for (const CodeRow& row : DrawnCodes())
    if (row.symbols)
      for (int c : row.codes)
        if (c > 127) codes.insert(c);
  return codes;
}

std::filesystem::path FontPath(const FontFile& f) {
  return kes::test::BaseDir() / "SYS" / f.file;
}

QString Glyph(int code) {
  return QString(QChar(char16_t(kSymbolBase + code)));
}

class SymbolFontsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "symbol_fonts_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
    for (const FontFile& f : kFonts)
      ids_.push_back(QFontDatabase::addApplicationFont(QString::fromStdString(FontPath(f))));
  }
  static void TearDownTestSuite() {
    for (int id : ids_) QFontDatabase::removeApplicationFont(id);
    ids_.clear();
    app_.reset();
  }

  static QRawFont Raw(const FontFile& f, qreal pixels) {
    return QRawFont(QString::fromStdString(FontPath(f)), pixels);
  }
  static quint32 GlyphIndex(const QRawFont& raw, int code) {
    const QList<quint32> ids = raw.glyphIndexesForString(Glyph(code));
    return ids.size() == 1 ? ids[0] : 0;
  }

  static inline std::unique_ptr<QGuiApplication> app_;
  static inline std::vector<int> ids_;
};

TEST_F(SymbolFontsTest, RegisterUnderTheirFamilies) {
  for (size_t i = 0; i < std::size(kFonts); ++i) {
    SCOPED_TRACE(kFonts[i].file);
    ASSERT_GE(ids_[i], 0) << "cannot register " << FontPath(kFonts[i]);
    EXPECT_EQ(QFontDatabase::applicationFontFamilies(ids_[i]), QStringList{kFonts[i].family});
  }
}

TEST_F(SymbolFontsTest, EveryDrawnCodeHasAGlyph) {
  for (const FontFile& f : kFonts) {
    SCOPED_TRACE(f.file);
    const QRawFont raw = Raw(f, 40);
    ASSERT_TRUE(raw.isValid());
    QFont font(f.family);
    font.setStyleStrategy(QFont::NoFontMerging);
    ASSERT_EQ(QFontInfo(font).family(), f.family) << "the family is substituted";
    const QFontMetrics metrics(font);
    for (const CodeRow& row : DrawnCodes()) {
      for (int code : row.codes) {
        SCOPED_TRACE(::testing::Message() << row.what << " code " << code);
        const quint32 glyph = GlyphIndex(raw, code);
        ASSERT_NE(glyph, 0u);
        EXPECT_TRUE(metrics.inFontUcs4(kSymbolBase + code));
        EXPECT_GT(raw.advancesForGlyphIndexes({glyph}).at(0).x(), 0);
        if (code != ' ') {
          EXPECT_FALSE(raw.pathForGlyph(glyph).isEmpty());
        }
      }
    }
  }
}

// Each astrological code draws its own outline: no two share one, and none is a copy of
// a letter drawn in place of a missing symbol.
TEST_F(SymbolFontsTest, SymbolsHaveDistinctOutlines) {
  for (const FontFile& f : kFonts) {
    SCOPED_TRACE(f.file);
    const QRawFont raw = Raw(f, 40);
    std::vector<std::pair<int, QPainterPath>> seen;
    for (int c = 33; c <= 126; ++c) seen.emplace_back(c, raw.pathForGlyph(GlyphIndex(raw, c)));
    for (int code : SymbolCodes()) {
      const QPainterPath path = raw.pathForGlyph(GlyphIndex(raw, code));
      for (const auto& [other, other_path] : seen)
        EXPECT_FALSE(path == other_path) << "codes " << code << " and " << other;
      seen.emplace_back(code, path);
    }
  }
}

// A symbol scaled wrongly, or taken from a source at another size, stands out: every
// astrological glyph stays inside the text line, and its height is within a band around the
// Sun's (the smaller aspect glyphs and moon names, the star, the longer letters with tails).
TEST_F(SymbolFontsTest, SymbolsShareOneSize) {
  for (const FontFile& f : kFonts) {
    SCOPED_TRACE(f.file);
    constexpr qreal kEm = 100;
    const QRawFont raw = Raw(f, kEm);
    const qreal sun = raw.pathForGlyph(GlyphIndex(raw, 205)).boundingRect().height();
    EXPECT_GE(sun, 0.6 * kEm);
    EXPECT_LE(sun, 0.9 * kEm);
    for (int code : SymbolCodes()) {
      if (code == 255) continue;  // sign 0 is a dash
      SCOPED_TRACE(::testing::Message() << "code " << code);
      const QRectF ink = raw.pathForGlyph(GlyphIndex(raw, code)).boundingRect();
      EXPECT_GE(ink.height(), 0.65 * sun);
      EXPECT_LE(ink.height(), 1.15 * sun);
      EXPECT_LE(ink.width(), 1.2 * kEm);
      EXPECT_GE(-ink.top(), 0.0) << "below the baseline";  // y grows downwards
      EXPECT_LE(-ink.top(), raw.ascent());
      EXPECT_LE(ink.bottom(), raw.descent());
    }
  }
  // Both fonts lay out one line alike: the wheel sizes its rings by text widths.
  const QRawFont ttf = Raw(kFonts[0], 100), fon = Raw(kFonts[1], 100);
  EXPECT_EQ(ttf.ascent(), fon.ascent());
  EXPECT_EQ(ttf.descent(), fon.descent());
  EXPECT_EQ(ttf.advancesForGlyphIndexes({GlyphIndex(ttf, '0')}),
            fon.advancesForGlyphIndexes({GlyphIndex(fon, '0')}));
}

// Old programs and printer drivers look the codes up in a symbol (3,0) cmap; Qt uses the
// Unicode (3,1) one. Both must be there.
TEST_F(SymbolFontsTest, HaveSymbolAndUnicodeCmaps) {
  for (const FontFile& f : kFonts) {
    SCOPED_TRACE(f.file);
    const QByteArray cmap = Raw(f, 12).fontTable("cmap");
    ASSERT_GE(cmap.size(), 4);
    const auto* p = reinterpret_cast<const uchar*>(cmap.constData());
    const int count = qFromBigEndian<quint16>(p + 2);
    ASSERT_GE(cmap.size(), 4 + 8 * count);
    std::set<std::pair<int, int>> encodings;
    for (int i = 0; i < count; ++i)
      encodings.emplace(qFromBigEndian<quint16>(p + 4 + 8 * i),
                        qFromBigEndian<quint16>(p + 6 + 8 * i));
    EXPECT_TRUE(encodings.count({3, 0})) << "no symbol cmap";
    EXPECT_TRUE(encodings.count({3, 1})) << "no Unicode cmap";
  }
}

// Writes samples/symbol-fonts.png in the build tree: every drawn code of both fonts, large
// with its code number, and in wheel-like lines at the sizes the program uses.
TEST_F(SymbolFontsTest, SampleSheet) {
  std::vector<int> codes;
  std::set<int> seen;
  for (const CodeRow& row : DrawnCodes())
    for (int c : row.codes)
      if (seen.insert(c).second) codes.push_back(c);

  constexpr int kColumns = 24, kCell = 56, kMargin = 16, kIndent = 56;
  const int width = kMargin * 2 + kColumns * kCell;
  QImage sheet(width, 2400, QImage::Format_RGB32);
  sheet.setDotsPerMeterX(3780);  // 96 dpi, as the screen bitmaps of the program
  sheet.setDotsPerMeterY(3780);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  QFont label("DejaVu Sans");
  label.setPixelSize(9);
  QFont title("DejaVu Sans");
  title.setPixelSize(15);
  title.setBold(true);

  auto text = [](std::initializer_list<int> line, bool spaced) {
    QString s;
    for (int c : line) s += (spaced && !s.isEmpty() ? " " : "") + Glyph(c);
    return s;
  };
  // A position line as the wheel and the grids write it, then every symbol group.
  const QString samples[] = {
      text({205,  ' ', '1', '2', 0xB0, 192, '3', '0', '\'', ' ',  207, 'r', ' ',
            0xF5, ' ', '0', '4', 0xB0, 197, '5', '9', '\'', ' ',  246, ' ', 247,
            ' ',  250, ' ', 251, ' ',  253, ' ', 254, ' ',  'X',  'I', 'I', ' ',
            'I',  'V', ' ', '0', '0',  '0', ' ', 'T', 'r',  '\\', 'N', 'a', 't'},
           false),
      text({205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 220, 221, 222, 223,
            224, 226, 227, 131, 249, 248, 236, 237, 238, 239, 240, 241, 242, 243, '*', 'G'},
           true),
      text({192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 142, 143, 145, 144, 146,
            150, 149, 147, 148, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 128, 129},
           true),
      text({133, 134, 135, 136, 137, 138, 139, 140, 141, 170, 171, 172,
            173, 174, 228, 229, 230, 231, 232, 233, 234, 235, 181, 182},
           true),
  };

  int y = kMargin;
  for (const FontFile& f : kFonts) {
    p.setFont(title);
    p.setPen(Qt::black);
    p.drawText(kMargin, y + 18, QString("%1 (%2)").arg(f.family, f.file));
    y += 30;
    QFont big(f.family);
    big.setStyleStrategy(QFont::NoFontMerging);
    big.setPixelSize(30);
    for (size_t i = 0; i < codes.size(); ++i) {
      const QRect cell(kMargin + int(i % kColumns) * kCell, y + int(i / kColumns) * kCell, kCell,
                       kCell);
      p.setPen(QColor(220, 220, 220));
      p.drawRect(cell);
      p.setPen(QColor(120, 120, 120));
      p.setFont(label);
      p.drawText(cell.adjusted(3, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                 QString::number(codes[i]));
      p.setPen(Qt::black);
      p.setFont(big);
      p.drawText(cell.adjusted(0, 10, 0, 0), Qt::AlignCenter, Glyph(codes[i]));
    }
    y += int((codes.size() + kColumns - 1) / kColumns) * kCell + 10;

    // The sizes the program draws at, as they come out, and the screen sizes magnified.
    for (int points : {9, 10, 12}) {
      QFont small(f.family);
      small.setStyleStrategy(QFont::NoFontMerging);
      small.setPointSize(points);
      for (const QString& s : samples) {
        QImage line((width - kIndent - kMargin) / 2, QFontMetrics(small).height(),
                    QImage::Format_RGB32);
        line.setDotsPerMeterX(3780);
        line.setDotsPerMeterY(3780);
        line.fill(Qt::white);
        QPainter lp(&line);
        lp.setFont(small);
        lp.drawText(0, QFontMetrics(small).ascent(), s);
        lp.end();
        p.setFont(label);
        p.drawText(kMargin, y + 10, QString("%1 pt").arg(points));
        p.drawImage(kMargin + kIndent, y, line);
        y += line.height();
        if (points < 12) {
          p.drawText(kMargin, y + 10, "x 2");
          p.drawImage(QRect(kMargin + kIndent, y, line.width() * 2, line.height() * 2), line);
          y += line.height() * 2;
        }
      }
    }
    y += 20;
  }
  p.end();
  sheet = sheet.copy(0, 0, width, y);

  const std::filesystem::path dir = kes::test::SamplesDir();
  std::filesystem::create_directories(dir);
  const QString file = QString::fromStdString(dir / "symbol-fonts.png");
  ASSERT_TRUE(sheet.save(file));
  const QImage back(file);
  EXPECT_EQ(back.size(), QSize(width, y));
}

}  // namespace
