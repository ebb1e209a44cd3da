// The table views that write at the report view's cursor or only prepare data: the
// fertility calendar (weeks of every month shape, the transit chart cast for each day shown),
// the phenomena calendar (the shipped database, every day of a month listed, local days,
// filtering and bad files) and the wedding planner's month.
#include <QDateTime>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>
#include <QTimeZone>
#include <chrono>
#include <cmath>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/aspect_grid.h"
#include "core/astro/time/calendar.h"
#include "core/model/base/clock.h"
#include "core/model/settings/preferences.h"
#include "core/model/text/language.h"
#include "core/store/db_schema.h"
#include "core/store/sqlite_db.h"
#include "present/reports/fertility_calendar.h"
#include "present/reports/page_frame.h"
#include "present/reports/phenomena_calendar.h"
#include "present/reports/report_view.h"
#include "tests/core/astro/chart_fixture.h"
#include "tests/present/reports/report_tables.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

using test::CellText;

// Noon UTC keeps the instant twelve hours from either midnight; the time is given to TClockTime as
// milliseconds since the Unix epoch.
TClockTime At(int y, int m, int d) {
  const QDateTime t(QDate(y, m, d), QTime(12, 0), QTimeZone::utc());
  return TClockTime(std::chrono::milliseconds(t.toMSecsSinceEpoch()));
}

// Saves the language, the aspect switches and the orb sets in SetUp and puts them back in
// TearDown, so a test may change them freely; natal_ is New York on 15 June 1990 at 03:00 UT, and
// CalcChart is not called on it here.
class CalendarsTest : public test::ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    savedLng_ = Lng;
    savedAspOn_ = AspOn;
    savedOrbs_ = CGIOrbs;
    Lng = lngEnglish;
    // Every orb set gets 22 orbs of 3 degrees.
    for (TFloatA& orbs : CGIOrbs) orbs.assign(22, 3.0);
    natal_ = *test::NewChart(swe_julday(1990, 6, 15, 3, SE_GREG_CAL), 40.71, -74.0);
  }
  void TearDown() override {
    Lng = savedLng_;
    AspOn = savedAspOn_;
    CGIOrbs = savedOrbs_;
    ChartTest::TearDown();
  }

  TAstroChart natal_;
  TTablesPrefs settings_;
  TReportView view_;

 private:
  uint8_t savedLng_ = 0;
  std::vector<bool> savedAspOn_;
  std::array<TFloatA, kCGIOrbSetCount> savedOrbs_;
};

// Columns run Monday 0 to Sunday 6, and row 0 is the heading. For example, September 2024 begins
// on a Sunday: the 1st is at row 1, column 6, the 2nd to the 29th fill rows 2 to 5, and the 30th
// falls alone at row 6, column 0, so there are six weeks.
TEST_F(CalendarsTest, FertilityWeeksOfEveryShape) {
  struct Case {
    const char* name;
    int year, month;
    int weeks;
    int firstColumn;  // of the 1st in the first week row
    int lastRow, lastColumn;
  } const cases[] = {
      {"February beginning on a Monday", 2021, 2, 4, 0, 4, 6},
      {"April 2024 beginning on a Monday", 2024, 4, 5, 0, 5, 1},
      {"September 2024 beginning on a Sunday", 2024, 9, 6, 6, 6, 0},
      {"December 2024: the 30th and 31st in a sixth week", 2024, 12, 6, 6, 6, 1},
      {"March 2026 beginning on a Sunday", 2026, 3, 6, 6, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The report shows the month of this clock's date, not the one the settings name (see the next
    // test).
    const TFixedClock clock(At(c.year, c.month, 15));
    TReportView view;
    TAstroChartA charts{natal_};
    std::string errors;
    // The report appends the transit chart it casts to charts, which is why the vector holds two
    // charts after this call.
    QTextTable* t = FertilityCalendarReport(view, charts, settings_, errors);
    EXPECT_EQ(errors, "");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(CalendarWeeks(c.month, c.year), c.weeks);
    // One heading row above the week rows.
    ASSERT_EQ(t->rows(), c.weeks + 1);
    ASSERT_EQ(t->columns(), 7);
    EXPECT_EQ(CellText(t, 1, c.firstColumn), "1");
    // Days before the 1st are empty cells.
    for (int col = 0; col < c.firstColumn; ++col) EXPECT_EQ(CellText(t, 1, col), "");
    EXPECT_EQ(CellText(t, c.lastRow, c.lastColumn), QString::number(DaysInMonth(c.month, c.year)));
    for (int col = c.lastColumn + 1; col < 7; ++col) EXPECT_EQ(CellText(t, c.lastRow, col), "");
    // The transit chart was cast for the last day shown, a Sunday, at noon.
    ASSERT_EQ(charts.size(), 2u);
    // The transit chart falls on a Sunday (day 7 here) at noon.
    EXPECT_EQ(DayOfWeekJD(0, charts[1].JD), 7);
    EXPECT_EQ(HoursOfJD(charts[1].JD), 12);
    double x[6] = {};
    char err[AS_MAXCH] = "";
    ASSERT_GE(swe_calc_ut(charts[1].JD, SE_SUN, SEFLG_SWIEPH, x, err), 0);
    // ObjLon[1] is the Sun, checked against libswe to a thousandth of a degree.
    EXPECT_NEAR(charts[1].ObjLon[1], x[0], 1e-3);
  }
}

TEST_F(CalendarsTest, FertilityHeadingAtTheCursorAndTheUsersAspects) {
  const TFixedClock clock(At(2024, 9, 15));
  AspOn.assign(22, true);
  view_.setPlainText("Before");
  view_.moveCursor(QTextCursor::End);
  TAstroChartA charts{natal_};
  // March 2001 is named here, yet the table still shows September 2024, the clock's month.
  settings_.MTH = {2001, 3, 1, 0};  // the settings name another month: not shown
  std::string errors;
  QTextTable* t = FertilityCalendarReport(view_, charts, settings_, errors);
  ASSERT_NE(t, nullptr);
  // The table goes in at the cursor, after the text already there, which stays.
  EXPECT_TRUE(view_.toPlainText().startsWith("Before"));
  // The report may use its own aspect switches, but the user's AspOn must be left as it was.
  EXPECT_EQ(AspOn, std::vector<bool>(22, true));
  static const char* kDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                "Friday", "Saturday", "Sunday"};
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(CellText(t, 0, c), kDays[c]);
    EXPECT_EQ(t->cellAt(0, c).format().background().color(), QColor(0, 0, 160));
    // A cursor's charFormat is that of the character before it, so the cursor steps past the
    // cell's first character before the weight and colour are read.
    QTextCursor cursor = t->cellAt(0, c).firstCursorPosition();
    cursor.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::white));
    EXPECT_EQ(cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  }
}

TEST_F(CalendarsTest, FertilityRefusesMoreChartsThanTheGridsTake) {
  // Five charts are more than the report takes: it returns nullptr, reports the count and writes
  // nothing.
  TAstroChartA charts(5, natal_);
  std::string errors;
  EXPECT_EQ(FertilityCalendarReport(view_, charts, settings_, errors), nullptr);
  // rfind at position 0 is a starts-with test.
  EXPECT_EQ(errors.rfind("FertilityCalendarReport: 5 charts", 0), 0u) << errors;
  EXPECT_TRUE(view_.document()->isEmpty());
}

// The month's table of the phenomena calendar, read back: one row a day.
std::vector<test::TDocTable> Phenomena(TReportView& view, const TTablesPrefs& s,
                                       const std::string& file, std::string& error) {
  // PhenomenaText returns its error text and writes into the view; the tables are then read back
  // from the document.
  error = PhenomenaText(view, s, file);
  return test::DocumentTables(*view.document());
}

std::string ShippedDb() {
  return (test::BaseDir() / "SYS" / "transit.mdb").string();
}

TEST_F(CalendarsTest, PhenomenaListEveryDayOfAMonth) {
  settings_.Phe = {2024, 1, 1, 0};
  std::string error;
  const auto tables = Phenomena(view_, settings_, ShippedDb(), error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(tables.size(), 1u);
  const test::TTextRows& rows = tables[0].Cells;
  // The heading plus the 31 days of January, with row n holding day n.
  ASSERT_EQ(rows.size(), 32u);
  EXPECT_EQ(rows[0], (std::vector<QString>{"Date", "Time, event", "Note"}));
  EXPECT_TRUE(rows[1][0].startsWith("1")) << rows[1][0].toStdString();
  EXPECT_TRUE(rows[11][1].contains("11:57: Sun 0° Moon")) << rows[11][1].toStdString();
  // 21 January 2024 has no major aspect at all; the days after it are listed all the same.
  EXPECT_EQ(rows[21][1], "");
  EXPECT_NE(rows[22][1], "");
  EXPECT_NE(rows[31][1], "");
  // The Note column is empty on every day row.
  for (const auto& row : rows) EXPECT_EQ(row[2], row == rows[0] ? "Note" : "");
  const QString text = view_.toPlainText();
  EXPECT_TRUE(text.startsWith("Astrological phenomena, time zone 0: UNDER CONSTRUCTION"));
  EXPECT_FALSE(text.contains("No records"));
}

TEST_F(CalendarsTest, PhenomenaInLocalDays) {
  // The new moon of 5 July 2024 at 22:57 UT is on the 6th at 01:57, three hours east.
  settings_.Phe = {2024, 7, 1, 3};
  std::string error;
  const auto tables = Phenomena(view_, settings_, ShippedDb(), error);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_TRUE(tables[0].Cells[6][1].contains("01:57: Sun 0° Moon"));
  EXPECT_FALSE(tables[0].Cells[5][1].contains("Sun 0° Moon"));
}

TEST_F(CalendarsTest, PhenomenaBeyondTheTableSayNoRecords) {
  // Three months starting in November 1949: three tables are written, yet only one "No records"
  // line appears, and it is the last line.
  settings_.Phe = {1949, 11, 3, 0};  // November 1949 to January 1950
  std::string error;
  const auto tables = Phenomena(view_, settings_, ShippedDb(), error);
  ASSERT_EQ(tables.size(), 3u);
  // The heading plus 30 November days.
  EXPECT_EQ(tables[0].Cells.size(), 31u);
  EXPECT_NE(tables[2].Cells[2][1], "") << "January 1950 is in the table";
  QStringList lines = view_.toPlainText().split('\n');
  while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  EXPECT_EQ(lines.filter("No records").size(), 1);
  EXPECT_EQ(lines.back(), "No records for given period of 12/31/1949 00:00...1/1/1950 00:00");
}

TEST_F(CalendarsTest, PhenomenaRowsThatAreNotListed) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("transit.mdb").toStdString();
  // Local midnight of 10 March 2030, counted from kDateTimeEpochJD.
  const double day = JulDay(10, 3, 2030, 0) - kDateTimeEpochJD;  // local midnight, zone 0
  ASSERT_EQ(BuildDatabaseFile(
                file,
                [&](TSqliteDb& db) {
                  // Any error string ends the build and is returned to BuildDatabaseFile.
                  if (std::string e = db.Exec(kPhenomenaDbSchema, "Test"); !e.empty()) return e;
                  TSqliteStatement insert(
                      db,
                      "INSERT INTO transit (JD,datetime,typ,p0,p1,ocen) VALUES (?1,?1,?2,?3,?4,?5)",
                      "Test");
                  struct PhenomenonRow {
                    double at;
                    int typ, p0, p1, ocen;
                  } const rows[] = {
                      {day, 0, 1, 2, 0},                    // at midnight: listed
                      {day + 0.5, 0, 3, 4, 1},              // rated 1
                      {day + 0.6, 9, 3, 4, 0},              // a quintile
                      {day + 0.7, 2, 300, 4, 0},            // no such object
                      {day + 1 - 0.5 / 86400, 1, 5, 6, 0},  // the day's last second
                      {day + 1, 4, 7, 8, 0},                // the next day
                  };
                  for (const PhenomenonRow& r : rows) {
                    insert.Bind(1, r.at)
                        .Bind(2, int64_t{r.typ})
                        .Bind(3, int64_t{r.p0})
                        .Bind(4, int64_t{r.p1})
                        .Bind(5, int64_t{r.ocen});
                    if (std::string e = insert.Run(); !e.empty()) return e;
                    // Reset lets the statement run again with the next row's bindings.
                    insert.Reset();
                  }
                  return std::string();
                },
                "Test"),
            "");
  settings_.Phe = {2030, 3, 1, 0};
  std::string error;
  const auto tables = Phenomena(view_, settings_, file, error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(tables.size(), 1u);
  // The day's two events share one cell, separated by paragraph separators, which are turned into
  // newlines for the comparison.
  EXPECT_EQ(QString(tables[0].Cells[10][1]).replace(QChar::ParagraphSeparator, '\n'),
            "00:00: Sun 0° Moon\n23:59: Mars 180° Jupiter");
  EXPECT_EQ(tables[0].Cells[11][1], "00:00: Saturn 60° Uranus");
  EXPECT_EQ(tables[0].Cells[9][1], "");
}

TEST_F(CalendarsTest, PhenomenaFromABadFileWriteOnlyTheError) {
  QTemporaryDir dir;
  const std::string missing = dir.filePath("transit.mdb").toStdString();
  settings_.Phe = {2024, 1, 1, 0};
  // The error returned ends in CRLF; the view shows the same message, compared here after
  // trimming.
  EXPECT_EQ(PhenomenaText(view_, settings_, missing),
            "PhenomenaText() error. File \"" + missing + "\" not found\r\n");
  EXPECT_EQ(view_.toPlainText().trimmed(),
            QString::fromStdString("PhenomenaText() error. File \"" + missing + "\" not found"));
  const std::string junk = dir.filePath("junk.mdb").toStdString();
  // A file that is not a database at all must give an error and no table.
  std::FILE* f = std::fopen(junk.c_str(), "wb");
  std::fputs("not a database at all, not at all", f);
  std::fclose(f);
  TReportView other;
  const std::string error = PhenomenaText(other, settings_, junk);
  EXPECT_NE(error, "");
  EXPECT_TRUE(test::DocumentTables(*other.document()).empty());
}

TEST_F(CalendarsTest, TheWeddingPlannersMonth) {
  // With every switch off, the switches stay off, and the view's text is untouched: the planner
  // returns its data instead of writing it.
  AspOn.assign(22, false);
  view_.setPlainText("Kept");
  TAstroChartA charts{natal_};
  settings_.Wed = {2024, 2, 1, 0};
  const TWeddingPlanner plan = WeddingPlannerReport(view_, charts, settings_);
  EXPECT_EQ(plan.CastErrors, "");
  EXPECT_EQ(plan.Errors, "");
  EXPECT_EQ(view_.toPlainText(), "Kept");
  EXPECT_EQ(AspOn, std::vector<bool>(22, false));
  EXPECT_NE(charts[0].ObjLon[1], 0) << "the charts are cast";
  // Thirteen periods begin in February 2024, the first on the 1st at 09:03:11 UT.
  ASSERT_EQ(plan.VoidPeriods.size(), 13u);
  EXPECT_NEAR(plan.VoidPeriods[0].Start, swe_julday(2024, 2, 1, 9 + 3 / 60.0 + 11 / 3600.0, 1),
              2.0 / 86400);
  // The new moon of 9 February 2024 at 22:59 UT.
  int newMoons = 0;
  // Only Phase 0 entries are counted, and exactly one such entry is expected this month, within
  // three minutes of 22:59 UT.
  for (const TLunation& l : plan.Lunations) {
    if (l.Phase != 0) continue;
    ++newMoons;
    EXPECT_NEAR(l.JD, swe_julday(2024, 2, 9, 22 + 59 / 60.0, 1), 3.0 / 1440);
  }
  EXPECT_EQ(newMoons, 1);
  // Row 1 holds the weekday names from Monday in column 0 to Sunday in column 6, and Sunday is
  // marked #FF0000.
  ASSERT_EQ(plan.Table.size(), 5u);
  EXPECT_NE(plan.Table[1][0].find("Monday"), std::string::npos);
  EXPECT_NE(plan.Table[1][6].find("Sunday"), std::string::npos);
  EXPECT_NE(plan.Table[1][6].find("#FF0000"), std::string::npos) << plan.Table[1][6];

  // A month outside 1..12 gives this error line instead of a plan.
  settings_.Wed = {2024, 13, 1, 0};
  EXPECT_EQ(WeddingPlannerReport(view_, charts, settings_).Errors,
            "WeddingPlannerReport: month 13 is outside 1..12\r\n");
}

}  // namespace
}  // namespace kes
