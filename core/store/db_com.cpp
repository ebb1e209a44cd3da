#include "db_com.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace kes {
namespace fs = std::filesystem;
namespace {

// The oldest library with every call this layer makes (sqlite3_bind_text64).
constexpr int kMinSqliteVersion = 3008007;
constexpr const char* kMinSqliteText = "3.8.7";

bool FileExists(const std::string& file) {
  std::error_code ec;
  return !file.empty() && fs::is_regular_file(fs::path(file), ec);
}

std::string CurrentFolder() {
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  return ec ? std::string() : cwd.string();
}

}  // namespace

std::string ConnectADOT(TSqliteDb& db, const std::string& file, const std::string& table) {
  if (!FileExists(file)) {
    return "DB_COM.ConnectADOT errorFile \u00AB" + file +
           "\u00BB not found\r\nCurrent directory: " + CurrentFolder();
  }
  db.Close();
  if (const std::string err = db.Open(file, table, "DB_COM.ConnectADOT"); !err.empty()) {
    return "DB_COM.ConnectADOT error.Cannot connect table \u00AB" + table + "\u00BB, file " + file +
           "<br>" + db.LastMessage() + "<br>";
  }
  return {};
}

std::string ConnectJetChecked(const std::string& file, const std::string& table) {
  if (!FileExists(file)) return "\u00AB" + file + "\u00BB not found.";
  if (sqlite3_libversion_number() < kMinSqliteVersion) {
    return std::string("\u00ABSQLite ") + kMinSqliteText + "\u00BB\r\nnot found (the library is " +
           sqlite3_libversion() + ").";
  }
  TSqliteDb db;
  return ConnectADOT(db, file, table);
}

}  // namespace kes
