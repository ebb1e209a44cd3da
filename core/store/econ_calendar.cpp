#include "core/store/econ_calendar.h"

#include <cmath>

#include "core/model/state/folders.h"
#include "core/store/program_folders.h"
#include "core/store/sqlite_db.h"

namespace kes {
namespace {

constexpr const char* kRoutine = "AddNewsLabels";

}  // namespace

std::string EconCalendarFileName() {
  return SysDir + std::string(kEconCalendarName);
}

std::string ReadEconEvents(const std::string& file, double from, double to,
                           std::vector<double>& events) {
  events.clear();
  TSqliteDb db;
  if (std::string err = db.Open(file, "events", kRoutine, TSqliteDb::TAccess::readOnly);
      !err.empty()) {
    return err;
  }
  TSqliteStatement query(
      db, "SELECT datetime FROM events WHERE datetime BETWEEN ?1 AND ?2 ORDER BY datetime",
      kRoutine);
  query.Bind(1, from).Bind(2, to);
  for (;;) {
    switch (query.Step()) {
      case TSqliteStatement::TStep::row:
        // A row without a usable date-time is no event.
        if (!query.IsNull(0) && std::isfinite(query.ColumnDouble(0))) {
          events.push_back(query.ColumnDouble(0));
        }
        break;
      case TSqliteStatement::TStep::done:
        return {};
      case TSqliteStatement::TStep::error:
        events.clear();
        return query.Error();
    }
  }
}

}  // namespace kes
