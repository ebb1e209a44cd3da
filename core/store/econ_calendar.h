// The economic calendar SYS/econcal.mdb: table "events" (id INTEGER, datetime REAL), one row
// per release of economic news at a date-time in the local time of the default place.
// Date-times are days since 1899-12-30 (date_time.h).
#pragma once

#include <string>
#include <vector>

namespace kes {

// SysDir + "econcal.mdb".
std::string EconCalendarFileName();

// The date-times of the events from .. to (both included), oldest first, read with bound
// values. Returns the error text, empty on success; events is empty after an error.
std::string ReadEconEvents(const std::string& file, double from, double to,
                           std::vector<double>& events);

}  // namespace kes
