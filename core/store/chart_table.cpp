#include "core/store/chart_table.h"

#include <sqlite3.h>

#include <array>
#include <cmath>

#include "core/model/chart/chart_codes.h"
#include "core/model/names/zone_tables.h"
#include "core/model/stored/work_list_check.h"
#include "core/model/text/number_text.h"
#include "core/model/text/utf8.h"
#include "core/store/unicode_text.h"
#include "numeron.h"

namespace kes {
namespace {

enum TFieldKind : uint8_t { fkText, fkReal, fkInteger };

struct TFieldRule {
  const char* Column;
  const char* Caption;  // in messages
  TFieldKind Kind;
  double Min = 0;  // numbers: the range; texts: Max is the width in characters
  double Max = 0;
};

constexpr std::array<TFieldRule, kChartFieldCount> kRules{{
    {"name", "Name", fkText, 0, kChartNameWidth},
    {"jd", "Date and time", fkReal, kFirstStoredJD, kLastStoredJD},
    {"tz", "Time zone", fkReal, -kMaxZoneHours, kMaxZoneHours},
    {"dstcode", "Daylight saving", fkInteger, 0, kDSTTypeCount - 1},
    {"place", "Place", fkText, 0, kChartPlaceWidth},
    {"lat", "Latitude", fkReal, -90, 90},
    {"lon", "Longitude", fkReal, -180, 180},
    {"ayan", "Ayanamsa", fkInteger, 0, numMaxAyanamsaMode},
    {"hsys", "House system", fkInteger, 0, kHouseSystemCount - 1},
    {"gender", "Gender", fkInteger, 0, 2},
    {"notes", "Notes", fkText, 0, 0},  // a memo: no width
    {"email", "E-mail", fkText, 0, kChartEMailWidth},
    {"mark", "Mark", fkText, 0, kChartMarkWidth},
    {"www", "Web address", fkText, 0, kChartWWWWidth},
    {"tz_abb", "Zone abbreviation", fkText, 0, kChartTZAbbWidth},
}};

constexpr const char* kSelectRecord =
    "SELECT MID, name, jd, tz, dstcode, place, lat, lon, ayan, hsys, gender, notes, email, mark, "
    "www, tz_abb FROM main WHERE MID = ?1";
constexpr const char* kInsertRecord =
    "INSERT INTO main (name, jd, tz, dstcode, place, lat, lon, ayan, hsys, gender, notes, email, "
    "mark, www, tz_abb) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15) "
    "RETURNING MID";

const TFieldRule& Rule(TChartField field) {
  return kRules.at(field);
}

std::string Range(const TFieldRule& r) {
  return FloatToStrDot(r.Min) + " .. " + FloatToStrDot(r.Max);
}

std::array<TDbValue, kChartFieldCount> Values(const TChartRecord& rec) {
  return {rec.Name, rec.JD,     rec.TZ,    rec.DSTCode, rec.Place, rec.Lat, rec.Lon,  rec.Ayan,
          rec.HSys, rec.Gender, rec.Notes, rec.EMail,   rec.Mark,  rec.WWW, rec.TZAbb};
}

}  // namespace

std::string_view ChartFieldName(TChartField field) {
  return Rule(field).Column;
}

std::string CheckChartField(TChartField field, const TDbValue& value) {
  const TFieldRule& r = Rule(field);
  const std::string what = std::string(r.Caption) + " (" + r.Column + ")";
  if (r.Kind == fkText) {
    const auto* text = std::get_if<std::string>(&value);
    if (!text) return what + ": a text is expected\r\n";
    if (!IsValidUtf8(*text)) return what + ": the text is not valid UTF-8\r\n";
    if (r.Max > 0 && CodePointCount(*text) > static_cast<size_t>(r.Max)) {
      return what + ": at most " + FloatToStrDot(r.Max) + " characters fit, the text has " +
             std::to_string(CodePointCount(*text)) + "\r\n";
    }
    return {};
  }
  double number = 0;
  if (const auto* i = std::get_if<int64_t>(&value)) {
    number = static_cast<double>(*i);
  } else if (const auto* d = std::get_if<double>(&value); d && r.Kind == fkReal) {
    number = *d;
  } else {
    return what + ": a number is expected\r\n";
  }
  if (!std::isfinite(number) || number < r.Min || number > r.Max) {
    return what + ": " + (std::isfinite(number) ? FloatToStrDot(number) : "not a number") +
           " lies outside " + Range(r) + "\r\n";
  }
  return {};
}

std::string CheckChartRecord(const TChartRecord& rec) {
  std::string why;
  const auto values = Values(rec);
  for (int f = 0; f < kChartFieldCount; ++f) {
    why += CheckChartField(static_cast<TChartField>(f), values[static_cast<size_t>(f)]);
  }
  return why;
}

std::string_view ChartOrderBy(std::string_view sort) {
  const std::string key = UpperKey(sort);
  if (key == "NAME") return "name COLLATE KES_NOCASE, MID";
  if (key == "MARK") return "mark COLLATE KES_NOCASE, name COLLATE KES_NOCASE, MID";
  return "MID";
}

void TChartTable::Close() {
  insert_.reset();
  db_.Close();
}

std::string TChartTable::Open(const std::string& file) {
  Close();
  std::string err = db_.Open(file, "main", "TChartTable::Open");
  if (err.empty()) err = RegisterUnicodeText(db_);
  if (!err.empty()) Close();
  return err;
}

bool TChartTable::ReadOnly() const {
  return db_.IsOpen() && sqlite3_db_readonly(db_.Handle(), "main") == 1;
}

std::string TChartTable::List(std::string_view sort, std::vector<TChartListRow>& rows) {
  rows.clear();
  const std::string sql =
      "SELECT MID, name, mark FROM main ORDER BY " + std::string(ChartOrderBy(sort));
  TSqliteStatement q(db_, sql.c_str(), "TChartTable::List");
  while (true) {
    const TSqliteStatement::TStep step = q.Step();
    if (step == TSqliteStatement::TStep::error) {
      rows.clear();
      return q.Error();
    }
    if (step == TSqliteStatement::TStep::done) return {};
    rows.push_back({q.ColumnInt64(0), q.ColumnText(1), q.ColumnText(2)});
  }
}

int64_t TChartTable::Count() {
  TSqliteStatement q(db_, "SELECT count(*) FROM main", "TChartTable::Count");
  return q.Step() == TSqliteStatement::TStep::row ? q.ColumnInt64(0) : 0;
}

std::string TChartTable::Read(int64_t mid, TChartRecord& rec) {
  TSqliteStatement q(db_, kSelectRecord, "TChartTable::Read");
  q.Bind(1, mid);
  switch (q.Step()) {
    case TSqliteStatement::TStep::row:
      break;
    case TSqliteStatement::TStep::done:
      return "TChartTable::Read error. Record with MID= " + std::to_string(mid) + " not found";
    default:
      return q.Error();
  }
  rec = {};
  rec.MID = q.ColumnInt64(0);
  rec.Name = q.ColumnText(1);
  rec.JD = q.ColumnDouble(2);
  rec.TZ = q.ColumnDouble(3);
  rec.DSTCode = q.ColumnInt64(4);
  rec.Place = q.ColumnText(5);
  rec.Lat = q.ColumnDouble(6);
  rec.Lon = q.ColumnDouble(7);
  rec.Ayan = q.ColumnInt64(8);
  rec.HSys = q.ColumnInt64(9);
  rec.Gender = q.ColumnInt64(10);
  rec.Notes = q.ColumnText(11);
  rec.EMail = q.ColumnText(12);
  rec.Mark = q.ColumnText(13);
  rec.WWW = q.ColumnText(14);
  rec.TZAbb = q.ColumnText(15);
  return {};
}

std::string TChartTable::Append(const TChartRecord& rec, int64_t& mid) {
  mid = 0;
  if (std::string why = CheckChartRecord(rec); !why.empty()) {
    return "The record cannot be stored:\r\n" + why;
  }
  if (!insert_)
    insert_ = std::make_unique<TSqliteStatement>(db_, kInsertRecord, "TChartTable::Append");
  TSqliteStatement& q = *insert_;
  q.Reset();
  const auto values = Values(rec);
  for (size_t f = 0; f < values.size(); ++f) q.Bind(static_cast<int>(f) + 1, values[f]);
  if (q.Step() != TSqliteStatement::TStep::row) {
    std::string err = q.Error();
    q.Reset();
    return err;
  }
  mid = q.ColumnInt64(0);
  std::string err = q.Run();
  q.Reset();  // the statement ends here, so that it holds no lock on the file
  if (!err.empty()) mid = 0;
  return err;
}

std::string TChartTable::Update(int64_t mid, std::span<const TFieldValue> values) {
  if (values.empty()) return {};
  std::string why;
  for (const TFieldValue& v : values) why += CheckChartField(v.Field, v.Value);
  if (!why.empty()) return "The record cannot be stored:\r\n" + why;
  // Column names come from the fixed rules; every value is bound.
  std::string sql = "UPDATE main SET ";
  for (size_t i = 0; i < values.size(); ++i) {
    sql +=
        std::string(i ? ", " : "") + Rule(values[i].Field).Column + " = ?" + std::to_string(i + 1);
  }
  sql += " WHERE MID = ?" + std::to_string(values.size() + 1);
  TSqliteStatement q(db_, sql.c_str(), "TChartTable::Update");
  for (size_t i = 0; i < values.size(); ++i) q.Bind(static_cast<int>(i) + 1, values[i].Value);
  q.Bind(static_cast<int>(values.size()) + 1, mid);
  if (std::string err = q.Run(); !err.empty()) return err;
  if (db_.Changes() != 1) {
    return "TChartTable::Update error. Record with MID= " + std::to_string(mid) + " not found";
  }
  return {};
}

std::string TChartTable::Delete(int64_t mid) {
  TSqliteStatement q(db_, "DELETE FROM main WHERE MID = ?1", "TChartTable::Delete");
  q.Bind(1, mid);
  return q.Run();
}

std::string TChartTable::Zap() {
  TSqliteStatement q(db_, "DELETE FROM main", "TChartTable::Zap");
  return q.Run();
}

}  // namespace kes
