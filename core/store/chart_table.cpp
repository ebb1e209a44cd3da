#include "core/store/chart_table.h"

#include <sqlite3.h>

#include <QCollator>
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <system_error>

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
  const char* Caption;  // in messages: the field as the Charts Manager labels it
  TFieldKind Kind;
  double Min = 0;  // numbers: the range; texts: Max is the width in characters
  double Max = 0;
};

constexpr std::array<TFieldRule, kChartFieldCount> kRules{{
    {"name", QT_TRANSLATE_NOOP("TChartTable", "Name"), fkText, 0, kChartNameWidth},
    {"jd", QT_TRANSLATE_NOOP("TChartTable", "Date and time"), fkReal, kFirstStoredJD,
     kLastStoredJD},
    {"tz", QT_TRANSLATE_NOOP("TChartTable", "Time zone"), fkReal, -kMaxZoneHours, kMaxZoneHours},
    {"dstcode", QT_TRANSLATE_NOOP("TChartTable", "DST"), fkInteger, 0, kDSTTypeCount - 1},
    {"place", QT_TRANSLATE_NOOP("TChartTable", "Place"), fkText, 0, kChartPlaceWidth},
    {"lat", QT_TRANSLATE_NOOP("TChartTable", "Latitude"), fkReal, -90, 90},
    {"lon", QT_TRANSLATE_NOOP("TChartTable", "Longitude"), fkReal, -180, 180},
    {"ayan", QT_TRANSLATE_NOOP("TChartTable", "Ayanamsa"), fkInteger, 0, numMaxAyanamsaMode},
    {"hsys", QT_TRANSLATE_NOOP("TChartTable", "House system"), fkInteger, 0, kHouseSystemCount - 1},
    {"gender", QT_TRANSLATE_NOOP("TChartTable", "Gender"), fkInteger, 0, 2},
    {"notes", QT_TRANSLATE_NOOP("TChartTable", "Notes"), fkText, 0, 0},  // a memo: no width
    {"email", QT_TRANSLATE_NOOP("TChartTable", "E-mail"), fkText, 0, kChartEMailWidth},
    {"mark", QT_TRANSLATE_NOOP("TChartTable", "Mark"), fkText, 0, kChartMarkWidth},
    {"www", QT_TRANSLATE_NOOP("TChartTable", "Web address"), fkText, 0, kChartWWWWidth},
    {"tz_abb", QT_TRANSLATE_NOOP("TChartTable", "Zone abbreviation"), fkText, 0, kChartTZAbbWidth},
    {"zone_no", QT_TRANSLATE_NOOP("TChartTable", "Zone history"), fkInteger, 0,
     static_cast<double>(kMaxZoneNo)},
    {"zone_hand", QT_TRANSLATE_NOOP("TChartTable", "Zone set by hand"), fkInteger, 0, 1},
}};

QString TableTr(const char* text) {
  return QCoreApplication::translate("TChartTable", text);
}

const TFieldRule& Rule(TChartField field) {
  return kRules.at(field);
}

std::string Range(const TFieldRule& r) {
  return FloatToStrDot(r.Min) + " .. " + FloatToStrDot(r.Max);
}

// The SQL type of a column added to an older layout.
const char* ColumnType(const TFieldRule& r) {
  switch (r.Kind) {
    case fkText:
      return "TEXT";
    case fkReal:
      return "REAL";
    default:
      return "INTEGER";
  }
}

// Where the copy of a database of an older layout is kept: beside it, "<name>-old-layout"
// with its extension, numbered when that exists.
std::filesystem::path OldLayoutCopy(const std::filesystem::path& file) {
  const std::string stem = file.stem().string() + "-old-layout";
  const std::string ext = file.extension().string();
  std::filesystem::path copy = file.parent_path() / (stem + ext);
  // A name that cannot be looked at (too long, a folder not searched) ends the search: the
  // copy then fails on it and says why, where counting on would never end.
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(copy, ec); ++n) {
    copy = file.parent_path() / (stem + "-" + std::to_string(n) + ext);
  }
  return copy;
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
  return {rec.Name, rec.JD,   rec.TZ,    rec.DSTCode, rec.Place,     rec.Lat,
          rec.Lon,  rec.Ayan, rec.HSys,  rec.Gender,  rec.Notes,     rec.EMail,
          rec.Mark, rec.WWW,  rec.TZAbb, rec.ZoneNo,  rec.ZoneByHand};
}

}  // namespace

std::string_view ChartFieldName(TChartField field) {
  return Rule(field).Column;
}

std::string ChartFieldCaption(TChartField field) {
  return TableTr(Rule(field).Caption).toStdString();
}

std::string CheckChartField(TChartField field, const TDbValue& value) {
  const TFieldRule& r = Rule(field);
  const QString what = TableTr(r.Caption) + QStringLiteral(": ");
  const auto line = [&what](const QString& why) { return (what + why).toStdString() + "\r\n"; };
  if (r.Kind == fkText) {
    const auto* text = std::get_if<std::string>(&value);
    if (!text) return line(TableTr("a text is expected"));
    if (!IsValidUtf8(*text)) return line(TableTr("the text is not valid UTF-8"));
    if (r.Max > 0 && CodePointCount(*text) > static_cast<size_t>(r.Max)) {
      return line(TableTr("at most %1 characters fit, the text has %2")
                      .arg(QString::fromStdString(FloatToStrDot(r.Max)))
                      .arg(CodePointCount(*text)));
    }
    return {};
  }
  double number = 0;
  if (const auto* i = std::get_if<int64_t>(&value)) {
    number = static_cast<double>(*i);
  } else if (const auto* d = std::get_if<double>(&value); d && r.Kind == fkReal) {
    number = *d;
  } else {
    return line(TableTr("a number is expected"));
  }
  if (!std::isfinite(number) || number < r.Min || number > r.Max) {
    const QString shown = std::isfinite(number) ? QString::fromStdString(FloatToStrDot(number))
                                                : TableTr("not a number");
    return line(TableTr("%1 lies outside %2").arg(shown, QString::fromStdString(Range(r))));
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
  missing_.clear();
  present_.clear();
}

std::string TChartTable::Open(const std::string& file) {
  Close();
  std::string err = db_.Open(file, "main", "TChartTable::Open");
  if (err.empty()) err = RegisterUnicodeText(db_);
  if (err.empty()) err = ReadLayout();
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

std::string TChartTable::ReadLayout() {
  insert_.reset();
  missing_.clear();
  present_.assign(kChartFieldCount, false);
  bool key = false;
  {
    TSqliteStatement q(db_, "SELECT name FROM pragma_table_info('main')", "TChartTable::Open");
    for (;;) {
      const TSqliteStatement::TStep step = q.Step();
      if (step == TSqliteStatement::TStep::error) return q.Error();
      if (step == TSqliteStatement::TStep::done) break;
      // Column names are ASCII and SQLite matches them ignoring case.
      const std::string column = UpperKey(q.ColumnText(0));
      if (column == "MID") key = true;
      for (int f = 0; f < kChartFieldCount; ++f) {
        if (column == UpperKey(kRules[static_cast<size_t>(f)].Column)) {
          present_[static_cast<size_t>(f)] = true;
        }
      }
    }
  }
  if (!key) {
    return "TChartTable::Open error. File " + db_.File() +
           ": table \u00ABmain\u00BB has no key MID: it is no chart table";
  }
  // A missing column reads as NULL: an empty text or 0.
  select_ = "SELECT MID";
  std::string columns;
  std::string values;
  int bound = 0;
  for (int f = 0; f < kChartFieldCount; ++f) {
    const auto i = static_cast<size_t>(f);
    const std::string column = kRules[i].Column;
    select_ += ", " + (present_[i] ? column : "NULL");
    if (!present_[i]) {
      missing_.push_back(column);
      continue;
    }
    columns += (bound ? ", " : "") + column;
    values += (bound ? ", ?" : "?") + std::to_string(f + 1);
    ++bound;
  }
  select_ += " FROM main WHERE MID = ?1";
  insertSql_ = "INSERT INTO main (" + columns + ") VALUES (" + values + ") RETURNING MID";
  list_ = std::string("SELECT MID, ") + (present_[rfName] ? "name" : "NULL") + ", " +
          (present_[rfMark] ? "mark" : "NULL") + " FROM main";
  return {};
}

std::string TChartTable::AddMissingColumns(std::string& copy) {
  namespace fs = std::filesystem;
  copy.clear();
  if (missing_.empty()) return {};
  if (ReadOnly()) {
    return "TChartTable::AddMissingColumns error. File " + db_.File() +
           ": the file is write-protected";
  }
  // The file as it is, kept before anything in it changes.
  const fs::path kept = OldLayoutCopy(fs::path(db_.File()));
  std::error_code ec;
  if (!fs::copy_file(fs::path(db_.File()), kept, fs::copy_options::none, ec)) {
    fs::remove(kept, ec);
    return "TChartTable::AddMissingColumns error. File " + kept.string() + ": " +
           (ec ? ec.message() : std::string("not copied"));
  }
  std::string err;
  {
    TSqliteTransaction transaction(db_, "TChartTable::AddMissingColumns");
    err = transaction.Error();
    for (int f = 0; f < kChartFieldCount && err.empty(); ++f) {
      const TFieldRule& r = kRules[static_cast<size_t>(f)];
      if (present_[static_cast<size_t>(f)]) continue;
      // Column names and types come from the fixed rules.
      err = db_.Exec(
          ("ALTER TABLE main ADD COLUMN " + std::string(r.Column) + " " + ColumnType(r)).c_str(),
          "TChartTable::AddMissingColumns");
    }
    if (err.empty()) err = transaction.Commit();
  }
  if (!err.empty()) {
    fs::remove(kept, ec);  // nothing changed: the copy would only be a second original
    return err;
  }
  copy = kept.string();
  return ReadLayout();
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
  TSqliteStatement q(db_, (list_ + " ORDER BY MID").c_str(), "TChartTable::List");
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

std::string TChartTable::Keys(std::vector<int64_t>& mids) {
  mids.clear();
  mids.reserve(static_cast<size_t>(std::max<int64_t>(Count(), 0)));
  // Read in any order (SQLite walks the smallest index that holds them, not the records with
  // their notes), then put in order.
  TSqliteStatement q(db_, "SELECT MID FROM main", "TChartTable::Keys");
  TSqliteStatement::TStep step;
  while ((step = q.Step()) == TSqliteStatement::TStep::row) mids.push_back(q.ColumnInt64(0));
  if (!std::is_sorted(mids.begin(), mids.end())) std::sort(mids.begin(), mids.end());
  return step == TSqliteStatement::TStep::error ? q.Error() : std::string();
}

std::string TChartTable::ListKeys(int64_t first, int64_t last, std::vector<TChartListRow>& rows) {
  rows.clear();
  TSqliteStatement q(db_, (list_ + " WHERE MID BETWEEN ?1 AND ?2 ORDER BY MID").c_str(),
                     "TChartTable::ListKeys");
  q.Bind(1, first).Bind(2, last);
  TSqliteStatement::TStep step;
  while ((step = q.Step()) == TSqliteStatement::TStep::row) {
    rows.push_back({q.ColumnInt64(0), q.ColumnText(1), q.ColumnText(2)});
  }
  return step == TSqliteStatement::TStep::error ? q.Error() : std::string();
}

int64_t TChartTable::Count() {
  TSqliteStatement q(db_, "SELECT count(*) FROM main", "TChartTable::Count");
  return q.Step() == TSqliteStatement::TStep::row ? q.ColumnInt64(0) : 0;
}

std::string TChartTable::Read(int64_t mid, TChartRecord& rec) {
  TSqliteStatement q(db_, select_.c_str(), "TChartTable::Read");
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
  rec.ZoneNo = q.ColumnInt64(16);
  rec.ZoneByHand = q.ColumnInt64(17);
  return {};
}

std::string TChartTable::Append(const TChartRecord& rec, int64_t& mid) {
  mid = 0;
  if (std::string why = CheckChartRecord(rec); !why.empty()) {
    return TableTr("The record cannot be stored:").toStdString() + "\r\n" + why;
  }
  if (!insert_) {
    insert_ = std::make_unique<TSqliteStatement>(db_, insertSql_.c_str(), "TChartTable::Append");
  }
  TSqliteStatement& q = *insert_;
  q.Reset();
  const auto values = Values(rec);
  // A field an older layout lacks is left out.
  for (size_t f = 0; f < values.size(); ++f) {
    if (f >= present_.size() || present_[f]) q.Bind(static_cast<int>(f) + 1, values[f]);
  }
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
  for (const TFieldValue& v : values) {
    why += CheckChartField(v.Field, v.Value);
    if (v.Field < present_.size() && !present_[v.Field]) {
      why += TableTr("%1: the chart database has no such field (an older layout)")
                 .arg(TableTr(Rule(v.Field).Caption))
                 .toStdString() +
             "\r\n";
    }
  }
  if (!why.empty()) return TableTr("The record cannot be stored:").toStdString() + "\r\n" + why;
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
