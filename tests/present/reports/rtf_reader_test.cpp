// The RTF reader: RTF's own rules for paragraphs and groups, the subset's character and table
// formats, escapes, pictures, skipped destinations, and malformed input that never crashes.
#include "present/reports/rtf_reader.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <cstdint>

#include <gtest/gtest.h>

#include "present/reports/report_pictures.h"
#include "tests/present/reports/report_tables.h"

namespace kes {
namespace {

using test::CellText;

std::vector<QTextBlock> Blocks(const QTextDocument& doc) {
  std::vector<QTextBlock> blocks;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) blocks.push_back(b);
  return blocks;
}

// The fragment of a block that holds text, whole.
QTextFragment Fragment(const QTextBlock& block, const QString& text) {
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    if (it.fragment().text() == text) return it.fragment();
  }
  ADD_FAILURE() << "no fragment " << text.toStdString() << " in " << block.text().toStdString();
  return {};
}

QTextTable* FirstTable(QTextDocument& doc) {
  for (QTextFrame* f : doc.rootFrame()->childFrames()) {
    if (auto* t = qobject_cast<QTextTable*>(f)) return t;
  }
  return nullptr;
}

TEST(RTFReader, ParagraphAlignmentIsThatInForceAtItsEnd) {
  QTextDocument doc;
  // \ql before \par makes the heading left-aligned; after \par it leaves it centred.
  ASSERT_EQ(ReadRTF("{\\rtf1\\ansi \\par\\qc\\f0 Old\\ql\\par \\qc New\\par\\ql After\\par }", doc),
            "");
  const auto blocks = Blocks(doc);
  ASSERT_GE(blocks.size(), 4u);
  EXPECT_EQ(blocks[1].text(), "Old");
  EXPECT_EQ(blocks[1].blockFormat().alignment(), Qt::AlignLeft);
  EXPECT_EQ(blocks[2].text(), "New");
  EXPECT_EQ(blocks[2].blockFormat().alignment(), Qt::AlignHCenter);
  EXPECT_EQ(blocks[3].text(), "After");
  EXPECT_EQ(blocks[3].blockFormat().alignment(), Qt::AlignLeft);
}

TEST(RTFReader, CharacterFormatsAndGroups) {
  QTextDocument doc;
  ASSERT_EQ(ReadRTF("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Trebuchet MS;}{\\f3\\fmodern "
                    "Lucida Console;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
                    "\\fs20 \\b Bold\\b0  Plain {\\cf1\\fs30 Red}{\\f3\\cf2 Fixed} Back\\par }",
                    doc),
            "");
  const QTextBlock block = doc.begin();
  EXPECT_EQ(block.text(), "Bold Plain RedFixed Back");
  const QTextCharFormat bold = Fragment(block, "Bold").charFormat();
  EXPECT_EQ(bold.fontWeight(), QFont::Bold);
  EXPECT_EQ(bold.fontPointSize(), 10);
  EXPECT_EQ(bold.fontFamilies().toStringList(), QStringList{"Trebuchet MS"});
  const QTextCharFormat red = Fragment(block, "Red").charFormat();
  EXPECT_EQ(red.foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(red.fontPointSize(), 15);
  EXPECT_EQ(red.fontWeight(), QFont::Normal);
  const QTextCharFormat fixed = Fragment(block, "Fixed").charFormat();
  EXPECT_EQ(fixed.foreground().color(), QColor(0, 0, 128));
  EXPECT_EQ(fixed.fontFamilies().toStringList(), QStringList{"Lucida Console"});
  // The group put size and colour back.
  const QTextCharFormat back = Fragment(block, " Back").charFormat();
  EXPECT_EQ(back.fontPointSize(), 10);
  EXPECT_FALSE(back.hasProperty(QTextFormat::ForegroundBrush));
}

// A colour or font table read again in the body changes the colour and font of the same
// state from there on.
TEST(RTFReader, TablesReadAgainApplyFromThere) {
  QTextDocument doc;
  ASSERT_EQ(ReadRTF("{\\rtf1\\ansi{\\fonttbl{\\f1 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                    "\\f1\\cf1 First{\\colortbl;\\red0\\green128\\blue0;}{\\fonttbl{\\f1 "
                    "Lucida Console;}} Second\\par }",
                    doc),
            "");
  const QTextBlock block = doc.begin();
  ASSERT_EQ(block.text(), "First Second");
  const QTextCharFormat first = Fragment(block, "First").charFormat();
  EXPECT_EQ(first.foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(first.fontFamilies().toStringList(), QStringList{"Arial"});
  const QTextCharFormat second = Fragment(block, " Second").charFormat();
  EXPECT_EQ(second.foreground().color(), QColor(0, 128, 0));
  EXPECT_EQ(second.fontFamilies().toStringList(), QStringList{"Lucida Console"});
}

TEST(RTFReader, EscapesAndUnicode) {
  struct TCase {
    const char* name;
    std::string rtf;
    QString text;
  } cases[] = {
      {"markup characters", "a\\\\b\\{c\\}", "a\\b{c}"},
      {"\\u with its stand-in", "\\u1055?\\u1088?\\u1080? 12\\u176?30", u"При 12°30"_qs},
      {"negative units and pairs", "\\u-3891?|\\u-10179?\\u-8704?", u"\uF0CD|😀"_qs},
      {"no stand-in after \\uc0", "\\uc0\\u1055 x", u"Пx"_qs},
      {"the stand-in skipped is a \\'hh", "\\u1055\\'3fx", u"Пx"_qs},
      {"code page 1252", "\\'e9\\'80", u"é€"_qs},
      {"code page 1251", "\\ansicpg1251 \\'cf\\'f0", u"Пр"_qs},
      {"tab and line", "a\\tab b\\line c", u"a\tb\u2028c"_qs},
      {"line breaks in the text are ignorable", "a\r\nb", "ab"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument doc;
    EXPECT_EQ(ReadRTF("{\\rtf1\\ansi " + c.rtf + "}", doc), "");
    EXPECT_EQ(doc.toRawText(), c.text);
  }
}

TEST(RTFReader, TablesWithWidthsShadingAndCellAlignment) {
  const std::string rtf =
      "{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue0;\\red200\\green216\\blue240;"
      "\\red160\\green160\\blue160;}"
      "Before\\par "
      "\\pard\\trowd\\trgaph0\\trleft0\\trqc\\clcbpat02\\clbrdrt\\brdrs\\brdrcf03 \\cellx1500"
      "\\clcbpat02 \\cellx2250\\intbl \\clcbpat02 Head\\cell \\qr Sum\\cell \\row\\pard"
      "\\pard\\trowd\\trgaph0\\trleft0\\trqc\\cellx1500\\cellx2250\\intbl \\b Sun\\b0\\cell "
      "5\\cell \\row\\pard"
      "\\par After\\par }";
  QTextDocument doc;
  ASSERT_EQ(ReadRTF(rtf, doc), "");
  QTextTable* table = FirstTable(doc);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows(), 2);
  EXPECT_EQ(table->columns(), 2);
  EXPECT_EQ(CellText(table, 0, 0), "Head");
  EXPECT_EQ(CellText(table, 0, 1), "Sum");
  EXPECT_EQ(CellText(table, 1, 0), "Sun");
  EXPECT_EQ(CellText(table, 1, 1), "5");

  const QTextTableFormat format = table->format();
  EXPECT_EQ(format.alignment(), Qt::AlignHCenter);
  EXPECT_EQ(format.borderBrush().color(), QColor(160, 160, 160));
  const auto widths = format.columnWidthConstraints();
  ASSERT_EQ(widths.size(), 2);
  EXPECT_EQ(widths[0], QTextLength(QTextLength::FixedLength, 100));  // 1500 twips
  EXPECT_EQ(widths[1], QTextLength(QTextLength::FixedLength, 50));

  // Shading from the row definition; the word inside the cell text changes nothing.
  EXPECT_EQ(table->cellAt(0, 0).format().background().color(), QColor(200, 216, 240));
  EXPECT_EQ(table->cellAt(0, 1).format().background().color(), QColor(200, 216, 240));
  EXPECT_EQ(table->cellAt(1, 0).format().background().style(), Qt::NoBrush);
  // \qr holds for the rest of the row; \pard of the next row ends it.
  EXPECT_EQ(table->cellAt(0, 1).firstCursorPosition().blockFormat().alignment(), Qt::AlignRight);
  EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().blockFormat().alignment(), Qt::AlignLeft);
  EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().charFormat().fontWeight(), QFont::Normal);

  EXPECT_TRUE(doc.toPlainText().startsWith("Before"));
  EXPECT_TRUE(doc.toPlainText().trimmed().endsWith("After"));
}

TEST(RTFReader, PageBreaks) {
  QTextDocument doc;
  ASSERT_EQ(ReadRTF("{\\rtf1 One\\par\\page Two\\par\\pard\\trowd\\cellx100\\intbl x\\cell \\row"
                    "\\pard\\page\\pard\\trowd\\cellx100\\intbl y\\cell \\row\\pard}",
                    doc),
            "");
  const auto blocks = Blocks(doc);
  EXPECT_EQ(blocks[0].blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
  EXPECT_EQ(blocks[1].text(), "Two");
  EXPECT_EQ(blocks[1].blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
  const auto frames = doc.rootFrame()->childFrames();
  ASSERT_EQ(frames.size(), 2);
  EXPECT_EQ(frames[0]->frameFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
  EXPECT_EQ(frames[1]->frameFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
}

TEST(RTFReader, OtherDestinationsAreSkipped) {
  QTextDocument doc;
  ASSERT_EQ(ReadRTF("{\\rtf1{\\*\\generator Writer 1.0;}{\\info{\\title Secret}}"
                    "{\\stylesheet{\\s0 Normal;}}{\\object{\\*\\objdata 0102}}"
                    "Page {\\field{\\*\\fldinst{PAGE}}} of {\\field{\\*\\fldinst HYPERLINK x}"
                    "{\\fldrslt link}}\\par }",
                    doc),
            "");
  EXPECT_EQ(doc.toPlainText(), "Page  of link");

  // A page header fragment, no document head.
  ASSERT_EQ(ReadRTF("\\f0\\b0\\qr\\fs14 Page {\\field{\\*\\fldinst{PAGE}}}", doc), "");
  EXPECT_EQ(doc.toPlainText(), "Page ");
  EXPECT_EQ(doc.begin().blockFormat().alignment(), Qt::AlignRight);
  EXPECT_EQ(Fragment(doc.begin(), "Page ").charFormat().fontPointSize(), 7);
}

TEST(RTFReader, PicturesBecomeResourcesWithTheirTwips) {
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(QColor(10, 200, 30));
  picture.setPixel(3, 4, qRgb(255, 0, 0));
  const std::string group = RTFPicture(picture, 1500, 750);
  EXPECT_TRUE(group.starts_with("{\\pict\\pngblip\\picw20\\pich10\\picwgoal1500\\pichgoal750"));

  QTextDocument doc;
  ASSERT_EQ(ReadRTF("{\\rtf1 Before " + group + " after\\par }", doc), "");
  QTextCursor cursor(&doc);
  cursor.setPosition(7);  // after "Before "
  cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
  const QTextCharFormat f = cursor.charFormat();
  ASSERT_TRUE(f.isImageFormat());
  const QTextImageFormat image = f.toImageFormat();
  EXPECT_EQ(image.width(), 100);
  EXPECT_EQ(image.height(), 50);
  EXPECT_EQ(image.property(kPictureTwipsWidth).toInt(), 1500);
  EXPECT_EQ(image.property(kPictureTwipsHeight).toInt(), 750);
  const QImage stored =
      doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
  EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32), picture);
  EXPECT_EQ(doc.toPlainText(), u"Before \uFFFC after"_qs);

  // Damaged picture data: said so, and the rest is read.
  EXPECT_EQ(ReadRTF("{\\rtf1 a{\\pict\\pngblip 89504e47zz}b}", doc),
            "ReadRTF: a picture could not be read\r\n");
  EXPECT_EQ(doc.toPlainText(), "ab");
}

// A 1 x 1 PNG in the hexadecimal form of a picture group.
std::string OnePixelHex() {
  QImage pixel(1, 1, QImage::Format_RGB32);
  pixel.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  pixel.save(&buffer, "PNG");
  return png.toHex().toStdString();
}

TEST(RTFReader, PictureSizesAreCheckedAndKeptToWhatAPageShows) {
  struct Case {
    const char* name;
    const char* words;
    int twipsW;
    int twipsH;
  } const cases[] = {
      {"goal sizes as they are", "\\picwgoal1500\\pichgoal750", 1500, 750},
      {"pixels as twips", "\\picw20\\pich10", 300, 150},
      {"width in pixels beyond an int in twips", "\\picw143165577", 31680, 1},
      {"height in pixels beyond an int in twips", "\\pich143165577", 1, 31680},
      {"huge goal sizes", "\\picwgoal999999999\\pichgoal999999999", 31680, 31680},
      {"larger than a page: proportions kept", "\\picwgoal63360\\pichgoal15840", 31680, 7920},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument doc;
    EXPECT_EQ(
        ReadRTF(std::string("{\\rtf1 {\\pict\\pngblip") + c.words + " " + OnePixelHex() + "}}",
                doc),
        "");
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    const QTextImageFormat image = cursor.charFormat().toImageFormat();
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.property(kPictureTwipsWidth).toInt(), c.twipsW);
    EXPECT_EQ(image.property(kPictureTwipsHeight).toInt(), c.twipsH);
    EXPECT_DOUBLE_EQ(image.width(), c.twipsW / 15.0);
    EXPECT_DOUBLE_EQ(image.height(), c.twipsH / 15.0);
  }
}

TEST(RTFReader, TablesAreCappedWithAMessage) {
  const auto repeat = [](const std::string& part, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += part;
    return out;
  };
  struct Case {
    const char* name;
    std::string rtf;
    const char* problem;
    int rows;
    int columns;
  } const cases[] = {
      {"2000 cell edges", "{\\rtf1 \\trowd" + repeat("\\cellx1", 2000) + "\\intbl a\\cell\\row}",
       "ReadRTF: a table row has more than 63 cells; the others are not shown\r\n", 1, 63},
      {"2000 cells in a row", "{\\rtf1 \\trowd\\intbl " + repeat("a\\cell ", 2000) + "\\row}",
       "ReadRTF: a table row has more than 63 cells; the others are not shown\r\n", 1, 63},
      {"2000 rows of 63 cells",
       "{\\rtf1 \\trowd" + repeat("\\cellx100", 63) +
           repeat("\\intbl " + repeat("x\\cell ", 63) + "\\row", 2000) + "}",
       "ReadRTF: the tables hold more than 100000 cells; the rows beyond are not shown\r\n", 1587,
       63},
      // Rows that take their cell edges from the row before cost four bytes each: the cells
      // a text makes are those its bytes pay for, five bytes each (22,014 and 1,114 bytes).
      {"a few kilobytes of rows",
       "{\\rtf1 \\trowd" + repeat("\\cellx1", 2000) + repeat("\\row", 2000) + "}",
       "ReadRTF: a table row has more than 63 cells; the others are not shown\r\n"
       "ReadRTF: the tables hold more than 4402 cells; the rows beyond are not shown\r\n",
       69, 63},
      {"a kilobyte of rows",
       "{\\rtf1 \\trowd" + repeat("\\cellx1", 100) + repeat("\\row", 100) + "}",
       "ReadRTF: a table row has more than 63 cells; the others are not shown\r\n"
       "ReadRTF: the tables hold more than 222 cells; the rows beyond are not shown\r\n",
       3, 63},
      {"every cell paid for", "{\\rtf1 \\trowd\\cellx1\\cellx2\\row\\row\\row}", "", 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument doc;
    EXPECT_EQ(ReadRTF(c.rtf, doc), c.problem);
    QTextTable* table = FirstTable(doc);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), c.rows);
    EXPECT_EQ(table->columns(), c.columns);
  }
}

TEST(RTFReader, MalformedInputIsReadAsFarAsItGoes) {
  struct TCase {
    const char* name;
    std::string rtf;
    QString text;
    const char* problems;
  } cases[] = {
      {"empty", "", "", ""},
      {"a closing brace too many", "{\\rtf1 a}}b", "ab", "ReadRTF: a \"}\" closes no group\r\n"},
      {"groups left open", "{\\rtf1 {\\b a", "a", "ReadRTF: groups not closed at the end: 2\r\n"},
      {"a backslash at the end", "{\\rtf1 a\\", "a",
       "ReadRTF: groups not closed at the end: 1\r\n"},
      {"\\u without a number", "a\\u\\u-", "a-", ""},
      {"\\' cut short", "a\\'4", "a", "ReadRTF: \\' without two hexadecimal digits\r\n"},
      {"huge numbers", "\\fs99999999999999999 \\cellx-99999999999999 a\\cell\\row", "a", ""},
      {"a cell without a row", "\\intbl a\\cell b", "ab", ""},
      {"rows without cells", "\\row\\row\\trowd\\row x", "x", ""},
      {"a long control word", "\\" + std::string(5000, 'x') + " y", "y", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument doc;
    EXPECT_EQ(ReadRTF(c.rtf, doc), c.problems);
    QString plain = doc.toPlainText();
    plain.remove(QChar('\n'));
    EXPECT_EQ(plain, c.text);
  }

  QTextDocument doc;
  const std::string deep(100000, '{');
  EXPECT_NE(ReadRTF(deep + "x", doc).find("nested deeper"), std::string::npos);
}

// Read a table at a time, a text ends as the same document as read whole, with the same
// problems: tables after headings, a page break before a table, a paragraph left open in a
// table, a group left open at the end.
TEST(RTFReader, ReadInStepsIsReadWhole) {
  const std::string row = "\\pard\\trowd\\clcbpat01 \\cellx900\\cellx1800\\intbl ";
  const struct {
    const char* name;
    std::string rtf;
    int steps;  // ReadTable calls to its end
  } cases[] = {
      {"no table", "{\\rtf1 {\\colortbl;\\red9\\green9\\blue9;}\\b One\\par Two\\par}", 1},
      {"headings and tables",
       "{\\rtf1{\\colortbl;\\red9\\green9\\blue9;}\\qc\\b Head\\b0\\par\\ql " + row +
           "a\\cell {\\b b}\\cell\\row " + row + "\\cell c\\cell\\row\\pard Next\\par " + row +
           "d\\cell e\\cell\\row\\pard\\page " + row + "f\\cell\\cell\\row\\pard}",
       3},
      {"left open", "{\\rtf1 " + row + "a\\cell\\row\\pard x\\par " + row + "{\\b b\\cell c", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument whole;
    const std::string problems = ReadRTF(c.rtf, whole);
    QTextDocument document;
    document.setPlainText("an old text");
    TRtfSteps steps(c.rtf, document);
    EXPECT_TRUE(document.isEmpty()) << "cleared";
    int n = 0;
    while (!steps.ReadTable()) ++n;
    EXPECT_EQ(n + 1, c.steps);
    EXPECT_TRUE(steps.AtEnd());
    EXPECT_EQ(steps.Problems(), problems);
    EXPECT_TRUE(document.toHtml() == whole.toHtml()) << whole.toHtml().toStdString();
    EXPECT_EQ(document.rootFrame()->childFrames().size(), whole.rootFrame()->childFrames().size());
  }
}

// Mutations of a real report document: cut short, bytes changed, braces and backslashes put
// in. Whatever comes out, the reader stays in bounds (checked under the sanitizers).
TEST(RTFReader, MutatedDocumentsNeverCrash) {
  const std::string base =
      "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss Trebuchet MS;}}"
      "{{\\colortbl; \\red0\\green0\\blue0; \\red160\\green160\\blue160; }"
      "\\par\\qc\\f0\\cf01 \\fs26\\b T\\u1055?tle\\b0\\par\\ql "
      "\\pard\\trowd\\trgaph0\\trleft0\\trql\\clcbpat02\\clbrdrt\\brdrs\\brdrcf02 \\cellx1000"
      "\\cellx2000\\intbl \\clcbpat02 A\\cell \\qr 12\\u176?\\cell \\row\\pard\\page"
      "\\par }}";
  uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  const char inserts[] = {'{', '}', '\\', '\'', '?', '-', '9', ' '};
  for (int round = 0; round < 3000; ++round) {
    std::string s = base;
    const int edits = 1 + static_cast<int>(next() % 6);
    for (int e = 0; e < edits && !s.empty(); ++e) {
      const size_t at = next() % s.size();
      switch (next() % 4) {
        case 0:
          s.resize(at);
          break;
        case 1:
          s[at] = static_cast<char>(next() & 0xFF);
          break;
        case 2:
          s.insert(at, 1, inserts[next() % sizeof inserts]);
          break;
        default:
          s.erase(at, 1 + next() % 8);
      }
    }
    QTextDocument doc;
    ReadRTF(s, doc);
  }
  SUCCEED();
}

}  // namespace
}  // namespace kes
