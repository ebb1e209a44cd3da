#include "chart_notes.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/store/db_com.h"

namespace kes {
namespace {

bool IsBlankText(const std::string& s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

char FoldNoteAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// SQL field names ignore case.
bool SameFieldName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldNoteAscii(x) == FoldNoteAscii(y);
         });
}

// Whether the table has any record; error text.
std::string CheckNotEmpty(TSqliteDb& db, const std::string& file, const char* routine) {
  TSqliteStatement q(db, "SELECT 1 FROM main LIMIT 1", routine);
  switch (q.Step()) {
    case TSqliteStatement::TStep::row:
      return {};
    case TSqliteStatement::TStep::done:
      return "Database " + file + " is empty";
    default:
      return q.Error();
  }
}

std::string NotFound(int64_t mid) {
  return "Record with MID= " + std::to_string(mid) + " not found";
}

// The fields ModifyField may change; a caller's field name never reaches the SQL text.
// Parameters: ?1 the new value, ?2 mid, ?3 lid (table "linked" only).
struct TModifiable {
  const char* table;
  const char* field;
  const char* select;
  const char* update;
};
constexpr std::array kModifiable{
    TModifiable{"main", "notes", "SELECT notes FROM main WHERE MID=?2",
                "UPDATE main SET notes=?1 WHERE MID=?2"},
};

}  // namespace

std::string LoadChartNote(const std::string& file, int64_t mid, std::string& note) {
  note.clear();
  if (mid <= 0) return {};
  TSqliteDb db;
  if (std::string err = ConnectADOT(db, file, "main"); !err.empty()) {
    return "LoadChartNote error." + err;
  }
  if (std::string err = CheckNotEmpty(db, file, "LoadChartNote"); !err.empty()) return err;
  TSqliteStatement q(db, "SELECT notes FROM main WHERE MID=?1", "LoadChartNote");
  q.Bind(1, mid);
  switch (q.Step()) {
    case TSqliteStatement::TStep::row:
      note = q.ColumnText(0);
      return {};
    case TSqliteStatement::TStep::done:
      return "LoadChartNote error." + NotFound(mid);
    default:
      return q.Error();
  }
}

std::string SaveChartNote(const std::string& file, int64_t mid, const std::string& note) {
  if (IsBlankText(note) || mid <= 0) return {};
  TSqliteDb db;
  if (std::string err = ConnectADOT(db, file, "main"); !err.empty()) {
    return "SaveChartNote error." + err;
  }
  if (std::string err = CheckNotEmpty(db, file, "SaveChartNote"); !err.empty()) return err;
  TSqliteStatement q(db, "UPDATE main SET notes=?1 WHERE MID=?2", "SaveChartNote");
  q.Bind(1, std::string_view(note)).Bind(2, mid);
  if (std::string err = q.Run(); !err.empty()) return err;
  if (db.Changes() != 1) return "SaveChartNote error." + NotFound(mid);
  return {};
}

std::string ModifyField(int64_t mid, int64_t lid, const std::string& file, const std::string& field,
                        TDbValue& value) {
  if (mid <= 0) return {};
  const std::string table = lid > 0 ? "linked" : "main";
  const TModifiable* target = nullptr;
  for (const auto& m : kModifiable) {
    if (table == m.table && SameFieldName(field, m.field)) target = &m;
  }
  if (!target) {
    return "ModifyField error. \r\nField \u00AB" + field + "\u00BB of table \u00AB" + table +
           "\u00BB cannot be changed";
  }

  TSqliteDb db;
  if (std::string err = ConnectADOT(db, file, table); !err.empty()) {
    return "ModifyField error. \r\nCannot connect to \"" + file + "\"\r\n" + err;
  }
  // Read and write under one lock, so the old value returned is the one replaced.
  TSqliteTransaction transaction(db, "ModifyField");
  if (!transaction.Error().empty()) return transaction.Error();

  TSqliteStatement read(db, target->select, "ModifyField");
  read.Bind(2, mid);
  if (lid > 0) read.Bind(3, lid);
  TDbValue old;
  switch (read.Step()) {
    case TSqliteStatement::TStep::row:
      old = read.ColumnValue(0);
      break;
    case TSqliteStatement::TStep::done:
      return "ModifyField error. \r\n" + NotFound(mid);
    default:
      return read.Error();
  }

  TSqliteStatement write(db, target->update, "ModifyField");
  write.Bind(1, value).Bind(2, mid);
  if (lid > 0) write.Bind(3, lid);
  if (std::string err = write.Run(); !err.empty()) return err;
  if (db.Changes() != 1) return "ModifyField error. \r\n" + NotFound(mid);
  if (std::string err = transaction.Commit(); !err.empty()) return err;
  value = std::move(old);
  return {};
}

}  // namespace kes
