// Case-insensitive keys and ordering of UTF-8 texts in the program's databases. SQLite's own
// NOCASE and upper() fold ASCII only; these fold every script ("ё" and "Ё", "ß" and "SS")
// the way Qt upper-cases the text a user types.
#pragma once

#include <string>
#include <string_view>

#include "core/store/sqlite_db.h"

namespace kes {

// The key a name is found by: the text upper-cased by Qt's full case mapping (QString::
// toUpper). The places database stores it as name_key; the searches apply it to what the
// user types.
std::string UpperKey(std::string_view utf8);

// The key a place is found by, typed as people type it: UpperKey of the text with its accents
// and other marks dropped and the letters without a decomposition spelt in Latin letters
// ("İzmir", "Izmir" and "izmir" give "IZMIR"; "Köln" "KOLN"; "Łódź" "LODZ"; "Straße"
// "STRASSE"; "Ёлки" "ЕЛКИ"). The Cyrillic short I (й) keeps its breve: it is a letter of its
// own, not an accented и. The places database stores it as the key of every name of a place.
std::string SearchKey(std::string_view utf8);

// The collation of names in lists: case-insensitive, in the order of the interface language
// (Russian for Lng 1, else English), ties broken by the exact text.
inline constexpr const char* kUnicodeCollation = "KES_NOCASE";
// The SQL function of UpperKey, "kes_upper(text)"; NULL stays NULL.
inline constexpr const char* kUpperKeyFunction = "kes_upper";

// Registers kUnicodeCollation and kUpperKeyFunction on an open database; error text.
std::string RegisterUnicodeText(TSqliteDb& db);

}  // namespace kes
