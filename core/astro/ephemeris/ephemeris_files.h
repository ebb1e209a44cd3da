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

// The planet and Moon files of the Swiss Ephemeris for a calendar year (astronomical
// numbering), one pair per 600 years: "sepl_18.se1" and "semo_18.se1" for 1800..2399,
// "sepl_00.se1" for 0..599, "seplm06.se1" and "semom06.se1" for -600..-1.
struct TEphemerisFilePair {
  std::string Planets;
  std::string Moon;
};
TEphemerisFilePair EphemerisFilesOfYear(int year);

// The main-asteroid file libswe reads for a calendar year (astronomical numbering): the
// century floor(year / 100) lowered to a multiple of 6, "seas_18.se1" for 1800..2399,
// "seas_00.se1" for 0..599, "seasm06.se1" for -600..-1, "seasm12.se1" for -1200..-601.
std::string AsteroidFileOfYear(int year);
// True when both files of the pair are in the library's ephemeris folder.
bool EphemerisFilesExist(const TEphemerisFilePair& files);

}  // namespace kes
