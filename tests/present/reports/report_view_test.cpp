// The report view: a document replaced from RTF, a text found from the start (selected, or
// the cursor put before it), a picture put in place of the selection, a long report read in
// steps.
#include "present/reports/report_view.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <functional>
#include <limits>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "core/model/settings/printer_prefs.h"
#include "present/reports/report_pictures.h"
#include "present/reports/report_print.h"
#include "present/reports/rtf_reader.h"
#include "present/reports/rtf_writer.h"
#include "present/reports/void_moon_report.h"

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

TEST(ReportView, GoesToTheFirstOccurrenceWithNothingSelected) {
  TReportView view;
  view.SetRTF(kReport);
  ASSERT_TRUE(view.GoToFirst("CHART"));
  EXPECT_FALSE(view.textCursor().hasSelection()) << "a key typed replaces no word";
  EXPECT_EQ(view.textCursor().position(), view.toPlainText().indexOf("chart"));
  EXPECT_FALSE(view.GoToFirst("eclipse"));
  EXPECT_EQ(view.textCursor().position(), view.toPlainText().indexOf("chart")) << "stays";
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

// The pages of a PDF file as pictures (Debian's pdftoppm), in their order.
std::vector<QImage> PdfPictures(const QString& file, const QString& prefix) {
  QProcess p;
  p.start("pdftoppm", {"-png", "-r", "40", file, prefix});
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QFileInfo at(prefix);
  std::vector<QImage> pages;
  for (const QString& name :
       QDir(at.path()).entryList({at.fileName() + "-*.png"}, QDir::Files, QDir::Name)) {
    pages.emplace_back(at.path() + "/" + name);
  }
  return pages;
}

// A year of void-of-course tables read in steps shows, prints and saves what the same report
// read whole does: its first screen at once, before the rest is read; then, the rest read
// while the program waits, every part scrolled to, the RTF saved byte for byte, and the
// printed pages.
TEST(ReportView, AReportReadInStepsIsTheReportReadWhole) {
  std::string error;
  const std::string rtf = VoidMoonDocument({2024, 1, 12, 0, 0}, error);
  ASSERT_EQ(error, "");
  TReportView whole;
  TReportView steps;
  const auto views = {&whole, &steps};
  for (TReportView* v : views) {
    v->setReadOnly(true);  // no blinking cursor in the pictures
    v->resize(520, 800);   // more than a month's table high
    v->show();
  }
  {
    const TReportEdit edit(whole);
    ASSERT_EQ(whole.SetRTF(rtf), "");
  }
  {
    const TReportEdit edit(steps);
    steps.SetRTFInSteps(rtf);
  }
  ASSERT_TRUE(steps.Reading()) << "the rest is left for later";
  EXPECT_LT(steps.document()->characterCount(), whole.document()->characterCount() / 2);
  // (Compared as truths: the texts and pictures are too long to print.)
  EXPECT_TRUE(steps.viewport()->grab().toImage() == whole.viewport()->grab().toImage())
      << "the first screen";

  ASSERT_TRUE(QTest::qWaitFor([&steps] { return !steps.Reading(); }, 20000));
  EXPECT_TRUE(steps.document()->toHtml() == whole.document()->toHtml()) << "the document";
  EXPECT_TRUE(DocumentToRTF(*steps.document(), 9000) == DocumentToRTF(*whole.document(), 9000))
      << "saved";
  for (TReportView* v : views) v->document()->documentLayout()->documentSize();  // to the end
  QCoreApplication::processEvents();
  const int end = whole.verticalScrollBar()->maximum();
  ASSERT_GT(end, 0);
  EXPECT_EQ(steps.verticalScrollBar()->maximum(), end);
  for (const int at : {0, end / 3, end * 2 / 3, end}) {
    for (TReportView* v : views) v->verticalScrollBar()->setValue(at);
    EXPECT_TRUE(steps.grab().toImage() == whole.grab().toImage()) << "scrolled to " << at;
  }

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::vector<QImage> printed[2];
  for (size_t i = 0; i < 2; ++i) {
    const QString file = dir.filePath(QString("view%1.pdf").arg(i));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    ASSERT_EQ(PrintRichText(i == 0 ? whole : steps, TPrinterPreferences{}, false, printer), "");
    printed[i] = PdfPictures(file, dir.filePath(QString("page%1").arg(i)));
  }
  ASSERT_GT(printed[0].size(), 1u);
  EXPECT_TRUE(printed[1] == printed[0]) << "printed";
}

// The rest of a report read in steps is laid out below what is already there: the tables read
// for the first screen keep their layout, so nothing above the last of them (whose heading the
// layout passes again) is laid out or painted again, in the view as shown or scrolled.
TEST(ReportView, TheRestIsLaidOutBelowTheTablesAlreadyRead) {
  std::string error;
  const std::string rtf = VoidMoonDocument({2024, 1, 12, 0, 0}, error);
  ASSERT_EQ(error, "");
  TReportView view;
  view.resize(520, 800);
  view.show();
  QTextDocument& document = *view.document();
  QAbstractTextDocumentLayout& layout = *document.documentLayout();
  for (const int scrolled : {0, 200}) {
    SCOPED_TRACE(scrolled);
    {
      const TReportEdit edit(view);
      view.SetRTFInSteps(rtf);
    }
    ASSERT_TRUE(view.Reading());
    view.verticalScrollBar()->setValue(scrolled);
    const QList<QTextFrame*> read = document.rootFrame()->childFrames();
    ASSERT_GE(read.size(), 2) << "the first screen holds more than a month's table";
    const qreal readBottom = layout.frameBoundingRect(read[read.size() - 2]).bottom();
    qreal highest = std::numeric_limits<qreal>::max();  // of what the layout updates
    const QMetaObject::Connection updates =
        QObject::connect(&layout, &QAbstractTextDocumentLayout::update,
                         [&highest](const QRectF& r) { highest = std::min(highest, r.top()); });
    view.FinishReading();
    QCoreApplication::processEvents();
    QObject::disconnect(updates);
    EXPECT_FALSE(view.Reading());
    EXPECT_GE(highest, readBottom);
    EXPECT_EQ(view.verticalScrollBar()->value(), scrolled);
  }
}

// Input reaches the whole document: the rest is read before the view, or its scroll bar,
// takes it. Printing and finding read the rest too.
TEST(ReportView, TheRestIsReadBeforeInputOrPrint) {
  std::string error;
  const std::string rtf = VoidMoonDocument({2024, 1, 6, 0, 0}, error);
  QTextDocument whole;
  ASSERT_EQ(ReadRTF(rtf, whole), "");
  TReportView view;
  view.resize(520, 360);
  view.show();
  const struct {
    const char* name;
    std::function<void()> use;
  } cases[] = {
      {"a key", [&view] { QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier); }},
      {"a click on the scroll bar",
       [&view] { QTest::mouseClick(view.verticalScrollBar(), Qt::LeftButton); }},
      {"a find", [&view] { view.FindFromStart("time zone= +00:00. the end"); }},
      {"a print",
       [&view] {
         QPrinter printer;
         printer.setOutputFormat(QPrinter::PdfFormat);
         printer.setOutputFileName(QDir::temp().filePath("kes_report_view_rest.pdf"));
         PrintRichText(view, TPrinterPreferences{}, false, printer);
         QFile::remove(printer.outputFileName());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      const TReportEdit edit(view);
      view.SetRTFInSteps(rtf);
    }
    ASSERT_TRUE(view.Reading());
    c.use();
    EXPECT_FALSE(view.Reading());
    EXPECT_TRUE(view.toPlainText() == whole.toPlainText()) << "the whole text";
  }
  // The key went to the whole document: the cursor stands at its end.
  {
    const TReportEdit edit(view);
    view.SetRTFInSteps(rtf);
  }
  QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(view.textCursor().position(), view.document()->characterCount() - 1);

  // A view cleared past it gets nothing of the old report afterwards.
  {
    const TReportEdit edit(view);
    view.SetRTFInSteps(rtf);
  }
  view.clear();
  QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
  EXPECT_FALSE(view.Reading());
  EXPECT_TRUE(view.document()->isEmpty());
}

}  // namespace
}  // namespace kes
