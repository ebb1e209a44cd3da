#include "sqlite_db.h"

#include <sqlite3.h>

#include <QString>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>
#include <type_traits>

namespace kes {
namespace fs = std::filesystem;

TSqliteDb::~TSqliteDb() {
  Close();
}

void TSqliteDb::Close() {
  if (db_) {
    // Statements and transactions are scoped inside the connection's lifetime, so nothing
    // is left to finalise and close_v2 never has to defer.
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

std::string TSqliteDb::ErrorText(std::string_view routine) const {
  std::string text = std::string(routine) + " error. File " + file_;
  if (db_) text += std::string(": ") + sqlite3_errmsg(db_);
  return text;
}

std::string TSqliteDb::Open(const std::string& file, std::string_view table,
                            std::string_view routine, TAccess access) {
  Close();
  file_ = file;
  message_.clear();
  // SQLite reads "" and ":memory:" as temporary databases; an absolute path never names one.
  std::error_code ec;
  const fs::path path = file.empty() ? fs::path() : fs::absolute(fs::path(file), ec);
  if (file.empty() || ec) {
    message_ = "bad path";
    return std::string(routine) + " error. File \"" + file + "\": " + message_;
  }
  // Without SQLITE_OPEN_CREATE a missing file fails instead of becoming a new database.
  const int flags = access == TAccess::readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  std::string err;
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db_, kDbBusyTimeoutMs);
    // Any file opens; one that is not a database fails only at its first statement, so
    // read the schema now.
    if (table.empty()) {
      TSqliteStatement probe(*this, "SELECT count(*) FROM sqlite_master", routine);
      err = probe.Run();
    } else if (!TableExists(table, routine, &err) && err.empty()) {
      message_ = "no table \u00AB" + std::string(table) + "\u00BB";
      err = std::string(routine) + " error. File " + file_ + ": " + message_;
    }
  } else {
    err = ErrorText(routine);
  }
  if (!err.empty()) {
    if (message_.empty()) message_ = sqlite3_errmsg(db_);
    Close();
  }
  return err;
}

bool TSqliteDb::TableExists(std::string_view table, std::string_view routine, std::string* err) {
  TSqliteStatement q(*this, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1", routine);
  q.Bind(1, table);
  const auto step = q.Step();
  if (step == TSqliteStatement::TStep::error && err) *err = q.Error();
  return step == TSqliteStatement::TStep::row;
}

std::string TSqliteDb::Exec(const char* sql, std::string_view routine) {
  if (!db_) return std::string(routine) + " error. No open database";
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  std::string err;
  if (rc != SQLITE_OK) {
    err = std::string(routine) + " error. File " + file_ + ": " +
          (message ? message : sqlite3_errstr(rc));
  }
  sqlite3_free(message);
  return err;
}

int TSqliteDb::Changes() const {
  return db_ ? sqlite3_changes(db_) : 0;
}

TSqliteStatement::TSqliteStatement(TSqliteDb& db, const char* sql, std::string_view routine)
    : db_(db), routine_(routine) {
  if (!db.IsOpen()) {
    error_ = routine_ + " error. No open database";
    return;
  }
  if (sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK) {
    error_ = db.ErrorText(routine_);
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

TSqliteStatement::~TSqliteStatement() {
  sqlite3_finalize(stmt_);
}

void TSqliteStatement::Check(int rc) {
  if (rc != SQLITE_OK && error_.empty()) error_ = db_.ErrorText(routine_);
}

TSqliteStatement& TSqliteStatement::Bind(int index, int64_t value) {
  if (error_.empty()) Check(sqlite3_bind_int64(stmt_, index, value));
  return *this;
}

TSqliteStatement& TSqliteStatement::Bind(int index, double value) {
  if (error_.empty()) Check(sqlite3_bind_double(stmt_, index, value));
  return *this;
}

TSqliteStatement& TSqliteStatement::Bind(int index, std::string_view text) {
  if (error_.empty()) {
    Check(
        sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  }
  return *this;
}

TSqliteStatement& TSqliteStatement::BindBlob(int index, std::string_view bytes) {
  if (error_.empty()) {
    Check(sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
  }
  return *this;
}

TSqliteStatement& TSqliteStatement::BindNull(int index) {
  if (error_.empty()) Check(sqlite3_bind_null(stmt_, index));
  return *this;
}

TSqliteStatement& TSqliteStatement::Bind(int index, const TDbValue& value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          BindNull(index);
        } else if constexpr (std::is_same_v<T, std::string>) {
          Bind(index, std::string_view(v));
        } else {
          Bind(index, v);
        }
      },
      value);
  return *this;
}

TSqliteStatement::TStep TSqliteStatement::Step() {
  if (!error_.empty()) return TStep::error;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return TStep::row;
  if (rc == SQLITE_DONE) return TStep::done;
  error_ = db_.ErrorText(routine_);
  return TStep::error;
}

std::string TSqliteStatement::Run() {
  TStep step;
  while ((step = Step()) == TStep::row) {
  }
  return step == TStep::error ? error_ : std::string();
}

void TSqliteStatement::Reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  error_.clear();
}

bool TSqliteStatement::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int64_t TSqliteStatement::ColumnInt64(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

double TSqliteStatement::ColumnDouble(int column) const {
  return sqlite3_column_double(stmt_, column);
}

std::string TSqliteStatement::ColumnText(int column) const {
  const auto* text = sqlite3_column_text(stmt_, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::string TSqliteStatement::ColumnBlob(int column) const {
  const void* bytes = sqlite3_column_blob(stmt_, column);
  if (!bytes) return {};
  return std::string(static_cast<const char*>(bytes),
                     static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

int TSqliteStatement::ColumnType(int column) const {
  return sqlite3_column_type(stmt_, column);
}

TDbValue TSqliteStatement::ColumnValue(int column) const {
  switch (ColumnType(column)) {
    case SQLITE_NULL:
      return std::monostate{};
    case SQLITE_INTEGER:
      return ColumnInt64(column);
    case SQLITE_FLOAT:
      return ColumnDouble(column);
    default:
      return ColumnText(column);
  }
}

TSqliteTransaction::TSqliteTransaction(TSqliteDb& db, std::string_view routine)
    : db_(db), routine_(routine) {
  error_ = db_.Exec("BEGIN IMMEDIATE", routine_);
  open_ = error_.empty();
}

TSqliteTransaction::~TSqliteTransaction() {
  if (open_) db_.Exec("ROLLBACK", routine_);
}

std::string TSqliteTransaction::Commit() {
  if (!error_.empty()) return error_;
  if (!open_) return routine_ + " error. No open transaction";
  std::string err = db_.Exec("COMMIT", routine_);
  if (err.empty()) open_ = false;
  return err;
}

std::string BuildDatabaseFile(const std::string& file,
                              const std::function<std::string(TSqliteDb&)>& fill,
                              std::string_view routine) {
  const std::string prefix = std::string(routine) + " error. File " + file + ": ";
  std::error_code ec;
  const fs::path target = fs::absolute(fs::path(file), ec);
  if (file.empty() || ec) return prefix + "bad path";

  QTemporaryFile temp(QString::fromStdString(target.string() + ".XXXXXX"));
  if (!temp.open()) return prefix + temp.errorString().toStdString();
  temp.close();  // SQLite takes the (empty) file over; QTemporaryFile removes it on failure
  const std::string tempName = temp.fileName().toStdString();
  {
    TSqliteDb db;
    std::string err = db.Open(tempName, {}, routine);
    if (err.empty()) err = fill(db);
    if (!err.empty()) return err;
  }
  // The temporary name was created private (0600); the finished file gets a plain file's
  // mode.
  fs::permissions(tempName,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read,
                  ec);
  if (!ec) fs::rename(tempName, target, ec);
  if (ec) return prefix + ec.message();
  temp.setAutoRemove(false);
  return {};
}

}  // namespace kes
