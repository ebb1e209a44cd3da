// The layout of the locations editor's places table SYS/cities_bas.dbf (kLocationsTableName,
// program_folders.h), a dBASE III file: each place's name in the five interface languages,
// its coordinates, zone number and country code.
//
// The names are UTF-8 (the table's ".cpg" file says "UTF-8"), so that Russian and accented
// names share one file. A name field holds kLocationNameWidth bytes: every name of the
// places list fits, and 32 Cyrillic letters, as many as the single-byte fields of the
// original layout held. A name that does not fit whole is refused, never cut.
#pragma once

#include <array>
#include <string_view>

namespace kes {

struct TLocationField {
  std::string_view Name;
  char Type;  // C text, N number
  int Width;  // bytes
  int Decimals;
};

inline constexpr int kLocationNameWidth = 64;

// The name field of each interface language (index 0 English .. 4 Italian).
inline constexpr std::array<std::string_view, 5> kLocationNameFields = {"name0", "name1", "name2",
                                                                        "name3", "name4"};

inline constexpr std::array<TLocationField, 9> kLocationFields = {{
    {"name0", 'C', kLocationNameWidth, 0},  // English
    {"name1", 'C', kLocationNameWidth, 0},  // Russian
    {"name2", 'C', kLocationNameWidth, 0},  // French
    {"name3", 'C', kLocationNameWidth, 0},  // German
    {"name4", 'C', kLocationNameWidth, 0},  // Italian
    {"lat", 'N', 12, 8},                    // degrees, north positive
    {"lon", 'N', 13, 8},                    // degrees, east positive
    {"dstptr", 'N', 5, 0},                  // zone number of the time-zone tables
    {"cntrystate", 'C', 3, 0},              // country or state code
}};

}  // namespace kes
