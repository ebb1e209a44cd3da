// The RTF writer: what it writes reads back through ReadRTF with the same text, formats,
// tables, page breaks and pictures, and Debian's unrtf reads it as well.
#include "present/reports/rtf_writer.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

#include "present/reports/rtf_reader.h"
#include "tests/present/reports/rtf_check.h"

namespace kes {
namespace {

constexpr int kTextWidth = 9360;  // twips: US Letter less two one-inch margins

// Built with the reader's tests in one unit, their FirstTable (non-const) is taken instead.
[[maybe_unused]] QTextTable* FirstTable(const QTextDocument& doc) {
  for (QTextFrame* f : doc.rootFrame()->childFrames()) {
    if (auto* t = qobject_cast<QTextTable*>(f)) return t;
  }
  return nullptr;
}

// The first fragment of the document whose text is text.
QTextCharFormat FormatOf(const QTextDocument& doc, const QString& text) {
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      if (it.fragment().text() == text) return it.fragment().charFormat();
    }
  }
  ADD_FAILURE() << "no fragment " << text.toStdString();
  return {};
}

// A document as the user may leave it after editing a report: a centred bold title, an
// italic red line with Cyrillic and RTF's special characters, a table with a shaded cell, a
// page break, and a picture.
void EditedReport(QTextDocument& doc) {
  QTextCursor c(&doc);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  c.setBlockFormat(centred);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  bold.setFontPointSize(14);
  bold.setFontFamilies(QStringList{"Arial"});
  c.insertText("Moon in houses", bold);
  c.insertBlock(QTextBlockFormat());
  QTextCharFormat red;
  red.setFontItalic(true);
  red.setForeground(QColor(200, 0, 0));
  red.setFontFamilies(QStringList{"Times New Roman"});
  c.insertText(QString::fromUtf8("Луна {a\\b}"), red);
  QTextTableFormat tf;
  tf.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 25),
                                QTextLength(QTextLength::PercentageLength, 75)});
  QTextTable* table = c.insertTable(2, 2, tf);
  table->cellAt(0, 0).firstCursorPosition().insertText("House");
  QTextCharFormat shaded = table->cellAt(0, 1).format();
  shaded.setBackground(QColor(0, 0, 128));
  table->cellAt(0, 1).setFormat(shaded);
  table->cellAt(0, 1).firstCursorPosition().insertText("Enters");
  table->cellAt(1, 0).firstCursorPosition().insertText("1");
  c.movePosition(QTextCursor::End);
  QTextBlockFormat page;
  page.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  c.insertBlock(page);
  c.insertText("Second page");
  QImage picture(8, 4, QImage::Format_RGB32);
  picture.fill(QColor(10, 200, 30));
  doc.addResource(QTextDocument::ImageResource, QUrl("kes://pic"), picture);
  QTextImageFormat image;
  image.setName("kes://pic");
  image.setWidth(16);
  image.setHeight(8);
  c.insertImage(image);
}

TEST(RtfWriterTest, WhatItWritesReadsBackWhole) {
  QTextDocument doc;
  EditedReport(doc);
  const std::string rtf = DocumentToRTF(doc, kTextWidth);
  for (const unsigned char ch : rtf) ASSERT_LT(ch, 0x80) << "ASCII only";
  int open = 0;
  EXPECT_GT(test::GroupDepth(rtf, open), 0);
  EXPECT_EQ(open, 0) << "every group closed";

  QTextDocument back;
  ASSERT_EQ(ReadRTF(rtf, back), "");
  const QString text = back.toPlainText();
  for (const char* part : {"Moon in houses", "Луна {a\\b}", "House", "Enters", "Second page"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << " in " << text.toStdString();
  }
  const QTextCharFormat title = FormatOf(back, "Moon in houses");
  EXPECT_EQ(title.fontWeight(), QFont::Bold);
  EXPECT_EQ(title.fontPointSize(), 14);
  EXPECT_EQ(title.fontFamilies().toStringList().value(0), "Arial");
  EXPECT_EQ(back.begin().blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  const QTextCharFormat line = FormatOf(back, QString::fromUtf8("Луна {a\\b}"));
  EXPECT_TRUE(line.fontItalic());
  EXPECT_EQ(line.foreground().color(), QColor(200, 0, 0));
  EXPECT_EQ(line.fontFamilies().toStringList().value(0), "Times New Roman");

  QTextTable* table = FirstTable(back);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows(), 2);
  EXPECT_EQ(table->columns(), 2);
  EXPECT_EQ(table->cellAt(0, 1).firstCursorPosition().block().text(), "Enters");
  EXPECT_EQ(table->cellAt(0, 1).format().background().color(), QColor(0, 0, 128));
  const auto widths = table->format().columnWidthConstraints();
  ASSERT_EQ(widths.size(), 2);
  EXPECT_NEAR(widths[0].rawValue() * 3, widths[1].rawValue(), widths[1].rawValue() * 0.02)
      << "a quarter and three quarters";

  bool pageBreak = false;
  bool picture = false;
  for (QTextBlock b = back.begin(); b.isValid(); b = b.next()) {
    if (b.text().contains("Second page")) {
      pageBreak = (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0;
    }
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      if (!it.fragment().charFormat().isImageFormat()) continue;
      const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
      const QImage img =
          back.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
      picture = img.size() == QSize(8, 4) && img.pixelColor(3, 2) == QColor(10, 200, 30) &&
                f.width() == 16;
    }
  }
  EXPECT_TRUE(pageBreak);
  EXPECT_TRUE(picture) << "the picture, its pixels and its shown width";
}

TEST(RtfWriterTest, UnrtfReadsItToo) {
  QTextDocument doc;
  EditedReport(doc);
  const std::string text = test::UnrtfText(DocumentToRTF(doc, kTextWidth));
  EXPECT_NE(text.find("Moon in houses"), std::string::npos) << text;
  EXPECT_NE(text.find(test::AsUnrtfShowsIt("Луна {a\\b}")), std::string::npos) << text;
  EXPECT_NE(text.find("Second page"), std::string::npos) << text;
  EXPECT_NE(text.find("Enters"), std::string::npos) << text;
}

// A colour used for text and for a cell's shading is one entry of the colour table, and both
// refer to it.
TEST(RtfWriterTest, AColourUsedTwiceIsOneTableEntry) {
  QTextDocument doc;
  QTextCursor c(&doc);
  QTextCharFormat red;
  red.setForeground(QColor(200, 0, 0));
  c.insertText("red text", red);
  QTextTable* table = c.insertTable(1, 2);
  for (const int column : {0, 1}) {
    QTextTableCellFormat shaded = table->cellAt(0, column).format().toTableCellFormat();
    shaded.setBackground(column == 0 ? QColor(200, 0, 0) : QColor(0, 0, 128));
    table->cellAt(0, column).setFormat(shaded);
  }
  table->cellAt(0, 0).firstCursorPosition().insertText("red cell");

  const std::string rtf = DocumentToRTF(doc, kTextWidth);
  EXPECT_NE(rtf.find("{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue128;}"),
            std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("\\cf1 red text}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\trowd\\clcbpat1\\cellx4680\\clcbpat2\\cellx9360"), std::string::npos)
      << rtf;

  QTextDocument back;
  ASSERT_EQ(ReadRTF(rtf, back), "");
  EXPECT_EQ(FormatOf(back, "red text").foreground().color(), QColor(200, 0, 0));
  QTextTable* t = FirstTable(back);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->cellAt(0, 0).format().background().color(), QColor(200, 0, 0));
  EXPECT_EQ(t->cellAt(0, 1).format().background().color(), QColor(0, 0, 128));
}

// Merged cells: the subset has no merging, so a merged cell is written as its first cell with
// the text and the shading over every column it covers; the cells after it keep their columns.
TEST(RtfWriterTest, MergedCellsKeepTheirNeighboursInPlace) {
  QTextDocument doc;
  QTextCursor c(&doc);
  QTextTable* table = c.insertTable(3, 3);
  table->mergeCells(0, 0, 1, 2);  // across
  table->mergeCells(1, 2, 2, 1);  // down
  QTextTableCellFormat shaded = table->cellAt(0, 0).format().toTableCellFormat();
  shaded.setBackground(QColor(0, 128, 0));
  table->cellAt(0, 0).setFormat(shaded);
  const char* texts[3][3] = {
      {"across", nullptr, "c02"}, {"c10", "c11", "down"}, {"c20", "c21", nullptr}};
  for (int r = 0; r < 3; ++r) {
    for (int col = 0; col < 3; ++col) {
      if (texts[r][col]) table->cellAt(r, col).firstCursorPosition().insertText(texts[r][col]);
    }
  }

  const std::string rtf = DocumentToRTF(doc, kTextWidth);
  EXPECT_NE(rtf.find("\\trowd\\clcbpat1\\cellx3120\\clcbpat1\\cellx6240\\cellx9360"),
            std::string::npos)
      << rtf;
  QTextDocument back;
  ASSERT_EQ(ReadRTF(rtf, back), "");
  QTextTable* t = FirstTable(back);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->rows(), 3);
  ASSERT_EQ(t->columns(), 3);
  const char* expected[3][3] = {{"across", "", "c02"}, {"c10", "c11", "down"}, {"c20", "c21", ""}};
  for (int r = 0; r < 3; ++r) {
    for (int col = 0; col < 3; ++col) {
      EXPECT_EQ(t->cellAt(r, col).firstCursorPosition().block().text(), expected[r][col])
          << r << ", " << col;
    }
  }
  EXPECT_EQ(t->cellAt(0, 1).format().background().color(), QColor(0, 128, 0));
  EXPECT_EQ(t->cellAt(0, 2).format().background().style(), Qt::NoBrush);
}

// A page break before a table, as a report puts one at the top of a page, is saved with it.
TEST(RtfWriterTest, APageBreakBeforeATableIsKept) {
  QTextDocument read;
  ASSERT_EQ(
      ReadRTF("{\\rtf1 first\\par\\page\\trowd\\cellx2000 cell\\cell\\row\\pard after\\par}", read),
      "");
  ASSERT_NE(FirstTable(read), nullptr);
  ASSERT_TRUE(FirstTable(read)->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
  QTextDocument back;
  ASSERT_EQ(ReadRTF(DocumentToRTF(read, kTextWidth), back), "");
  ASSERT_NE(FirstTable(back), nullptr);
  EXPECT_TRUE(FirstTable(back)->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

// Reading what the writer wrote and writing it again gives the same bytes: saving a document
// the view read from a saved file changes nothing, however often it is done. The run without a
// font of its own once came back naming the first font of the table.
TEST(RtfWriterTest, WritingWhatWasReadGivesTheSameBytes) {
  QTextDocument doc;
  EditedReport(doc);
  QTextCursor c(&doc);
  c.movePosition(QTextCursor::End);
  c.insertBlock();
  c.insertText("a run without a font of its own");
  const std::string written = DocumentToRTF(doc, kTextWidth);
  QTextDocument back;
  ASSERT_EQ(ReadRTF(written, back), "");
  EXPECT_EQ(DocumentToRTF(back, kTextWidth), written);
  EXPECT_EQ(back.toPlainText(), doc.toPlainText());
}

// Every character the reader keeps is written so that it reads back: the control characters
// too (a vertical tab, a form feed, U+0001 were once dropped on the way out), DEL as its
// escape like the others: the file holds no byte but printable ASCII and line ends.
TEST(RtfWriterTest, EveryCharacterReadIsWrittenBack) {
  for (const int code : {0x01, 0x0B, 0x0C, 0x1F, 0x7F, 0xA0, 0x2028, 0x0436, 0xFFFC}) {
    SCOPED_TRACE(code);
    const std::string escape = "\\u" + std::to_string(static_cast<int16_t>(code)) + "?";
    QTextDocument doc;
    ASSERT_EQ(ReadRTF("{\\rtf1 a" + escape + "b}", doc), "");
    const QString read = doc.toRawText();
    ASSERT_EQ(read, QStringLiteral("a") + QChar(code) + QStringLiteral("b"));
    const std::string written = DocumentToRTF(doc, kTextWidth);
    if (code < 0x20 || code == 0x7F) {
      EXPECT_NE(written.find("a" + escape + "b"), std::string::npos) << written;
    }
    for (const unsigned char ch : written) {
      EXPECT_TRUE((ch >= 0x20 && ch < 0x7F) || ch == '\r' || ch == '\n') << int{ch};
    }
    QTextDocument back;
    ASSERT_EQ(ReadRTF(written, back), "");
    EXPECT_EQ(back.toRawText(), read);
  }
}

TEST(RtfWriterTest, AnEmptyDocumentIsAnEmptyRtfDocument) {
  QTextDocument doc;
  const std::string rtf = DocumentToRTF(doc, kTextWidth);
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  QTextDocument back;
  EXPECT_EQ(ReadRTF(rtf, back), "");
  EXPECT_TRUE(back.toPlainText().trimmed().isEmpty());
}

}  // namespace
}  // namespace kes
