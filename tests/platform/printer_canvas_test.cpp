// The printer canvas writing PDF files: page size, resolution, metrics before printing,
// documents begun and ended by print sessions.
#include "platform/canvas/printer_canvas.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <stdexcept>

#include <gtest/gtest.h>

namespace kes {
namespace {

struct PdfFacts {
  QByteArray head;
  int pages = 0;
  QSizeF mediaBox;  // points of the first page
};

PdfFacts ReadPdf(const QString& path) {
  QFile file(path);
  PdfFacts facts;
  if (!file.open(QIODevice::ReadOnly)) return facts;
  const QByteArray data = file.readAll();
  facts.head = data.left(5);
  facts.pages =
      static_cast<int>(data.count("/Type /Page\n")) + static_cast<int>(data.count("/Type /Page\r"));
  const QRegularExpression box(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])");
  const auto m = box.match(QString::fromLatin1(data));
  if (m.hasMatch()) facts.mediaBox = {m.captured(1).toDouble(), m.captured(2).toDouble()};
  return facts;
}

class PrinterCanvasTest : public ::testing::Test {
 protected:
  // A PDF printer of the default setup writing name in the test's temporary folder.
  PrinterSetup pdf(const char* name) const {
    PrinterSetup setup;
    setup.outputFile = path(name);
    return setup;
  }
  QString path(const char* name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(PrinterCanvasTest, MeasuresBeforePrintingAndWritesPagesOfTheSetSize) {
  ASSERT_TRUE(dir_.isValid());
  QPrinter printer(QPrinter::HighResolution);
  ConfigurePrinter(printer, pdf("wheel.pdf"));
  PrinterCanvas canvas(printer, 16384);

  EXPECT_EQ(canvas.kind(), ckPrinter);
  EXPECT_EQ(canvas.dpi(), 600);
  EXPECT_FALSE(canvas.monochrome());
  EXPECT_EQ(canvas.size(), QSize(5100, 6600));  // Letter, 8.5 x 11 inches at 600 dpi
  EXPECT_FALSE(canvas.printing());

  // Printer metrics come from the device, with no document begun.
  canvas.setFont({{"DejaVu Sans"}, 9});
  EXPECT_EQ(canvas.fontPixelHeight(), 75);
  const QSize extent = canvas.textExtent("000");
  EXPECT_NEAR(extent.width(), 23 * 600 / 96, 6);  // about the screen's 23 px, scaled
  EXPECT_NEAR(extent.height(), 14 * 600 / 96, 6);
  EXPECT_THROW(canvas.line(0, 0, 10, 10), std::runtime_error);

  {
    PrintSession session(canvas);
    ASSERT_TRUE(session.error().isEmpty()) << session.error().toStdString();
    EXPECT_TRUE(session.ownsDocument());
    EXPECT_TRUE(canvas.printing());
    canvas.setPen(Qt::black, 4);
    canvas.ellipse(600, 600, 4500, 4500);
    canvas.fillAnnularSector({2550, 2550}, 1950, 1500, 0, 330, Qt::yellow);
    canvas.textOut(600, 300, "Kestrion");
    EXPECT_TRUE(session.newPage());
    canvas.rectangle(600, 600, 1200, 1200);
  }
  EXPECT_FALSE(canvas.printing());

  const PdfFacts facts = ReadPdf(path("wheel.pdf"));
  EXPECT_EQ(facts.head, "%PDF-");
  EXPECT_EQ(facts.pages, 2);
  EXPECT_NEAR(facts.mediaBox.width(), 612, 0.01);
  EXPECT_NEAR(facts.mediaBox.height(), 792, 0.01);
}

TEST_F(PrinterCanvasTest, LandscapeA4AtThePreferencesResolution) {
  QPrinter printer(QPrinter::HighResolution);
  PrinterSetup setup = pdf("a4.pdf");
  setup.dpi = 300;
  setup.pageSize = QPageSize(QPageSize::A4);
  setup.orientation = QPageLayout::Landscape;
  ConfigurePrinter(printer, setup);
  PrinterCanvas canvas(printer, 16384);
  EXPECT_EQ(canvas.dpi(), 300);
  EXPECT_NEAR(canvas.size().width(), 3508, 1);  // 297 mm at 300 dpi
  EXPECT_NEAR(canvas.size().height(), 2480, 1);
  {
    PrintSession session(canvas);
    ASSERT_TRUE(session.error().isEmpty());
    canvas.line(0, 0, 3000, 2000);
    EXPECT_TRUE(session.finish());
    EXPECT_FALSE(canvas.printing());
  }
  const PdfFacts facts = ReadPdf(path("a4.pdf"));
  EXPECT_EQ(facts.pages, 1);
  EXPECT_NEAR(facts.mediaBox.width(), 842, 0.5);  // Qt rounds A4 to whole points
  EXPECT_NEAR(facts.mediaBox.height(), 595, 0.5);
}

TEST_F(PrinterCanvasTest, ASessionInsideARunningDocumentPrintsIntoIt) {
  QPrinter printer(QPrinter::HighResolution);
  ConfigurePrinter(printer, pdf("job.pdf"));
  PrinterCanvas canvas(printer, 16384);
  PrintSession outer(canvas);
  ASSERT_TRUE(outer.error().isEmpty());
  {
    PrintSession inner(canvas);  // a grid printed as part of a larger job
    EXPECT_FALSE(inner.ownsDocument());
    EXPECT_TRUE(inner.error().isEmpty());
    canvas.rectangle(100, 100, 500, 500);
  }
  EXPECT_TRUE(canvas.printing());
  canvas.line(0, 0, 100, 100);
  EXPECT_TRUE(outer.finish());
  EXPECT_EQ(ReadPdf(path("job.pdf")).pages, 1);
}

TEST_F(PrinterCanvasTest, AnUnwritableFileIsAnErrorNotACrash) {
  QPrinter printer(QPrinter::HighResolution);
  ConfigurePrinter(printer, pdf("no/such/folder/x.pdf"));
  PrinterCanvas canvas(printer, 16384);
  PrintSession session(canvas);
  EXPECT_FALSE(session.error().isEmpty());
  EXPECT_TRUE(session.error().contains("x.pdf"));
  EXPECT_FALSE(canvas.printing());
  EXPECT_FALSE(session.newPage());
  EXPECT_THROW(canvas.textOut(0, 0, "x"), std::runtime_error);
}

TEST_F(PrinterCanvasTest, FewerThanSixteenColoursPrintMonochrome) {
  QPrinter printer(QPrinter::HighResolution);
  PrinterSetup mono = pdf("mono.pdf");
  mono.colors = 2;
  ConfigurePrinter(printer, mono);
  EXPECT_EQ(printer.colorMode(), QPrinter::GrayScale);
  EXPECT_TRUE(PrinterCanvas(printer, 2).monochrome());

  PrinterSetup colour = pdf("colour.pdf");
  colour.colors = 16;
  ConfigurePrinter(printer, colour);
  EXPECT_FALSE(PrinterCanvas(printer, 16).monochrome());
}

}  // namespace
}  // namespace kes
