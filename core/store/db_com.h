// Opening the program's database files: the check at start and the routine that opens a
// table of a file for reading and writing. Each database is an SQLite file; there is no
// connection string and no database password, only the file's path.
#pragma once

#include <string>

#include "core/store/sqlite_db.h"

namespace kes {

// Opens file for reading and writing and checks that it holds table; error text, empty on
// success, when the caller's db is left open. A missing file is reported, never created.
std::string ConnectADOT(TSqliteDb& db, const std::string& file, const std::string& table);

// The start-up check of a database: the file exists, the SQLite library is recent enough,
// and the file opens with the table. Error text, empty on success.
std::string ConnectJetChecked(const std::string& file, const std::string& table);

}  // namespace kes
