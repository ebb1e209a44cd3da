#include "chart_database.h"

#include <filesystem>
#include <system_error>

#include "core/store/db_schema.h"
#include "core/store/sqlite_db.h"

namespace kes {

std::string CreateChartDatabase(const std::string& file) {
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    return "CreateChartDatabase error. File " + file + " already exists";
  }
  return BuildDatabaseFile(
      file, [](TSqliteDb& db) { return db.Exec(kChartDbSchema, "CreateChartDatabase"); },
      "CreateChartDatabase");
}

}  // namespace kes
