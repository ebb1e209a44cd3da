// The void-of-course Moon report: known periods (February 2024, and one that crosses the end
// of January 2020), periods given to the month of their local start, numbering and page
// breaks across months, titles, shading, unrtf reading the same rows, bad requests.
#include "present/reports/void_moon_report.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "core/astro/search/void_of_course.h"
#include "core/astro/time/calendar.h"
#include "core/model/text/language.h"
#include "core/model/text/markup.h"
#include "present/reports/report_view.h"
#include "present/reports/rtf_document.h"
#include "present/reports/rtf_reader.h"
#include "tests/present/reports/report_tables.h"
#include "tests/present/reports/rtf_check.h"

namespace kes {
namespace {

using Row = std::vector<QString>;

class VoidMoonReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLng_ = Lng;
    Lng = lngEnglish;
  }
  void TearDown() override { Lng = savedLng_; }

  // The document of the request, read back; no error expected.
  std::vector<test::TDocTable> Tables(const TVoidMoonRequest& request) {
    std::string error;
    rtf_ = VoidMoonDocument(request, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(ReadRTF(rtf_, document_), "");
    return test::DocumentTables(document_);
  }
  // The lines of the document's text outside the tables (the titles).
  QStringList Titles() const {
    return document_.toPlainText().split('\n').filter(
        QRegularExpression("^(Void of course|Луна без курса) "));
  }

  std::string rtf_;
  QTextDocument document_;

 private:
  uint8_t savedLng_ = 0;
};

TEST_F(VoidMoonReportTest, NoMonthsGiveTheHeadOnly) {
  std::string error;
  EXPECT_EQ(VoidMoonDocument({2024, 2, 0, 0, 0}, error), RTFHead() + "}}");
  EXPECT_EQ(error, "");
}

// The periods measured with the Swiss Ephemeris: from the Moon's trine with Venus on 27
// February 2024 to its entry into Scorpio on the 29th.
TEST_F(VoidMoonReportTest, FebruaryOf2024) {
  const auto tables = Tables({2024, 2, 1, 0, 0});
  ASSERT_EQ(tables.size(), 1u);
  const test::TTextRows& rows = tables[0].Cells;
  EXPECT_EQ(rows[0], (Row{"#", "S.Date", "S.Time", "Planet", "Aspect", "Moon", "E.Date", "E.Time",
                          "Ingress"}));
  ASSERT_EQ(rows.size(), 14u);  // 13 periods start in the month
  EXPECT_EQ(rows[1], (Row{"1", "01", "09:03:11", "Mercury", u"90°"_qs, rows[1][5], "01", "20:36:53",
                          "Scorpio"}));
  EXPECT_EQ(rows[13], (Row{"13", "27", "18:21:43", "Venus", u"120°"_qs, rows[13][5], "29",
                           "03:09:08", "Scorpio"}));
  EXPECT_TRUE(QRegularExpression(R"(^\d\d LI \d\d$)").match(rows[13][5]).hasMatch())
      << rows[13][5].toStdString();
  EXPECT_EQ(Titles(), QStringList{"Void of course Moon for  February 2024, time zone= +00:00"});

  // Heading row shaded in colour 6, every second data row in colour 20.
  QTextTable* t = tables[0].Table;
  EXPECT_EQ(test::CellBackground(t, 0, 0), test::RoleColor(6));
  EXPECT_FALSE(test::CellBackground(t, 1, 0).isValid());
  EXPECT_EQ(test::CellBackground(t, 2, 8), test::RoleColor(20));
  EXPECT_FALSE(test::CellBackground(t, 3, 0).isValid());

  // unrtf reads the same rows.
  const auto unrtf = test::UnrtfRows(rtf_);
  ASSERT_EQ(unrtf.size(), rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    std::vector<std::string> expected;
    for (const QString& cell : rows[r])
      expected.push_back(test::AsUnrtfShowsIt(cell.toStdString()));
    EXPECT_EQ(unrtf[r], expected) << r;
  }
  int open = 0;
  EXPECT_GE(test::GroupDepth(rtf_, open), 0);
  EXPECT_EQ(open, 0);
}

// 31 January 2020 15:09:28 UT to 1 February 00:27:49 UT: in January's table, numbered on
// into February's.
TEST_F(VoidMoonReportTest, APeriodThatEndsInTheNextMonth) {
  const auto tables = Tables({2020, 1, 2, 0, 0});
  ASSERT_EQ(tables.size(), 2u);
  const test::TTextRows& january = tables[0].Cells;
  const test::TTextRows& february = tables[1].Cells;
  EXPECT_EQ(january.back(), (Row{QString::number(january.size() - 1), "31", "15:09:28", "Mercury",
                                 u"60°"_qs, january.back()[5], "01", "00:27:49", "Taurus"}));
  EXPECT_EQ(february[1][0], QString::number(january.size())) << "the numbers run on";
  EXPECT_EQ(february[1][1], "03");
}

// Nine hours east the same period starts on 1 February, local time.
TEST_F(VoidMoonReportTest, TheLocalStartChoosesTheMonth) {
  const auto tables = Tables({2020, 1, 2, 9, 0});
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_NE(tables[0].Cells.back()[1], "31");
  EXPECT_EQ(tables[1].Cells[1],
            (Row{QString::number(tables[0].Cells.size()), "01", "00:09:28", "Mercury", u"60°"_qs,
                 tables[1].Cells[1][5], "01", "09:27:49", "Taurus"}));
  EXPECT_EQ(Titles()[1], "Void of course Moon for  February 2020, time zone= +09:00");
}

// Every period that starts in a year, by the months' own searches, is in the year's report.
TEST_F(VoidMoonReportTest, AYearLosesNoPeriod) {
  const auto tables = Tables({2021, 1, 12, -5, 0});
  size_t rows = 0;
  for (const auto& t : tables) rows += t.Cells.size() - 1;
  const double zone = -5.0 / 24;
  size_t expected = 0;
  for (int year = 2020, month = 12; year < 2022 || month <= 1; IncMonth12(year, month)) {
    TVOC voc;
    voc.Year = year;
    voc.Month = month;
    ASSERT_EQ(CalcVOCMoon(voc), "");
    for (const TVOCPeriod& p : voc.Periods) expected += YearOfJD(p.Start + zone) == 2021;
  }
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(tables.size(), 12u);
}

TEST_F(VoidMoonReportTest, PageBreaksAfterEveryThirdMonthButTheLast) {
  for (const auto& [months, breaks] : {std::pair{3, 0}, std::pair{4, 1}, std::pair{7, 2}}) {
    std::string error;
    const std::string rtf = VoidMoonDocument({2023, 11, months, 0, 0}, error);
    size_t count = 0;
    for (size_t at = rtf.find("\\page"); at != std::string::npos; at = rtf.find("\\page", at + 1)) {
      ++count;
    }
    EXPECT_EQ(count, static_cast<size_t>(breaks)) << months;
  }
}

TEST_F(VoidMoonReportTest, TitlesWithTheZodiacAndInRussian) {
  Tables({2020, 1, 1, 0, 3});
  EXPECT_EQ(Titles(), QStringList{"Void of course Moon for  January 2020, time zone= +00:00. "
                                  "Ayan: Lahiri"});
  Lng = lngRussian;
  const auto tables = Tables({2020, 1, 1, -3, 0});
  EXPECT_EQ(Titles(),
            QStringList{u"Луна без курса в течение января 2020, часовой пояс= -03:00"_qs});
  EXPECT_EQ(tables[0].Cells[0][0], u"№"_qs);
  EXPECT_EQ(tables[0].Cells[0][8], u"Ингресс."_qs);
  // The Moon's sign in the Russian codes.
  ASSERT_GT(tables[0].Cells.size(), 1u);
  EXPECT_TRUE(tables[0].Cells[1][5].contains(QRegularExpression(u" [А-Я]{2} "_qs)))
      << tables[0].Cells[1][5].toStdString();
  Tables({2020, 1, 1, 0, 3});
  EXPECT_EQ(Titles(), QStringList{u"Луна без курса в течение января 2020, часовой пояс= +00:00. "
                                  u"Аян: Лахири"_qs});
}

TEST_F(VoidMoonReportTest, BadRequestsGiveAMessageInAWholeDocument) {
  struct Case {
    TVoidMoonRequest request;
    const char* message;
  } const cases[] = {
      {{2024, 13, 1, 0, 0}, "VoidMoonReport: month 13 is outside 1..12"},
      {{2024, 0, 1, 0, 0}, "VoidMoonReport: month 0 is outside 1..12"},
      {{2024, 1, 1, 0, 40}, "VoidMoonReport: sidereal mode 40 is outside 0..22"},
      {{2024, 1, 1, 300, 0}, "VoidMoonReport: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TReportView view;
    const std::string error = VoidMoonReport(view, c.request);
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    EXPECT_TRUE(view.toPlainText().contains(QString::fromStdString(c.message)));
    std::string ignored;
    const std::string rtf = VoidMoonDocument(c.request, ignored);
    int open = 0;
    EXPECT_GE(test::GroupDepth(rtf, open), 0);
    EXPECT_EQ(open, 0);
  }
}

}  // namespace
}  // namespace kes
