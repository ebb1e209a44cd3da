// Which Swiss Ephemeris files are present, looked up where the library really reads them:
// the folder numeron set (_get_ephe_path), never the working folder.
#pragma once

#include <string>
#include <string_view>

namespace kes {

// The library's ephemeris folder, ending in "/"; empty before a folder was set.
std::string LibraryEphemerisFolder();

// True when fileName ("sepl_18.se1") is a file in the library's ephemeris folder; false
// when no folder was set.
bool EphemerisFileExists(std::string_view fileName);

}  // namespace kes
