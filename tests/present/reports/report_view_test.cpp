// The report view: a document replaced from RTF, a text found from the start and selected,
// a picture put in place of the selection.
#include "present/reports/report_view.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "present/reports/report_pictures.h"

namespace kes {
namespace {

constexpr const char* kReport = "{\\rtf1\\ansi Void of course Moon\\par the chart of a void\\par }";

TEST(ReportView, ReplacesItsDocumentFromRtf) {
  TReportView view;
  view.setPlainText("old text");
  EXPECT_EQ(view.SetRTF(kReport), "");
  EXPECT_EQ(view.toPlainText().trimmed(), "Void of course Moon\nthe chart of a void");
  EXPECT_FALSE(view.document()->isUndoAvailable()) << "nothing to undo into the old text";
  EXPECT_EQ(view.textCursor().position(), 0);
  EXPECT_NE(view.SetRTF("{\\rtf1 cut short\\par {\\b bold"), "") << "what could not be read";
  EXPECT_TRUE(view.toPlainText().contains("cut short"));
}

TEST(ReportView, FindsFromTheStartAndSelects) {
  TReportView view;
  view.SetRTF(kReport);
  QTextCursor end(view.document());
  end.movePosition(QTextCursor::End);
  view.setTextCursor(end);
  ASSERT_TRUE(view.FindFromStart("void"));
  EXPECT_EQ(view.textCursor().selectedText(), "Void") << "the first, whatever the case";
  EXPECT_EQ(view.textCursor().selectionStart(), 0);

  EXPECT_FALSE(view.FindFromStart("eclipse"));
  EXPECT_EQ(view.textCursor().selectedText(), "Void") << "the selection stays";
}

TEST(ReportView, APictureTakesThePlaceOfTheSelection) {
  TReportView view;
  view.SetRTF(kReport);
  ASSERT_TRUE(view.FindFromStart("chart"));
  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  view.InsertPicture(picture, 300, 200);
  EXPECT_EQ(
      view.toPlainText().trimmed(),
      "Void of course Moon\nthe " + QString(QChar::ObjectReplacementCharacter) + " of a void");

  QTextCursor at(view.document());
  at.setPosition(view.toPlainText().indexOf(QChar::ObjectReplacementCharacter) + 1);
  const QTextImageFormat format = at.charFormat().toImageFormat();
  ASSERT_TRUE(format.isValid());
  EXPECT_EQ(format.width(), 300);
  EXPECT_EQ(format.height(), 200);
  EXPECT_EQ(format.property(kPictureTwipsWidth).toInt(), 4500) << "15 twips a pixel";
  const QImage held =
      view.document()->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
  EXPECT_EQ(held, picture);
}

// A long report replaced in a shown view is laid out at one width only, beside the scroll
// bar it needs; afterwards the scroll bars follow the content again, and a policy other than
// "as needed" is left alone.
TEST(ReportView, AReplacedDocumentIsLaidOutOnceBesideItsScrollBar) {
  TReportView view;
  view.resize(300, 200);
  view.show();
  QString longText = "{\\rtf1\\ansi ";
  for (int i = 0; i < 60; ++i) longText += "a line of the report to make it long\\par ";
  longText += "}";

  std::set<qreal> widths;  // of the document laid out with its whole text
  QObject::connect(view.document()->documentLayout(),
                   &QAbstractTextDocumentLayout::documentSizeChanged, [&](const QSizeF& size) {
                     if (size.height() > view.viewport()->height()) widths.insert(size.width());
                   });
  view.setPlainText("short");
  ASSERT_FALSE(view.verticalScrollBar()->isVisibleTo(&view));
  {
    const TReportEdit edit(view);
    view.SetRTF(longText.toStdString());
    view.textCursor().insertText("more");
  }
  EXPECT_EQ(widths.size(), 1u);
  EXPECT_TRUE(view.verticalScrollBar()->isVisibleTo(&view));
  EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_TRUE(view.toPlainText().startsWith("morea line of the report"));

  {
    const TReportEdit edit(view);
    view.SetRTF(kReport);
  }
  EXPECT_FALSE(view.verticalScrollBar()->isVisibleTo(&view)) << "a short report needs none";
  EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

  view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  {
    const TReportEdit edit(view);
    view.SetRTF(longText.toStdString());
  }
  EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// A long report written in a shown view: nothing of it is laid out while it is written, then
// the part in sight at once and the rest while the program waits for input, the same as a
// layout of the whole at once. A view never shown gets no page and no layout.
TEST(ReportView, AReplacedDocumentIsLaidOutAsFarAsItIsSeenThenToItsEnd) {
  QString longText = "{\\rtf1\\ansi ";
  for (int i = 0; i < 400; ++i) longText += "a line of the report to make it long\\par ";
  longText += "the last line\\par }";

  TReportView view;
  view.resize(300, 200);
  view.show();
  view.setPlainText(QString("an old report\n").repeated(100));  // beside its scroll bar
  QTextDocument& document = *view.document();
  const QSizeF page = document.pageSize();
  ASSERT_FALSE(page.isNull());
  {
    const TReportEdit edit(view);
    int laidOut = 0;
    const QMetaObject::Connection counted = QObject::connect(
        document.documentLayout(), &QAbstractTextDocumentLayout::update, [&laidOut] { ++laidOut; });
    view.SetRTF(longText.toStdString());
    QObject::disconnect(counted);
    EXPECT_EQ(laidOut, 0) << "nothing while it is written";
  }
  EXPECT_EQ(document.pageSize(), page) << "the view's own width again";
  const QTextBlock last = document.findBlock(document.toPlainText().indexOf("the last line"));
  EXPECT_GT(document.firstBlock().layout()->lineCount(), 0) << "in sight";
  EXPECT_EQ(last.layout()->lineCount(), 0) << "out of sight: not yet";

  EXPECT_TRUE(QTest::qWaitFor([&last] { return last.layout()->lineCount() > 0; }, 20000))
      << "laid out while the program waits";
  std::unique_ptr<QTextDocument> whole(document.clone());
  whole->documentLayout()->setPaintDevice(view.viewport());
  whole->setPageSize(page);
  EXPECT_EQ(document.documentLayout()->documentSize(), whole->documentLayout()->documentSize());
  EXPECT_EQ(document.documentLayout()->blockBoundingRect(last),
            whole->documentLayout()->blockBoundingRect(whole->findBlock(last.position())));

  TReportView hidden;
  const QSizeF none = hidden.document()->pageSize();
  {
    const TReportEdit edit(hidden);
    hidden.SetRTF(longText.toStdString());
  }
  EXPECT_EQ(hidden.document()->pageSize(), none);
  EXPECT_EQ(hidden.document()->firstBlock().layout()->lineCount(), 0);
}

}  // namespace
}  // namespace kes
