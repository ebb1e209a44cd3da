// The records of the chart database (table "main" of DAT/events.mdb or the file the user
// picked), as the Charts Manager lists, reads and changes them. Every statement has its
// values bound; the sort order of the list comes from a fixed table, never from the text of
// a setting. A value that does not fit its field is refused with a message and nothing is
// written; a change of several fields is one statement, so it is stored whole or not at all.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/sqlite_db.h"

class QCollator;

namespace kes {

// One record. A NULL field reads as an empty text or 0.
struct TChartRecord {
  int64_t MID = 0;  // the key; read-only
  std::string Name;
  double JD = 0;  // Julian day UT
  double TZ = 0;  // zone hours, east positive
  int64_t DSTCode = 0;
  std::string Place;
  double Lat = 0;  // degrees, north positive
  double Lon = 0;  // degrees, east positive
  int64_t Ayan = 0;
  int64_t HSys = 0;
  int64_t Gender = 0;
  std::string Notes;
  std::string EMail;
  std::string Mark;
  std::string WWW;
  std::string TZAbb;
  // The number of the place's zone history (SYS/timezone.*), 0 when the place has none: the
  // zone and summer time are then as entered. With it, they are looked up again whenever the
  // local moment changes, unless ZoneByHand (1) says the user set them.
  int64_t ZoneNo = 0;
  int64_t ZoneByHand = 0;

  bool operator==(const TChartRecord&) const = default;
};

// The fields a form changes.
enum TChartField : uint8_t {
  rfName,
  rfJD,
  rfTZ,
  rfDSTCode,
  rfPlace,
  rfLat,
  rfLon,
  rfAyan,
  rfHSys,
  rfGender,
  rfNotes,
  rfEMail,
  rfMark,
  rfWWW,
  rfTZAbb,
  rfZoneNo,
  rfZoneByHand,
};
inline constexpr int kChartFieldCount = 17;

// Widths of the text fields, in characters (a longer text is refused).
inline constexpr size_t kChartNameWidth = 50;
inline constexpr size_t kChartPlaceWidth = 50;
inline constexpr size_t kChartEMailWidth = 50;
inline constexpr size_t kChartMarkWidth = 7;
inline constexpr size_t kChartWWWWidth = 60;
inline constexpr size_t kChartTZAbbWidth = 4;
// Zone hours: Pacific/Kiritimati keeps +14, Apia kept 13 + 1 hour of daylight saving.
inline constexpr double kMaxZoneHours = 14;
// Zone numbers of the zone history's index (16 bits).
inline constexpr int64_t kMaxZoneNo = 65535;

struct TFieldValue {
  TChartField Field;
  TDbValue Value;
};

// The column name of a field.
std::string_view ChartFieldName(TChartField field);

// The field as the Charts Manager labels it, in the interface language ("Time zone", "DST").
std::string ChartFieldCaption(TChartField field);

// Why value cannot be stored in field (a text for the user in the interface language, naming
// the field by its caption), empty when it can: texts wider than the field, numbers that are
// not finite or lie outside the field's range (moments outside the program's Julian days,
// latitudes beyond 90 degrees, longitudes beyond 180, zones beyond 14 hours, daylight-saving
// types beyond 0..4, house systems beyond 0..13), a value of the wrong kind.
std::string CheckChartField(TChartField field, const TDbValue& value);
// CheckChartField of every field of rec, the reasons joined.
std::string CheckChartRecord(const TChartRecord& rec);

// The ORDER BY text of a sort order of the settings: "" in the order records were added;
// "name" or "NAME" (any case) by name ignoring case; "MARK" by mark, then name. Anything
// else is taken as "". List gives the rows in this order (it sorts them itself).
std::string_view ChartOrderBy(std::string_view sort);

// One line of the record list.
struct TChartListRow {
  int64_t MID = 0;
  std::string Name;
  std::string Mark;
};

class TChartTable {
 public:
  // Opens an existing chart database for reading and writing (read-only when the file is
  // write-protected) and checks that it holds table "main" with its key MID; a missing file,
  // a file that is not a database or has no such table gives the error text and leaves the
  // table closed. A table of an older layout, without some of the fields, opens: its records
  // read what it holds (the missing fields empty) until AddMissingColumns.
  std::string Open(const std::string& file);
  void Close();
  bool IsOpen() const { return db_.IsOpen(); }
  // True when changes cannot be written (a write-protected file).
  bool ReadOnly() const;
  const std::string& File() const { return db_.File(); }

  // The columns of the program's layout that table "main" lacks (a database of an older
  // layout), in the layout's order; empty for today's layout.
  const std::vector<std::string>& MissingColumns() const { return missing_; }
  // Brings an older layout up to date. First a copy of the file as it is is kept beside it
  // ("<name>-old-layout<.ext>", numbered "-2", "-3" ... when that exists; its path in copy),
  // then the missing columns are added in one transaction. Error text: the copy could not be
  // made, or the columns not added (a write-protected file); the table and the file then
  // stay as they were, their records read as they are, and no copy is left.
  std::string AddMissingColumns(std::string& copy);

  // Every record's key, name and mark in the sort order (ChartOrderBy); error text. Time
  // grows with the records as n log n with a small constant: the collation's keys are made
  // once per row.
  std::string List(std::string_view sort, std::vector<TChartListRow>& rows);
  // Every record's key in record order (ascending); error text.
  std::string Keys(std::vector<int64_t>& mids);
  // The key, name and mark of the records with keys first..last, in record order; error text.
  std::string ListKeys(int64_t first, int64_t last, std::vector<TChartListRow>& rows);
  int64_t Count();

  // The record with key mid; an error when there is none.
  std::string Read(int64_t mid, TChartRecord& rec);
  // Adds rec (its MID is ignored) and gives the new key; refused when a field does not fit.
  std::string Append(const TChartRecord& rec, int64_t& mid);
  // Sets the fields of the record with key mid in one statement; an error when a value does
  // not fit or its column is missing (nothing is written) or there is no such record.
  std::string Update(int64_t mid, std::span<const TFieldValue> values);
  std::string Delete(int64_t mid);
  // Deletes every record; the keys go on counting from where they were.
  std::string Zap();

  TSqliteDb& Db() { return db_; }

 private:
  // Reads the columns of table "main" and makes the statements that name them.
  std::string ReadLayout();

  TSqliteDb db_;
  std::vector<std::string> missing_;
  std::vector<bool> present_;  // by TChartField
  std::string select_;         // a record by its key
  std::string insertSql_;
  std::string list_;  // MID, name, mark of the records (a FROM clause without its order)
  // Prepared at the first Append and kept (records are added one after another); it refers
  // to db_, which outlives it.
  std::unique_ptr<TSqliteStatement> insert_;
  // The collator of the database's collation, made with it at the opening.
  std::shared_ptr<const QCollator> collator_;
};

}  // namespace kes
