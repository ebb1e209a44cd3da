#include "present/reports/fertility_calendar.h"

#include <QColor>
#include <QDateTime>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextTable>
#include <chrono>
#include <exception>

#include "core/astro/chart/aspect_grid.h"
#include "core/astro/time/calendar.h"
#include "core/model/base/clock.h"
#include "core/model/names/time_names.h"
#include "core/model/state/view_state.h"
#include "core/model/text/markup.h"
#include "present/reports/chart_setup.h"
#include "present/reports/report_view.h"

namespace kes {
namespace {

constexpr const char* kFertilityRoutine = "FertilityCalendarReport";
constexpr uint8_t kTransitChart = 1;
constexpr uint8_t kFertilityOrbList = 2;
const QColor kHeadingBackground(0, 0, 160);

// Monday 0 .. Sunday 6.
int MondayFirst(double jd) {
  return DayOfWeekJD(0, jd) - 1;
}

void WriteCell(QTextTable& table, int row, int column, const QString& text, bool heading) {
  const QTextTableCell cell = table.cellAt(row, column);
  if (!cell.isValid()) return;  // a cell the table does not have
  QTextCursor cursor = cell.firstCursorPosition();
  QTextBlockFormat block = cursor.blockFormat();
  block.setAlignment(Qt::AlignHCenter);
  cursor.setBlockFormat(block);
  QTextCharFormat chars;
  if (heading) {
    chars.setFontWeight(QFont::Bold);
    chars.setForeground(Qt::white);
    // A block background covers the paragraph only; the cell's covers the cell.
    QTextTableCellFormat shade = cell.format().toTableCellFormat();
    shade.setBackground(kHeadingBackground);
    QTextTableCell(cell).setFormat(shade);
  }
  cursor.insertText(text, chars);
}

}  // namespace

int CalendarWeeks(int month, int year) {
  const int offset = MondayFirst(JulDay(1, month, year, 12));
  const int days = DaysInMonth(month, year);
  return (offset + days + 6) / 7;
}

QTextTable* FertilityCalendarReport(TReportView& view, TAstroChartA& charts,
                                    const TTablesPrefs& /*settings*/, std::string& errors) {
  OutputMode = omRtf;
  errors.clear();
  if (charts.size() > static_cast<size_t>(kGridsPerBlock)) {
    errors = std::string(kFertilityRoutine) + ": " + std::to_string(charts.size()) +
             " charts in the view; the calendar takes at most " + std::to_string(kGridsPerBlock) +
             "\r\n";
    return nullptr;
  }
  InitChartArray(charts, 2);

  const qint64 ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(ClockNow().time_since_epoch()).count();
  const QDate today = QDateTime::fromMSecsSinceEpoch(ms).date();
  const int month = today.month();
  const int year = today.year();
  const int weeks = CalendarWeeks(month, year);
  const double first = JulDay(1, month, year, 12);

  QTextCursor cursor = view.textCursor();
  QTextTableFormat format;
  format.setCellPadding(2);
  format.setCellSpacing(0);
  format.setBorderCollapse(true);
  QTextTable* table = cursor.insertTable(weeks + 1, kWeekdayCount, format);
  for (int c = 0; c < kWeekdayCount; ++c) {
    WriteCell(*table, 0, c, QString::fromUtf8(WeekdayNames[c]), true);
  }
  double day = first - MondayFirst(first);  // noon of the Monday of the first week
  for (int n = 0; n < weeks * kWeekdayCount; ++n, day += 1) {
    charts[kTransitChart].JD = day;
    try {
      if (std::string e = CastReportCharts(charts, *ViewGrids, 0, kFertilityOrbList); !e.empty()) {
        errors = e;
      }
    } catch (const std::exception& e) {
      errors = std::string(kFertilityRoutine) + ": " + e.what() + "\r\n";
    }
    if (MonthOfJD(day) == month && YearOfJD(day) == year) {
      WriteCell(*table, 1 + n / kWeekdayCount, n % kWeekdayCount, QString::number(DayOfJD(day)),
                false);
    }
  }
  QTextCursor after = table->lastCursorPosition();
  after.movePosition(QTextCursor::NextCharacter);
  view.setTextCursor(after);
  return table;
}

}  // namespace kes
