// The astrological phenomena calendar: day by day, the exact major aspects between the Sun,
// the Moon and the planets that the phenomena database (SYS/transit.mdb) holds, one table a
// month, written at the report view's cursor.
#pragma once

#include <string>

#include "core/model/settings/preferences.h"

namespace kes {

class TReportView;

// The phenomena database's moments: days since 30 December 1899 0h UT.
inline constexpr double kDateTimeEpochJD = 2415018.5;

// Writes at the view's cursor the title line and, for PheNumPer months from PheYea/PheMon,
// the month's name and a table of its days (number and short weekday; the conjunctions,
// oppositions, squares, trines and sextiles rated 0 of the day, local time of PheTZ hours, one
// a line, "hh:mm: Sun 90° Mars"; an empty note column). Every day of a month is listed; a
// day without records has an empty cell. When a day lies outside the span the database
// covers, the last such day's "No records for given period of ..." line follows the tables.
// A missing or unreadable database writes only its error line. Sets OutputMode to RTF.
// Returns the error text (empty when the database was read).
std::string PhenomenaText(TReportView& view, const TTablesPrefs& settings,
                          const std::string& dbFile);

// The same with SysDir's transit.mdb.
std::string PhenomenaText(TReportView& view, const TTablesPrefs& settings);

}  // namespace kes
