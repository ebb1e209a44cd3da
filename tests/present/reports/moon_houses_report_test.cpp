// The Moon through the houses: a month that loses no passage in uneven houses (exits against
// libswe), the house texts of both languages, the heading with the chart's name, weekend
// colours, page breaks between months, and bad input that gives a message in a whole
// document.
#include "present/reports/moon_houses_report.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <cmath>
#include <fstream>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/chart_calc.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/chart/record_routines.h"
#include "core/model/state/display_switches.h"
#include "core/model/text/language.h"
#include "present/reports/report_view.h"
#include "present/reports/rtf_reader.h"
#include "tests/core/astro/chart_fixture.h"
#include "tests/present/reports/report_tables.h"
#include "tests/present/reports/rtf_check.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

class MoonHousesTest : public test::ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    savedLng_ = Lng;
    savedHide_ = HideChartLegend;
    Lng = lngEnglish;
    HideChartLegend = false;
    settings_.FontSize = 8;
    settings_.MTH = {2024, 1, 1, 0};
    houses_ = (test::BaseDir() / "SYS" / "houses.txt").string();
  }
  void TearDown() override {
    Lng = savedLng_;
    HideChartLegend = savedHide_;
    ChartTest::TearDown();
  }

  // Stockholm, 1 January 2000 12:00 UT, Placidus: house 6 spans 77 degrees, house 7 only
  // 16, so a passage through house 7 is short.
  static std::unique_ptr<TAstroChart> Stockholm(const char* name = "Stockholm natal") {
    auto chart = test::NewChart(swe_julday(2000, 1, 1, 12, SE_GREG_CAL), 59.33, 18.07);
    chart->HouseSystem = hsPlacidus;
    chart->ChartName = name;
    EXPECT_EQ(CalcChart(*chart), "");
    return chart;
  }

  std::vector<test::TDocTable> Tables(const TAstroChart& chart, std::string file = {}) {
    std::string error;
    rtf_ = MoonHousesDocument(chart, settings_, file.empty() ? houses_ : file, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(ReadRTF(rtf_, document_), "");
    return test::DocumentTables(document_);
  }

  QTemporaryDir dir_;
  TTablesPrefs settings_;
  std::string houses_;
  std::string rtf_;
  QTextDocument document_;

 private:
  uint8_t savedLng_ = 0;
  bool savedHide_ = false;
};

// The UT moment of a cell "d\nDOW\nhh:mm" of the month (January 2024 unless named; of the
// next month, for a day earlier than after) at zone hours.
double CellMoment(const QString& cell, int zone, double after = 0, int year = 2024, int month = 1) {
  const QStringList lines = cell.split(QRegularExpression("[\n\u2029\u2028]"));
  EXPECT_EQ(lines.size(), 3) << cell.toStdString();
  const int day = lines[0].trimmed().toInt();
  const QStringList hm = lines.value(2).split(':');
  const double hours = hm.value(0).toInt() + hm.value(1).toInt() / 60.0 - zone;
  const double first = swe_julday(year, month, day, hours, SE_GREG_CAL);
  return first + 1 < after ? swe_julday(year + month / 12, month % 12 + 1, day, hours, SE_GREG_CAL)
                           : first;
}

TEST_F(MoonHousesTest, AMonthOfUnevenHousesLosesNoPassage) {
  const auto chart = Stockholm();
  const auto tables = Tables(*chart);
  ASSERT_EQ(tables.size(), 1u);
  const test::TTextRows& rows = tables[0].Cells;
  EXPECT_EQ(rows[0], (std::vector<QString>{"House", "S.Date", "E.Date", "Meaning"}));
  ASSERT_EQ(rows.size(), 16u) << "15 passages, none cut short";
  static const QStringList kLabels = {"I",   "II",   "III", "IV", "V",  "VI",
                                      "VII", "VIII", "IX",  "X",  "XI", "XII"};
  double last = 0;
  for (size_t r = 1; r < rows.size(); ++r) {
    SCOPED_TRACE(r);
    const int house = kLabels.indexOf(rows[r][0]) + 1;
    ASSERT_GT(house, 0) << rows[r][0].toStdString();
    if (r > 1) {
      EXPECT_EQ(house, (kLabels.indexOf(rows[r - 1][0]) + 1) % 12 + 1) << "the next house";
      EXPECT_EQ(rows[r][1].simplified(), rows[r - 1][2].simplified())
          << "it enters where the last one ended";
    }
    // At the exit the Moon stands on the next cusp (libswe, to the minute shown: the Moon
    // moves 0.01 degree a minute).
    double x[6] = {};
    char err[AS_MAXCH] = "";
    last = CellMoment(rows[r][2], 0, last);
    ASSERT_GE(swe_calc_ut(last, SE_MOON, SEFLG_SWIEPH, x, err), 0);
    const double cusp = chart->Cusps[house % 12 + 1];
    EXPECT_LT(test::Distance(x[0], cusp), 0.02) << x[0] << " " << cusp;
    EXPECT_FALSE(rows[r][3].isEmpty());
  }
  EXPECT_TRUE(document_.toPlainText().contains("January 2024, time zone +00:00"));
  EXPECT_EQ(rtf_.find("\\page"), std::string::npos) << "one month asked";
  int open = 0;
  EXPECT_GE(test::GroupDepth(rtf_, open), 0);
  EXPECT_EQ(open, 0);
}

// A sidereal chart's cusps are crossed by the Moon in the same zodiac: each exit puts libswe's
// Moon less libswe's ayanamsa of that moment on the next cusp, and the heading names the
// zodiac. Mixing the tropical Moon with sidereal cusps moved every row by about two days.
TEST_F(MoonHousesTest, TheMoonIsTakenInTheZodiacOfTheCusps) {
  const struct {
    const char* name;
    uint8_t mode;  // 0 tropical, else the ayanamsa's number in the selector
    int32_t sweMode;
    const char* zodiac;
  } cases[] = {
      {"tropical", 0, -1, "natal chart houses, tropical zodiac"},
      {"Lahiri", 3, SE_SIDM_LAHIRI, "natal chart houses, sidereal zodiac (Lahiri)"},
      {"Fagan/Bradley", 2, SE_SIDM_FAGAN_BRADLEY,
       "natal chart houses, sidereal zodiac (Fagan/Bradley)"},
  };
  settings_.MTH = {2026, 12, 1, 1};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto chart = test::NewChart(swe_julday(1990, 6, 15, 6, SE_GREG_CAL), 48.85, 2.35);
    chart->HouseSystem = hsRegiomontanus;
    chart->ChartName = "Paris";
    SetChartAyanamsa(*chart, c.mode);
    ASSERT_EQ(CalcChart(*chart), "");
    const auto tables = Tables(*chart);
    ASSERT_EQ(tables.size(), 1u);
    const QString text = document_.toPlainText();
    EXPECT_TRUE(text.contains(QString("Moon transits through Paris ") + c.zodiac))
        << text.left(200).toStdString();
    const test::TTextRows& rows = tables[0].Cells;
    ASSERT_EQ(rows.size(), 16u);
    static const QStringList kLabels = {"I",   "II",   "III", "IV", "V",  "VI",
                                        "VII", "VIII", "IX",  "X",  "XI", "XII"};
    double last = 0;
    for (size_t r = 1; r < rows.size(); ++r) {
      SCOPED_TRACE(r);
      const int house = kLabels.indexOf(rows[r][0]) + 1;
      ASSERT_GT(house, 0);
      last = CellMoment(rows[r][2], 1, last, 2026, 12);
      double x[6] = {};
      char err[AS_MAXCH] = "";
      ASSERT_GE(swe_calc_ut(last, SE_MOON, SEFLG_SWIEPH, x, err), 0) << err;
      // In the zodiac as the charts take it: the tropical Moon of date less the ayanamsa.
      if (c.sweMode >= 0) {
        swe_set_sid_mode(c.sweMode, 0, 0);
        x[0] -= swe_get_ayanamsa_ut(last);
      }
      // To the minute shown: the Moon moves about 0.01 degree a minute.
      EXPECT_LT(test::Distance(x[0], chart->Cusps[house % 12 + 1]), 0.02)
          << x[0] << " " << chart->Cusps[house % 12 + 1];
    }
  }
  swe_set_sid_mode(SE_SIDM_FAGAN_BRADLEY, 0, 0);
}

TEST_F(MoonHousesTest, TheZoneMovesTheMomentsAndThePageBreaksSeparateMonths) {
  const auto chart = Stockholm();
  const auto utc = Tables(*chart);
  settings_.MTH = {2024, 1, 3, 3};
  const auto east = Tables(*chart);
  ASSERT_EQ(east.size(), 3u);
  size_t breaks = 0;
  for (size_t at = rtf_.find("\\page"); at != std::string::npos; at = rtf_.find("\\page", at + 1)) {
    ++breaks;
  }
  EXPECT_EQ(breaks, 2u);
  EXPECT_TRUE(document_.toPlainText().contains("March 2024, time zone +03:00"));
  // The same passage three hours later on the clock (the month starts three hours earlier
  // in UT, so the first row may differ: compare the exit of a later row).
  const QString exitUtc = utc[0].Cells[5][2];
  bool found = false;
  for (const auto& row : east[0].Cells) {
    if (row[0] == utc[0].Cells[5][0] &&
        std::fabs(CellMoment(row[2], 3) - CellMoment(exitUtc, 0)) < 1e-6) {
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(MoonHousesTest, TheHeadingNamesEachChart) {
  const struct {
    const char* name;
    uint8_t kind;
    uint8_t method;  // of a progression's cusps
    const char* title;
  } cases[] = {
      {"Ann {the first}", ckNatal, mmTime,
       "Moon transits through Ann {the first} natal chart houses, tropical zodiac"},
      {"Bob", ckNatal, mmTime, "Moon transits through Bob natal chart houses"},
      // A work entry's label, in either language: its kind is the title's word already.
      {"Bob: Natal", ckNatal, mmTime, "Moon transits through Bob natal chart houses"},
      {"Bob: Натал", ckNatal, mmTime, "Moon transits through Bob natal chart houses"},
      {": Natal", ckNatal, mmTime, "Moon transits through : Natal natal chart houses"},
      // The houses of the chart shown are named with its kind, a progression's with the
      // method of its cusps.
      {"Bob: Transit", ckTransit, mmTime, "Moon transits through Bob transit chart houses,"},
      {"Bob: P.day/year-Time", ckProgDayYear, mmTime,
       "Moon transits through Bob progressed chart houses (P.day/year-Time),"},
      {"Bob: П.день/мес-Солнечная дуга", ckProgDayMonth, mmSolarArc,
       "Moon transits through Bob progressed chart houses (P.day/month-Solar Arc),"},
      {"Bob: P.day/year-Time", ckProgDayYear, mmNaibodRA,
       "Moon transits through Bob: P.day/year-Time progressed chart houses (P.day/year-Naibod"},
      {"Bob: D.Sol.arc", ckDirSolarArc, mmTime,
       "Moon transits through Bob directed chart houses (D.Sol.arc),"},
      {"Bob: Return", ckReturn, mmTime, "Moon transits through Bob return chart houses,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto chart = Stockholm(c.name);
    chart->ChartKind = c.kind;
    chart->MCMethod = c.method;
    Tables(*chart);
    EXPECT_TRUE(document_.toPlainText().contains(QString::fromUtf8(c.title)))
        << document_.toPlainText().left(200).toStdString();
  }
  // Anonymous mode: the heading names the chart no more than the line under it.
  HideChartLegend = true;
  Tables(*Stockholm("Bob"));
  EXPECT_TRUE(document_.toPlainText().contains("[hidden data]"));
  EXPECT_FALSE(document_.toPlainText().contains("Bob")) << document_.toPlainText().toStdString();
  EXPECT_TRUE(document_.toPlainText().contains("Moon transits through [hidden data] natal chart"))
      << document_.toPlainText().left(200).toStdString();
}

TEST_F(MoonHousesTest, RussianHeadingAndTexts) {
  Lng = lngRussian;
  const auto chart = Stockholm();
  const auto tables = Tables(*chart);
  EXPECT_TRUE(document_.toPlainText().contains(
      u"Лунные транзиты через натальные дома, тропический зодиак"_qs));
  EXPECT_FALSE(document_.toPlainText().contains("Stockholm natal natal"));
  ASSERT_FALSE(tables.empty());
  EXPECT_EQ(tables[0].Cells[0][3], u"Значение"_qs);
  EXPECT_TRUE(tables[0].Cells[1][3].startsWith(u"Луна в "_qs))
      << tables[0].Cells[1][3].toStdString();
  EXPECT_TRUE(document_.toPlainText().contains(u"Январь 2024, часовой пояс +00:00"_qs))
      << document_.toPlainText().toStdString();
  // The houses of a progression, named with its kind and method in the interface language.
  chart->ChartKind = ckProgDayYear;
  chart->MCMethod = mmSolarArc;
  chart->Ayanamsa.Mode = 3;  // the heading's words alone: the cusps stay as they are
  Tables(*chart);
  EXPECT_TRUE(document_.toPlainText().contains(
      u"Лунные транзиты через дома прогрессивной карты (П.день/год-Солнечная дуга), "
      u"сидерический зодиак (Лахири)"_qs))
      << document_.toPlainText().left(200).toStdString();
}

TEST_F(MoonHousesTest, WeekendEntriesAreColoured) {
  const auto chart = Stockholm();
  const auto tables = Tables(*chart);
  QTextTable* t = tables[0].Table;
  int weekend = 0, weekday = 0;
  for (int r = 1; r < t->rows(); ++r) {
    const QString cell = tables[0].Cells[r][1];
    const QString dow = cell.split(QRegularExpression("[\n\u2029\u2028]")).value(1);
    QTextCursor c = t->cellAt(r, 1).firstCursorPosition();
    c.movePosition(QTextCursor::NextBlock);
    c.movePosition(QTextCursor::NextCharacter);
    const QColor color = c.charFormat().foreground().color();
    if (dow == "Saturday" || dow == "Sunday") {
      EXPECT_EQ(color, test::RoleColor(10)) << dow.toStdString();
      ++weekend;
    } else {
      EXPECT_NE(color, test::RoleColor(10)) << dow.toStdString();
      ++weekday;
    }
  }
  EXPECT_GT(weekend, 0);
  EXPECT_GT(weekday, 0);
}

TEST_F(MoonHousesTest, HouseTexts) {
  const std::string partial = dir_.filePath("partial.txt").toStdString();
  std::ofstream(partial) << "[0]\n1=Self {and} \\body\n[1]\n1=Сам\n";
  const auto texts = ReadHouseTexts(partial);
  EXPECT_EQ(texts[0], "Self {and} \\body");
  EXPECT_EQ(texts[1], "no interpreation");
  for (const std::string& t : ReadHouseTexts(dir_.filePath("missing.txt").toStdString())) {
    EXPECT_EQ(t, "");
  }
  // The shipped file has all 24 texts.
  for (uint8_t lng : {lngEnglish, lngRussian}) {
    Lng = lng;
    for (const std::string& t : ReadHouseTexts(houses_)) {
      EXPECT_GT(t.size(), 40u);
      EXPECT_NE(t, "no interpreation");
    }
  }
  Lng = lngEnglish;
  // A text with braces and backslashes is text in the document.
  const auto chart = Stockholm();
  const auto tables = Tables(*chart, partial);
  bool shown = false;
  for (const auto& row : tables[0].Cells) shown |= row[3] == "Self {and} \\body";
  EXPECT_TRUE(shown);
  int open = 0;
  EXPECT_GE(test::GroupDepth(rtf_, open), 0);
  EXPECT_EQ(open, 0);
}

TEST_F(MoonHousesTest, AMissingFileLeavesTheMeaningsEmpty) {
  const auto chart = Stockholm();
  const auto tables = Tables(*chart, dir_.filePath("missing.txt").toStdString());
  ASSERT_EQ(tables.size(), 1u);
  for (size_t r = 1; r < tables[0].Cells.size(); ++r) EXPECT_EQ(tables[0].Cells[r][3], "");
}

TEST_F(MoonHousesTest, BadInputGivesAMessageInAWholeDocument) {
  const auto good = Stockholm();
  TAstroChart noCusps = *good;
  noCusps.Cusps[5] = std::nan("");
  struct Case {
    const char* name;
    const TAstroChart* chart;
    TTablePeriod period;
    const char* message;
  } const cases[] = {
      {"month 13", good.get(), {2024, 13, 1, 0}, "MoonHousesReport: month 13 is outside 1..12"},
      {"month 0", good.get(), {2024, 0, 1, 0}, "MoonHousesReport: month 0 is outside 1..12"},
      {"a cusp that is no number", &noCusps, {2024, 1, 1, 0}, "CalcMoonTransits(): cusp 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings_.MTH = c.period;
    std::string error;
    const std::string rtf = MoonHousesDocument(*c.chart, settings_, houses_, error);
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    TReportView view;
    EXPECT_EQ(view.SetRTF(rtf), "");
    EXPECT_TRUE(view.toPlainText().contains(QString::fromUtf8(c.message)));
    int open = 0;
    EXPECT_GE(test::GroupDepth(rtf, open), 0);
    EXPECT_EQ(open, 0);
  }
  settings_.MTH = {2024, 1, 0, 0};
  std::string error;
  const std::string none = MoonHousesDocument(*good, settings_, houses_, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(none.find("\\trowd"), std::string::npos) << "no month asked, no table";
}

}  // namespace
}  // namespace kes
