// Named orb sets: files "<SysDir>orbs/<name>.orb", each exactly one orb table
// (kOrbTableBytes, no header, little-endian doubles in the table's index order).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/settings/orb_table.h"

namespace kes {

// SysDir + "orbs/".
std::string OrbsFolder();

// The set a new base folder takes, and the one a setting without a name stands for.
inline constexpr std::string_view kDefaultOrbSetName = "default";

// A set's name as every routine here uses it, for writing, listing and loading alike: the
// text when it is UTF-8, else read as Windows-1252 (as the settings reader reads it).
std::string OrbSetName(std::string_view name);

// The file of a set: OrbSetName(name) plus ".orb", in OrbsFolder(). An empty name gives the
// hidden file ".orb". Returns an error text, empty on success, for a name that is not plain
// (: ? \ / the double quote or a control character: it is refused, never rewritten), for a
// name of dots alone ("." or "..") and when the file would lie outside the folder (a link
// pointing out of it).
std::string OrbSetFile(std::string_view name, std::filesystem::path& file);

// Writes the table as the set's file through a temporary file and a rename, creating the
// folder when it is missing. Error text, empty on success; the old file stays whole on error.
std::string SaveOrbs(const TOrbTable& table, std::string_view name);

// Reads the set into table and returns true. False with err empty when the file does not
// exist; false with err set when the name is refused, or the file cannot be read, has the
// wrong size or holds an orb that is not a finite number of 0 degrees or more. On false the
// table is left as it was.
bool LoadOrbs(std::string_view name, TOrbTable& table, std::string& err);

// The names of the sets in the folder, sorted; the hidden set ".orb" is the empty name. Only
// files whose names LoadOrbs accepts are listed.
std::vector<std::string> OrbSetNames();

// The set of the preferences into the active table at start. A missing set is reset to the
// default orb and saved under its name, so that it exists from then on; a damaged set is
// neither read nor overwritten. The default set, when missing, is the nameless set ".orb" of
// earlier versions where that file is, read and saved under its name. Returns the text to show
// the user, empty when there is none.
std::string LoadOrbsAtStart(std::string_view name, TOrbTable& table);

}  // namespace kes
