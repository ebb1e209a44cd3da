// A chart's note in the chart database (table "main", field "notes"), and the change of one
// field of a chart record.
#pragma once

#include <cstdint>
#include <string>

#include "core/store/sqlite_db.h"

namespace kes {

// The note of the record with key mid; error text. An unknown mid gives an empty note and
// an error, never another chart's note. mid <= 0 names no record: empty note, no error.
std::string LoadChartNote(const std::string& file, int64_t mid, std::string& note);

// Stores note (untrimmed) in the record with key mid; error text. A note of blanks only, or
// mid <= 0, writes nothing and is no error; an unknown mid writes nothing and is an error.
std::string SaveChartNote(const std::string& file, int64_t mid, const std::string& note);

// Sets one field of the record with key mid (lid > 0: the record (mid, lid) of table
// "linked"; otherwise table "main") and returns the old value in value. Only the fields
// that the program changes this way are accepted (main: "notes"). mid <= 0 does nothing.
std::string ModifyField(int64_t mid, int64_t lid, const std::string& file, const std::string& field,
                        TDbValue& value);

}  // namespace kes
