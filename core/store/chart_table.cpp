#include "core/store/chart_table.h"

#include <sqlite3.h>

#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "core/model/chart/chart_codes.h"
#include "core/model/names/zone_tables.h"
#include "core/model/stored/work_list_check.h"
#include "core/model/text/language.h"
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

// One value of a sort column as SQLite orders it: NULL first, then numbers by value, then
// texts by the collation (their bytes are those of the row), then bytes.
struct TSortValue {
  int Class = 0;  // 0 NULL, 1 number, 2 text, 3 bytes
  double Number = 0;
  std::string Blob;
  QCollatorSortKey Key;
};

// The class and, for numbers and bytes, the value of a column; read before the column is
// read as text, which converts it in place.
TSortValue SortValue(const TSqliteStatement& q, int column, const QCollatorSortKey& empty) {
  TSortValue v{0, 0, {}, empty};
  switch (q.ColumnType(column)) {
    case SQLITE_NULL:
      break;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      v.Class = 1;
      v.Number = q.ColumnDouble(column);
      break;
    case SQLITE_TEXT:
      v.Class = 2;
      break;
    default:
      v.Class = 3;
      v.Blob = q.ColumnBlob(column);
      break;
  }
  return v;
}

// The collation's order (RegisterUnicodeText): by the collator, ties by the exact bytes.
int CompareSortValues(const TSortValue& a, const TSortValue& b, const std::string& textA,
                      const std::string& textB) {
  if (a.Class != b.Class) return a.Class < b.Class ? -1 : 1;
  switch (a.Class) {
    case 1:
      return a.Number < b.Number ? -1 : a.Number > b.Number ? 1 : 0;
    case 2:
      if (const int byCollator = a.Key.compare(b.Key); byCollator != 0) return byCollator;
      return textA.compare(textB);
    case 3:
      return a.Blob.compare(b.Blob);
    default:
      return 0;
  }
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
  collator_.reset();
}

std::string TChartTable::Open(const std::string& file) {
  Close();
  std::string err = db_.Open(file, "main", "TChartTable::Open");
  if (err.empty()) err = RegisterUnicodeText(db_);
  if (!err.empty()) {
    Close();
    return err;
  }
  // The collator of the collation just registered: the language's, ignoring case.
  auto collator =
      std::make_shared<QCollator>(QLocale(Lng == lngRussian ? QLocale::Russian : QLocale::English));
  collator->setCaseSensitivity(Qt::CaseInsensitive);
  collator_ = std::move(collator);
  return err;
}

bool TChartTable::ReadOnly() const {
  return db_.IsOpen() && sqlite3_db_readonly(db_.Handle(), "main") == 1;
}

std::string TChartTable::List(std::string_view sort, std::vector<TChartListRow>& rows) {
  rows.clear();
  // SQL's ORDER BY with the collation compares every pair afresh through the collator and
  // spills to files beyond its memory: the list grew faster than its records. The rows are
  // read in the order of their keys (a plain walk of the table) and put in order here: first
  // by their upper-case bytes, which the collation's order mostly agrees with (cheap to
  // compare: the first eight bytes as a number), then in the collation's exact order, with
  // its keys made once per row, by merging the runs that already stand in order.
  const std::string key = UpperKey(sort);
  const bool byName = key == "NAME";
  const bool byMark = key == "MARK";
  // Never moved once made (a collator key may only be copied, not moved, when a vector grows).
  std::deque<TSortValue> names;
  std::deque<TSortValue> marks;
  // Room for every row at once: a list that grew would copy its rows into new memory again
  // and again.
  rows.reserve(static_cast<size_t>(std::max<int64_t>(Count(), 0)));
  TSqliteStatement q(db_, "SELECT MID, name, mark FROM main ORDER BY MID", "TChartTable::List");
  const QCollator& collator = *collator_;
  const QCollatorSortKey empty = collator.sortKey(QString());

  const auto textKey = [&collator](const std::string& text) {
    return collator.sortKey(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  };
  while (true) {
    const TSqliteStatement::TStep step = q.Step();
    if (step == TSqliteStatement::TStep::error) {
      rows.clear();
      return q.Error();
    }
    if (step == TSqliteStatement::TStep::done) break;
    if (byName || byMark) names.push_back(SortValue(q, 1, empty));
    if (byMark) marks.push_back(SortValue(q, 2, empty));
    rows.push_back({q.ColumnInt64(0), q.ColumnText(1), q.ColumnText(2)});
    if ((byName || byMark) && names.back().Class == 2) names.back().Key = textKey(rows.back().Name);
    if (byMark && marks.back().Class == 2) marks.back().Key = textKey(rows.back().Mark);
  }
  if (!byName && !byMark) return {};

  // The rough order: by the upper-case bytes of the sort column (the mark, else the name).
  const std::deque<TSortValue>& first = byMark ? marks : names;
  struct TRough {
    uint64_t High;  // the class, then the first seven bytes
    uint64_t Low;   // the next eight bytes
    uint32_t Row;
  };
  std::vector<std::string> upper(rows.size());
  std::vector<TRough> rough(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const TSortValue& v = first[i];
    upper[i] = v.Class == 2 ? UpperKey(byMark ? rows[i].Mark : rows[i].Name) : v.Blob;
    const std::string& u = upper[i];
    uint64_t high = static_cast<uint64_t>(v.Class) << 62;  // classes keep their order
    uint64_t low = 0;
    for (size_t b = 0; b < 15 && b < u.size(); ++b) {
      const auto byte = static_cast<uint64_t>(static_cast<uint8_t>(u[b]));
      if (b < 7) {
        high |= byte << (48 - 8 * b);
      } else {
        low |= byte << (56 - 8 * (b - 7));
      }
    }
    rough[i] = {high, low, static_cast<uint32_t>(i)};
  }
  // Names that share fifteen bytes are rare: the strings are seldom compared.
  std::sort(rough.begin(), rough.end(), [&upper](const TRough& a, const TRough& b) {
    if (a.High != b.High) return a.High < b.High;
    if (a.Low != b.Low) return a.Low < b.Low;
    if (const int c = upper[a.Row].compare(upper[b.Row]); c != 0) return c < 0;
    return a.Row < b.Row;
  });

  // The exact order.
  const auto before = [&](size_t a, size_t b) {
    if (byMark) {
      if (const int c = CompareSortValues(marks[a], marks[b], rows[a].Mark, rows[b].Mark); c != 0) {
        return c < 0;
      }
    }
    if (const int c = CompareSortValues(names[a], names[b], rows[a].Name, rows[b].Name); c != 0) {
      return c < 0;
    }
    return rows[a].MID < rows[b].MID;  // the order's last key, as "..., MID" ends it in SQL
  };
  std::vector<size_t> order(rows.size());
  for (size_t i = 0; i < rough.size(); ++i) order[i] = rough[i].Row;
  // About one comparison a row where the rough order was the collation's; never more than
  // a sort's.
  std::vector<size_t> bounds{0};
  for (size_t i = 1; i < order.size(); ++i) {
    if (before(order[i], order[i - 1])) bounds.push_back(i);
  }
  bounds.push_back(order.size());
  while (bounds.size() > 2) {
    std::vector<size_t> merged{0};
    for (size_t r = 0; r + 1 < bounds.size(); r += 2) {
      const bool pair = r + 2 < bounds.size();
      const size_t end = pair ? bounds[r + 2] : bounds[r + 1];
      if (pair) {
        std::inplace_merge(order.begin() + static_cast<std::ptrdiff_t>(bounds[r]),
                           order.begin() + static_cast<std::ptrdiff_t>(bounds[r + 1]),
                           order.begin() + static_cast<std::ptrdiff_t>(end), before);
      }
      merged.push_back(end);
    }
    bounds = std::move(merged);
  }
  // The rows put in that order where they stand, cycle by cycle (no second list of rows).
  std::vector<bool> placed(order.size(), false);
  for (size_t start = 0; start < order.size(); ++start) {
    if (placed[start]) continue;
    size_t at = start;
    TChartListRow held = std::move(rows[start]);
    while (true) {
      placed[at] = true;
      const size_t from = order[at];
      if (from == start) {
        rows[at] = std::move(held);
        break;
      }
      rows[at] = std::move(rows[from]);
      at = from;
    }
  }
  return {};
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
