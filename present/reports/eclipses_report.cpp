#include "present/reports/eclipses_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/astro/time/date_text.h"
#include "core/model/base/checked.h"
#include "core/model/names/astro_names.h"
#include "core/model/names/short_labels.h"
#include "core/model/state/eclipse_list.h"
#include "core/model/state/view_state.h"
#include "core/model/text/markup.h"
#include "core/model/text/text_edit.h"
#include "core/model/text/text_format.h"
#include "core/store/prenatal_eclipse.h"
#include "core/store/sqlite_db.h"
#include "present/reports/calendar_table.h"
#include "present/reports/rtf_document.h"
#include "present/reports/text_twips.h"

namespace kes {
namespace {

constexpr const char* kEclipsesRoutine = "EclipsesReport";
constexpr int kEclipsesColumns = 5;
// The heading size is "\fs1" and one digit: 15 to 19 half-points.
constexpr int kSmallestSize = 5;
constexpr int kLargestSize = 9;
constexpr double kMinutesPerDay = 1440;

constexpr std::array<std::string_view, 2> kTableNames = {"Solar", "Lunar"};
// The tables as the database names them (SQLite itself compares table names without case).
constexpr std::array<std::string_view, 2> kDbTables = {"solar", "lunar"};
// clang-format off
constexpr auto kEclipsesHeadings = std::to_array<std::string_view>({
    "#", "Max. time", "Start time", "End time", "Type",
    "№", "Максимум", "Начало", "Конец", "Вид",
});
constexpr auto kEclipsesTitleWords = std::to_array<std::string_view>({
    "Solar eclipses for ", "Lunar eclipses for ", ", time zone ",
    "Eclipses not found for years ",
    "Солнечные затмения за ", "Лунные затмения за ", ", часовой пояс ",
    "Затмения не найдены за годы ",
});
// clang-format on
constinit const TNameTable EclipsesHeadings(kEclipsesHeadings, kEclipsesColumns,
                                            "EclipsesHeadings");
constinit const TNameTable EclipsesTitleWords(kEclipsesTitleWords, 4, "EclipsesTitleWords");

// The table name comes from this fixed pair only; the years are bound as integers.
constexpr const char* kQueries[2][2] = {
    {"SELECT TIMECLMAX,TIMECLBEG,TIMECLEND,TIMCLINBEG,TIMCLINEND,ECL_TYPE FROM solar "
     "WHERE (year >= ?1) AND (year <= ?2) ORDER BY TIMECLMAX ASC",
     "SELECT TIMECLMAX,TIMECLBEG,TIMECLEND,TIMCLINBEG,TIMCLINEND,ECL_TYPE FROM solar "
     "WHERE (year >= ?1) AND (year <= ?2) ORDER BY TIMECLMAX DESC"},
    {"SELECT TIMECLMAX,TIMECLBEG,TIMECLEND,TIMCLINBEG,TIMCLINEND,ECL_TYPE FROM lunar "
     "WHERE (year >= ?1) AND (year <= ?2) ORDER BY TIMECLMAX ASC",
     "SELECT TIMECLMAX,TIMECLBEG,TIMECLEND,TIMCLINBEG,TIMCLINEND,ECL_TYPE FROM lunar "
     "WHERE (year >= ?1) AND (year <= ?2) ORDER BY TIMECLMAX DESC"},
};

const std::string kQueryError = "Eclipses query error. ";

// A moment of the list: its date in the style of the settings and its time to the minute,
// both of the list's zone; the moment is rounded to the minute first, so that the date is
// that of the time shown.
std::string MomentText(const TEclipsePrefs& s, double jd) {
  const double local = std::nearbyint((jd + s.TZ / 24.0) * kMinutesPerDay) / kMinutesPerDay;
  return FormatJDStyle(s.DateFormat, local) + " " + FormatJD("hh:mm", Lng, false, local);
}

class TEclipseTable {
 public:
  explicit TEclipseTable(const TEclipsePrefs& s)
      : settings_(s), meter_(Preferences.Fonts), table_(kEclipsesColumns, meter_) {
    const int size = std::clamp<int>(s.TextWindowFontSize, kSmallestSize, kLargestSize);
    std::vector<std::string> headings;
    for (int c = 0; c < kEclipsesColumns; ++c) {
      table_.Measure(c, EclipsesHeadings[c]);
      headings.push_back("\\fs1" + std::to_string(size) + "\\cf13 " +
                         CenterText(BoldText(EclipsesHeadings[c])) + "\\cf01 ");
    }
    table_.AddRow(std::move(headings));
  }

  void AddRow(const TEclDat& e) {
    const auto moment = [&](double jd) { return MomentText(settings_, jd); };
    const auto phase = [&](double jd) { return jd == 0 ? std::string("-") : moment(jd); };
    std::string type(Trim(e.ECL_TYPE));
    if (type.ends_with(';')) type.pop_back();
    type = EclipseTypeName(type, Lng);
    const std::string texts[kEclipsesColumns] = {std::to_string(table_.Rows()), moment(e.TIMECLMAX),
                                                 phase(e.TIMECLBEG), phase(e.TIMECLEND), type};
    for (int c = 0; c < kEclipsesColumns; ++c) table_.Measure(c, texts[c]);
    table_.AddRow({"\\qr " + texts[0], "\\qr " + texts[1], "\\qr " + texts[2], "\\qr " + texts[3],
                   "\\qc " + EscapeRtf(texts[4])});
  }

  // Eclipses listed.
  size_t Rows() const { return table_.Rows() - 1; }
  std::string Rtf() { return table_.Rtf(); }

 private:
  const TEclipsePrefs& settings_;
  TTwipsMeter meter_;
  TCalendarTable table_;
};

// Fills the table (and the list of solar eclipses) from the database; the message, empty
// when eclipses were found.
std::string ReadEclipses(size_t kind, const TEclipsePrefs& s, TEclipseTable& table) {
  const std::string file = EclipsesFileName();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    return kQueryError + "File " + EscapeRtf(file) + " not found";
  }
  TSqliteDb db;
  if (std::string err =
          db.Open(file, kDbTables[kind], kEclipsesRoutine, TSqliteDb::TAccess::readOnly);
      !err.empty()) {
    return kQueryError + EscapeRtf(err);
  }
  TSqliteStatement query(db, kQueries[kind][s.RevOrd ? 1 : 0], kEclipsesRoutine);
  query.Bind(1, int64_t{s.YS}).Bind(2, int64_t{s.YE});
  for (;;) {
    switch (query.Step()) {
      case TSqliteStatement::TStep::row: {
        TEclDat e;
        e.TIMECLMAX = query.ColumnDouble(0);
        e.TIMECLBEG = query.ColumnDouble(1);
        e.TIMECLEND = query.ColumnDouble(2);
        e.TIMCLINBEG = query.ColumnDouble(3);
        e.TIMCLINEND = query.ColumnDouble(4);
        e.ECL_TYPE = std::string(Trim(query.ColumnText(5)));
        table.AddRow(e);
        if (kind == ekSolar) EclipseList.push_back(std::move(e));
        break;
      }
      case TSqliteStatement::TStep::done:
        if (table.Rows() > 0) return {};
        return "\\par " + std::string(EclipsesTitleWords[3]) + std::to_string(s.YS) + "-" +
               std::to_string(s.YE);
      case TSqliteStatement::TStep::error:
        return kQueryError + EscapeRtf(query.Error());
    }
  }
}

std::string Title(size_t kind, const TEclipsePrefs& s) {
  std::string title = std::string(EclipsesTitleWords[kind]) + std::to_string(s.YS) + "-" +
                      std::to_string(s.YE) + std::string(EclipsesTitleWords[2]);
  try {
    title += FormatHours("+hh:mm", s.TZ) + EastWestText(s.TZ, Lng);
  } catch (const std::exception&) {
    title += std::to_string(s.TZ);  // hours beyond what a clock text holds
  }
  return title;
}

}  // namespace

std::string EclipsesReport(uint8_t kind, const TEclipsePrefs& settings) {
  const size_t k = CheckedIndex(kind, kTableNames.size(), kEclipsesRoutine);
  OutputMode = omRtf;
  TEclipseTable table(settings);
  if (k == ekSolar) EclipseList.clear();
  std::string message;
  try {
    message = ReadEclipses(k, settings, table);
  } catch (const std::exception& e) {
    // A value in the file that no date holds, or a damaged file.
    message = kQueryError + EscapeRtf(e.what());
  }
  return RtfAsciiPass(message) + RTFHeading(Title(k, settings), 3) + RtfAsciiPass(table.Rtf());
}

}  // namespace kes
