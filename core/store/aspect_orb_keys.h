// The aspect switches and orb sets of section "System": "AspOn" (one flag per aspect kind)
// and "AspOrbs0", "AspOrbs1", ... (one orb set each, blank-separated orbs in degrees), into
// and from the program-wide AspOn and AspOrbs.
#pragma once

#include <string>

namespace kes {

class TIniFile;

// AspOn with default 22 x "1", padded with "0" to 22; then the sets from "AspOrbs0" (default
// 22 x "5") on, until a key is missing or blank; there is always the first set, a blank one
// reads as the default. Each set has at least 22 orbs (shorter ones are extended with
// zeros); a set that is not a list of numbers becomes 22 x 5 degrees, so the sets after it
// keep their numbers. Returns the problems found, one line each.
std::string LoadAspOrbs(const TIniFile& ini);

// AspOn and one key per set; keys of sets beyond the last are removed, so that the next load
// finds exactly these sets.
void SaveAspOrbs(TIniFile& ini);

}  // namespace kes
