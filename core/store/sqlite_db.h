// Thin RAII layer over the SQLite 3 C API for the program's database files. Statements take
// their values through bound parameters only; errors come back as texts naming the routine,
// the file and SQLite's own message.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace kes {

// A field's value: NULL, integer, number or text.
using TDbValue = std::variant<std::monostate, int64_t, double, std::string>;

// How long a statement waits for another program holding the database (two instances may
// share the chart database).
inline constexpr int kDbBusyTimeoutMs = 5000;

class TSqliteDb {
 public:
  TSqliteDb() = default;
  ~TSqliteDb();
  TSqliteDb(const TSqliteDb&) = delete;
  TSqliteDb& operator=(const TSqliteDb&) = delete;

  enum class TAccess { readWrite, readOnly };

  // Opens an existing database file for reading and writing (read-only when the file is
  // write-protected, or always with TAccess::readOnly); a missing file is an error, never a
  // new empty database. With a table name, checks that the table exists, which also catches
  // a file that is not a database. routine names the caller in the error text.
  std::string Open(const std::string& file, std::string_view table, std::string_view routine,
                   TAccess access = TAccess::readWrite);
  void Close();

  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* Handle() const { return db_; }
  const std::string& File() const { return file_; }

  // Runs statements without parameters (the fixed schema texts); error text.
  std::string Exec(const char* sql, std::string_view routine);
  // err receives the error text when the schema cannot be read.
  bool TableExists(std::string_view table, std::string_view routine, std::string* err);
  // Rows changed by the last INSERT, UPDATE or DELETE.
  int Changes() const;

  // "routine error. File <file>: <SQLite's message>".
  std::string ErrorText(std::string_view routine) const;
  // SQLite's message of the last failed Open, without routine and file.
  const std::string& LastMessage() const { return message_; }

 private:
  sqlite3* db_ = nullptr;
  std::string file_;
  std::string message_;
};

// One prepared statement. Parameters are numbered from 1 (?1, ?2, ...), columns from 0.
class TSqliteStatement {
 public:
  TSqliteStatement(TSqliteDb& db, const char* sql, std::string_view routine);
  ~TSqliteStatement();
  TSqliteStatement(const TSqliteStatement&) = delete;
  TSqliteStatement& operator=(const TSqliteStatement&) = delete;

  // Empty when the statement was prepared; otherwise every later call fails with it.
  const std::string& Error() const { return error_; }

  TSqliteStatement& Bind(int index, int64_t value);
  TSqliteStatement& Bind(int index, double value);
  TSqliteStatement& Bind(int index, std::string_view text);
  TSqliteStatement& BindNull(int index);
  TSqliteStatement& BindBlob(int index, std::string_view bytes);
  TSqliteStatement& Bind(int index, const TDbValue& value);

  enum class TStep { row, done, error };
  // After error, Error() holds the text.
  TStep Step();
  // Runs to the end; error text.
  std::string Run();
  // Ready to run again with new values; the old bindings are cleared.
  void Reset();

  bool IsNull(int column) const;
  int64_t ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  std::string ColumnText(int column) const;  // empty for NULL
  std::string ColumnBlob(int column) const;  // the bytes; empty for NULL
  int ColumnType(int column) const;          // SQLITE_INTEGER, SQLITE_FLOAT, ...
  TDbValue ColumnValue(int column) const;    // blobs come back as text

 private:
  void Check(int rc);

  TSqliteDb& db_;
  sqlite3_stmt* stmt_ = nullptr;
  std::string routine_;
  std::string error_;
};

// A write transaction that rolls back unless committed.
class TSqliteTransaction {
 public:
  TSqliteTransaction(TSqliteDb& db, std::string_view routine);  // BEGIN IMMEDIATE
  ~TSqliteTransaction();
  TSqliteTransaction(const TSqliteTransaction&) = delete;
  TSqliteTransaction& operator=(const TSqliteTransaction&) = delete;

  const std::string& Error() const { return error_; }
  std::string Commit();

 private:
  TSqliteDb& db_;
  std::string routine_;
  std::string error_;
  bool open_ = false;
};

// Builds a new database file in one step: fill runs on a new database at a temporary name
// beside file, which then replaces file. On any error nothing is left behind and an
// existing file stays as it was.
std::string BuildDatabaseFile(const std::string& file,
                              const std::function<std::string(TSqliteDb&)>& fill,
                              std::string_view routine);

}  // namespace kes
