// Printing the report view: PDF files read back page by page with Debian's pdftotext (page
// count, the header with its page number and the footer on every page), page lists, odd and
// even pages, mirrored margins, the page set-up from the printer preferences.
#include "present/reports/report_print.h"

#include <QDateTime>
#include <QPageRanges>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/model/base/clock.h"
#include "core/model/settings/preferences.h"
#include "present/reports/page_frame.h"
#include "present/reports/report_page.h"
#include "present/reports/report_view.h"
#include "present/reports/rtf_document.h"

namespace kes {
namespace {

constexpr int kDpi = 300;

// The text of each page of a PDF file (pdftotext ends every page with a form feed).
QStringList PdfPages(const QString& file, const QStringList& options = {}) {
  QProcess p;
  p.start("pdftotext", QStringList(options) << "-layout" << file << "-");
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// The left edge (points) of the first occurrence of word on each page.
std::vector<double> WordLeft(const QString& file, const QString& word) {
  QProcess p;
  p.start("pdftotext", {"-bbox", file, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  std::vector<double> lefts;
  const QRegularExpression page("<page [^>]*>(.*?)</page>",
                                QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression w("<word xMin=\"([0-9.]+)\"[^>]*>" + word + "</word>");
  for (auto it = page.globalMatch(html); it.hasNext();) {
    const auto m = w.match(it.next().captured(1));
    lefts.push_back(m.hasMatch() ? m.captured(1).toDouble() : -1);
  }
  return lefts;
}

class ReportPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    savedLayout_ = Preferences.WPLayout;
    savedZoom_ = Preferences.WPZooming;
    prefs_.LeftMargin = prefs_.TopMargin = prefs_.RightMargin = prefs_.BottomMargin = 25;
    prefs_.HeaderMargin = prefs_.FooterMargin = 360;
    prefs_.Dpi = 600;
    prefs_.PageWidth = 5100;  // US Letter
    prefs_.PageHeight = 6600;
  }
  void TearDown() override {
    Preferences.WPLayout = savedLayout_;
    Preferences.WPZooming = savedZoom_;
  }

  // A report of `pages` pages, each beginning with "Section n", separated by page breaks.
  void Report(int pages) {
    SetupRichTextPage(view_, prefs_);
    std::string body;
    for (int n = 1; n <= pages; ++n) {
      if (n > 1) body += "\\page ";
      body += "Section " + std::to_string(n) + "\\par Text of the section.\\par ";
    }
    ASSERT_EQ(view_.SetRTF(RTFHead() + body + "}}"), "");
    SetReportHeaderFooter(view_, "Report");
  }

  QString Pdf(const char* name) { return dir_.filePath(name); }

  std::unique_ptr<QPrinter> Printer(const QString& file) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(kDpi);
    printer->setOutputFileName(file);
    return printer;
  }

  std::string Print(const QString& file, bool usePageSettings = true) {
    const auto printer = Printer(file);
    return PrintRichText(view_, prefs_, usePageSettings, *printer);
  }

  QTemporaryDir dir_;
  TPrinterPreferences prefs_;
  TReportView view_;

 private:
  uint8_t savedLayout_ = 0;
  uint8_t savedZoom_ = 0;
};

TEST_F(ReportPrintTest, EveryPageHasItsHeaderAndTheFooter) {
  const TFixedClock clock(std::chrono::system_clock::time_point(std::chrono::seconds(1718000000)));
  Report(3);
  const QString before = view_.document()->toHtml();
  ASSERT_EQ(Print(Pdf("three.pdf")), "");
  const QStringList pages = PdfPages(Pdf("three.pdf"));
  ASSERT_EQ(pages.size(), 3);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const QString& page = pages[n - 1];
    EXPECT_TRUE(page.contains(QRegularExpression("Page " + QString::number(n) + "\\b")))
        << page.toStdString();
    EXPECT_TRUE(page.contains("Section " + QString::number(n)));
    EXPECT_TRUE(page.contains("Produced by")) << page.toStdString();
    // The header stands above the body, the footer below it.
    EXPECT_LT(page.indexOf("Page "), page.indexOf("Section"));
    EXPECT_GT(page.indexOf("Produced by"), page.indexOf("Text of the section"));
  }
  EXPECT_EQ(view_.document()->toHtml(), before) << "the document on screen is unchanged";
}

TEST_F(ReportPrintTest, ALongTextFlowsOverPages) {
  SetupRichTextPage(view_, prefs_);
  std::string body;
  for (int n = 1; n <= 300; ++n) body += "Line " + std::to_string(n) + "\\par ";
  ASSERT_EQ(view_.SetRTF(RTFHead() + body + "}}"), "");
  SetReportHeaderFooter(view_, "Report");
  ASSERT_EQ(Print(Pdf("long.pdf")), "");
  const QStringList pages = PdfPages(Pdf("long.pdf"));
  ASSERT_GE(pages.size(), 3);
  for (int n = 1; n <= pages.size(); ++n) {
    EXPECT_TRUE(pages[n - 1].contains(QRegularExpression("Page " + QString::number(n) + "\\b")));
    EXPECT_TRUE(pages[n - 1].contains("Produced by"));
  }
  EXPECT_TRUE(pages.back().contains(QRegularExpression("Line 300\\b")));
  // No line is lost or printed twice at a page's end.
  const QString all = pages.join("\n");
  for (int n : {1, 57, 58, 59, 120, 121, 199, 300}) {
    EXPECT_EQ(all.count(QRegularExpression("Line " + QString::number(n) + "\\b")), 1) << n;
  }
}

TEST_F(ReportPrintTest, PageListsAndSides) {
  struct Case {
    const char* name;
    const char* list;
    uint8_t sides;
    QStringList pages;  // the headers printed
  } const cases[] = {
      {"range", "2-3", psAllPages, {"Page 2", "Page 3"}},
      {"list", "1,4", psAllPages, {"Page 1", "Page 4"}},
      {"blanks", "   ", psAllPages, {"Page 1", "Page 2", "Page 3", "Page 4"}},
      {"odd", "", psOddPages, {"Page 1", "Page 3"}},
      {"even", "", psEvenPages, {"Page 2", "Page 4"}},
      {"even of a range", "1-3", psEvenPages, {"Page 2"}},
  };
  Report(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs_.PageList = c.list;
    prefs_.PageSides = c.sides;
    const QString file = Pdf("list.pdf");
    ASSERT_EQ(Print(file), "");
    const QStringList pages = PdfPages(file);
    ASSERT_EQ(pages.size(), c.pages.size());
    for (int i = 0; i < pages.size(); ++i) {
      EXPECT_TRUE(pages[i].contains(QRegularExpression(c.pages[i] + "\\b")))
          << pages[i].toStdString();
    }
  }
}

TEST_F(ReportPrintTest, APageListThatCannotBeReadPrintsNothing) {
  Report(2);
  for (const char* list : {"x-", "3-1", "1,,a"}) {
    SCOPED_TRACE(list);
    prefs_.PageList = list;
    const QString file = Pdf("bad.pdf");
    const std::string error = Print(file);
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    EXPECT_FALSE(QFile::exists(file));
  }
  prefs_.PageList = "7";
  EXPECT_NE(Print(Pdf("none.pdf")).find("none of the document's 2 pages"), std::string::npos);
}

TEST_F(ReportPrintTest, WithoutPageSettingsTheViewKeepsItsOwn) {
  Report(3);
  view_.PrintParams() = {false, "2", psAllPages};
  prefs_.PageList = "1-3";
  prefs_.PageMirror = 1;
  ASSERT_EQ(Print(Pdf("own.pdf"), false), "");
  EXPECT_EQ(PdfPages(Pdf("own.pdf")).size(), 1);
  EXPECT_EQ(view_.PrintParams().PageList, "2");
  EXPECT_FALSE(view_.PrintParams().Mirror);
  ASSERT_EQ(Print(Pdf("prefs.pdf"), true), "");
  EXPECT_EQ(PdfPages(Pdf("prefs.pdf")).size(), 3);
  EXPECT_EQ(view_.PrintParams().PageList, "1-3");
  EXPECT_TRUE(view_.PrintParams().Mirror);
}

TEST_F(ReportPrintTest, MirroredMarginsSwapOnEvenPages) {
  prefs_.LeftMargin = 200;  // 2 inches inside
  prefs_.RightMargin = 50;
  Report(2);
  prefs_.PageMirror = 0;
  ASSERT_EQ(Print(Pdf("plain.pdf")), "");
  const auto plain = WordLeft(Pdf("plain.pdf"), "Section");
  prefs_.PageMirror = 1;
  ASSERT_EQ(Print(Pdf("mirror.pdf")), "");
  const auto mirror = WordLeft(Pdf("mirror.pdf"), "Section");
  ASSERT_EQ(plain.size(), 2u);
  ASSERT_EQ(mirror.size(), 2u);
  EXPECT_NEAR(plain[0], 144, 2);  // points
  EXPECT_NEAR(plain[1], 144, 2);
  EXPECT_NEAR(mirror[0], 144, 2);
  EXPECT_NEAR(mirror[1], 36, 2);
}

TEST_F(ReportPrintTest, PageSetUpFromThePrinterPreferences) {
  view_.setPlainText("old text");
  view_.Frame().Header = "kept";
  prefs_.Dpi = 300;
  prefs_.PageWidth = 2480;  // A4 at 300 dpi
  prefs_.PageHeight = 3508;
  prefs_.HeaderMargin = 500;
  SetupRichTextPage(view_, prefs_);
  EXPECT_TRUE(view_.document()->isEmpty());
  const TReportPage& page = view_.Page();
  EXPECT_EQ(page.LeftMargin, 360) << "25 hundredths of an inch";
  EXPECT_EQ(page.BottomMargin, 360);
  EXPECT_EQ(page.HeaderMargin, 500);
  EXPECT_EQ(page.PageWidth, 11904);
  EXPECT_EQ(page.PageHeight, 16838);
  EXPECT_EQ(view_.Frame().Header, "kept");
  prefs_.Dpi = 0;  // no printer known: US Letter
  SetupRichTextPage(view_, prefs_);
  EXPECT_EQ(view_.Page().PageWidth, 12240);
  EXPECT_EQ(view_.Page().PageHeight, 15840);
}

TEST_F(ReportPrintTest, ThePageFieldOfAFragment) {
  EXPECT_EQ(ExpandPageField(ReportPageHeader(), 12), "\\f0\\b0\\qr\\fs14 Page 12");
  EXPECT_EQ(ExpandPageField("a {\\field{\\*\\fldinst{PAGE}}{\\fldrslt 1}} b", 3), "a 3 b");
  EXPECT_EQ(ExpandPageField("{\\field{\\*\\fldinst{DATE}}} {\\field", 3),
            "{\\field{\\*\\fldinst{DATE}}} {\\field");
}

TEST_F(ReportPrintTest, TheFrameOfTheView) {
  const TFixedClock clock(std::chrono::system_clock::time_point(std::chrono::seconds(1718000000)));
  Preferences.WPLayout = 1;
  Preferences.WPZooming = 150;
  view_.SetRTF(RTFHead() + "Kept text}}");
  const std::string footer = ReportPageFooter();
  SetReportHeaderFooter(view_, "Report");
  EXPECT_EQ(view_.Frame().Header, "\\f0\\b0\\qr\\fs14 Page {\\field{\\*\\fldinst{PAGE}}}");
  EXPECT_EQ(view_.Frame().Footer.rfind("\\f0\\b0\\qc\\fs14 Produced by ", 0), 0u);
  EXPECT_EQ(view_.Frame().Footer, footer) << "the moment of the call, not of printing";
  EXPECT_TRUE(view_.FullPageLayout());
  EXPECT_EQ(view_.ZoomPercent(), 150);
  EXPECT_TRUE(view_.isVisible());
  EXPECT_EQ(view_.toPlainText(), "Kept text");
  Preferences.WPLayout = 0;
  Preferences.WPZooming = 0;
  MonthlyForecastReport(TAstroChart{}, view_);
  EXPECT_FALSE(view_.FullPageLayout());
  EXPECT_EQ(view_.ZoomPercent(), kMinZoomPercent);
  EXPECT_EQ(view_.toPlainText(), "Kept text");
}

}  // namespace
}  // namespace kes
