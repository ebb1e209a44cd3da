#include "present/reports/phenomena_calendar.h"

#include <QDate>
#include <QTextCursor>
#include <QTextTable>
#include <array>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/astro/time/calendar.h"
#include "core/astro/time/date_text.h"
#include "core/model/chart/objects.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/object_tables.h"
#include "core/model/names/time_names.h"
#include "core/model/state/folders.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/model/text/markup.h"
#include "core/store/program_folders.h"
#include "core/store/sqlite_db.h"
#include "present/reports/report_view.h"

namespace kes {
namespace {

constexpr const char* kPhenomenaRoutine = "PhenomenaText";
constexpr int kMajorKinds = 5;  // conjunction, opposition, square, trine, sextile
constexpr double kTwipsPerPixel = 15;
constexpr int kColumnTwips[3] = {700, 3000, 5000};
// clang-format off
constexpr auto kPhenomenaHeadings = std::to_array<std::string_view>({
    "Date", "Time, event", "Note",
    "Дата", "Время, событие", "Примечание",
});
constexpr auto kPhenomenaWords = std::to_array<std::string_view>({
    "Astrological phenomena, time zone ", ": UNDER CONSTRUCTION", "No records for given period of ",
    "Астрологические явления, часовой пояс ", ": В РАЗРАБОТКЕ", "Нет записей за период ",
});
// clang-format on
constinit const TNameTable PhenomenaHeadings(kPhenomenaHeadings, 3, "PhenomenaHeadings");
constinit const TNameTable PhenomenaWords(kPhenomenaWords, 3, "PhenomenaWords");
constexpr int kTitlePoints = 10;

// The month's rows in order of their moments; the day bounds are bound as numbers.
constexpr const char* kMonthQuery =
    "SELECT JD,typ,p0,p1,ocen FROM transit WHERE (JD >= ?1) AND (JD < ?2) ORDER BY datetime ASC";
// The first and the last moment, each its own subquery: SQLite answers a lone MIN or MAX from
// the end of the JD index, but both in one SELECT by reading the whole index.
constexpr const char* kSpanQuery =
    "SELECT (SELECT MIN(JD) FROM transit), (SELECT MAX(JD) FROM transit)";

QString QText(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string Two(int n) {
  std::string text = std::to_string(n);
  if (n < 10) text.insert(text.begin(), '0');
  return text;
}

// "M/d/yyyy hh:mm" of a Julian day, as the United States write it ("dd.mm.yyyy hh:mm" in
// Russian).
std::string DateTimeText(double jd) {
  const TCalendarMoment m = RevJulHMS(jd, false);
  const std::string date =
      Lng == lngRussian
          ? Two(m.Day) + "." + Two(m.Month) + "." + std::to_string(m.Year)
          : std::to_string(m.Month) + "/" + std::to_string(m.Day) + "/" + std::to_string(m.Year);
  return date + " " + Two(m.Hour) + ":" + Two(m.Minute);
}

struct TPhenomenon {
  double Local = 0;  // Julian day, local time
  int Kind = 0;
  int P0 = 0;
  int P1 = 0;
};

// One line of a phenomenon: "hh:mm: Sun 90° Mars".
QString Line(const TPhenomenon& p) {
  return QText(FormatJD("hh:mm", lngEnglish, false, p.Local) + ": " +
               std::string(ObjectNames[p.P0]) + " " + std::string(AspectAngleTexts[p.Kind]) + "° " +
               std::string(ObjectNames[p.P1]));
}

// Writes at the view's cursor as one edit: the document is laid out (and the undo step
// recorded) once for the whole calendar, not again after every insertion.
class TWriter {
 public:
  explicit TWriter(TReportView& view) : cursor_(view.textCursor()), edit_(view.document()) {
    edit_.beginEditBlock();
  }
  ~TWriter() { edit_.endEditBlock(); }
  TWriter(const TWriter&) = delete;
  TWriter& operator=(const TWriter&) = delete;

  void Paragraph(const QString& text, bool bold, double points) {
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontPointSize(points);
    cursor_.insertText(text, f);
    cursor_.insertBlock();
  }

  QTextCursor& Cursor() { return cursor_; }

 private:
  QTextCursor cursor_;
  QTextCursor edit_;
};

class TCalendar {
 public:
  TCalendar(TReportView& view, const TTablesPrefs& settings)
      : writer_(view), period_(settings.Phe), zone_(settings.Phe.TZ / 24.0) {}

  // Where the written calendar ends; null when only an error line was written.
  const QTextCursor& End() const { return end_; }

  std::string Write(const std::string& dbFile) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(dbFile, ignored)) {
      const std::string line =
          std::string(kPhenomenaRoutine) + "() error. File \"" + dbFile + "\" not found";
      writer_.Paragraph(QText(line), false, kTitlePoints);
      return line + "\r\n";
    }
    if (std::string e =
            db_.Open(dbFile, "transit", kPhenomenaRoutine, TSqliteDb::TAccess::readOnly);
        !e.empty()) {
      writer_.Paragraph(QText(e), false, kTitlePoints);
      return e + "\r\n";
    }
    if (std::string e = ReadSpan(); !e.empty()) {
      writer_.Paragraph(QText(e), false, kTitlePoints);
      return e + "\r\n";
    }
    writer_.Paragraph(QText(std::string(PhenomenaWords[0]) + std::to_string(period_.TZ) +
                            std::string(PhenomenaWords[1])),
                      false, kTitlePoints);
    std::string error;
    int year = period_.Yea, month = period_.Mon;
    for (int i = 0; i < period_.NumPer; ++i) {
      if (month < 1 || month > 12) {
        error = std::string(kPhenomenaRoutine) + ": month " + std::to_string(month) +
                " is outside 1..12\r\n";
        writer_.Paragraph(QText(error), false, kTitlePoints);
        break;
      }
      error += Month(year, month);
      IncMonth12(year, month);
    }
    if (!noRecords_.empty()) writer_.Paragraph(QText(noRecords_), false, kTitlePoints);
    end_ = writer_.Cursor();
    return error;
  }

 private:
  std::string ReadSpan() {
    TSqliteStatement q(db_, kSpanQuery, kPhenomenaRoutine);
    if (q.Step() != TSqliteStatement::TStep::row) return q.Error();
    if (!q.IsNull(0)) {
      first_ = q.ColumnDouble(0) + kDateTimeEpochJD;
      last_ = q.ColumnDouble(1) + kDateTimeEpochJD;
      hasRows_ = true;
    }
    return {};
  }

  // The rows of the local month, by local day (0 = the 1st).
  std::string Read(double from, int days, std::vector<std::vector<TPhenomenon>>& byDay) {
    TSqliteStatement q(db_, kMonthQuery, kPhenomenaRoutine);
    q.Bind(1, from - kDateTimeEpochJD).Bind(2, from + days - kDateTimeEpochJD);
    while (q.Step() == TSqliteStatement::TStep::row) {
      const int kind = static_cast<int>(q.ColumnInt64(1));
      const int64_t p0 = q.ColumnInt64(2), p1 = q.ColumnInt64(3);
      if (q.ColumnInt64(4) != 0 || kind < 0 || kind >= kMajorKinds) continue;
      if (p0 < 0 || p0 >= kObjectCount || p1 < 0 || p1 >= kObjectCount) continue;
      const double jd = q.ColumnDouble(0) + kDateTimeEpochJD;
      const double day = std::floor(jd - from);
      if (!(day >= 0 && day < days)) continue;
      byDay[static_cast<size_t>(day)].push_back(
          {jd + zone_, kind, static_cast<int>(p0), static_cast<int>(p1)});
    }
    return q.Error();
  }

  std::string Month(int year, int month) {
    // The month and weekday names of the interface language.
    writer_.Paragraph(QText(MonthNames[month - 1]) + " " + QString::number(year), false,
                      kTitlePoints);
    const int days = DaysInMonth(month, year);
    const double from = JulDay(1, month, year, 0) - zone_;  // UT of local midnight
    std::vector<std::vector<TPhenomenon>> byDay(static_cast<size_t>(days));
    const std::string error = Read(from, days, byDay);

    QTextTableFormat format;
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setBorderCollapse(true);
    QList<QTextLength> widths;
    for (int twips : kColumnTwips) {
      widths.append(QTextLength(QTextLength::FixedLength, twips / kTwipsPerPixel));
    }
    format.setColumnWidthConstraints(widths);
    QTextTable* table = writer_.Cursor().insertTable(days + 1, 3, format);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int c = 0; c < 3; ++c)
      Write(*table, 0, c, QText(PhenomenaHeadings[c]), bold, Qt::AlignHCenter);
    QTextCharFormat normal;
    normal.setFontWeight(QFont::Normal);
    for (int n = 1; n <= days; ++n) {
      const double dayStart = from + n - 1;
      const QDate date(year, month, n);
      Write(*table, n, 0,
            QString::number(n) + QChar::LineSeparator + QText(WeekdayAbbrevs[date.dayOfWeek() - 1]),
            normal, Qt::AlignLeft);
      QStringList lines;
      for (const TPhenomenon& p : byDay[n - 1]) lines << Line(p);
      if (!lines.isEmpty()) Write(*table, n, 1, lines.join('\n'), normal, Qt::AlignLeft);
      if (!hasRows_ || dayStart + 1 <= first_ || dayStart > last_) {
        noRecords_ = std::string(PhenomenaWords[2]) + DateTimeText(dayStart) + "..." +
                     DateTimeText(dayStart + 1);
      }
    }
    writer_.Cursor() = table->lastCursorPosition();
    writer_.Cursor().movePosition(QTextCursor::NextCharacter);
    return error.empty() ? error : error + "\r\n";
  }

  static void Write(QTextTable& table, int row, int column, const QString& text,
                    const QTextCharFormat& chars, Qt::Alignment align) {
    const QTextTableCell cell = table.cellAt(row, column);
    if (!cell.isValid()) return;
    QTextCursor c = cell.firstCursorPosition();
    QTextBlockFormat block = c.blockFormat();
    block.setAlignment(align);
    c.setBlockFormat(block);
    c.insertText(text, chars);
  }

  TWriter writer_;
  QTextCursor end_;
  TTablePeriod period_;
  double zone_;
  TSqliteDb db_;
  bool hasRows_ = false;
  double first_ = 0;  // Julian days UT of the first and last rows
  double last_ = 0;
  std::string noRecords_;
};

}  // namespace

std::string PhenomenaText(TReportView& view, const TTablesPrefs& settings,
                          const std::string& dbFile) {
  OutputMode = omRtf;
  try {
    QTextCursor end;
    std::string error;
    {
      TCalendar calendar(view, settings);
      error = calendar.Write(dbFile);
      end = calendar.End();
    }
    // Once the edit is over: the view scrolls to a cursor in the laid out document.
    if (!end.isNull()) view.setTextCursor(end);
    return error;
  } catch (const std::exception& e) {
    return std::string(kPhenomenaRoutine) + ": " + e.what() + "\r\n";
  }
}

std::string PhenomenaText(TReportView& view, const TTablesPrefs& settings) {
  return PhenomenaText(view, settings, SysDir + std::string(kPhenomenaDbName));
}

}  // namespace kes
