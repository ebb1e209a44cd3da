// Bradley profiles: the Bradley siderograph's settings as section "Bradley" of a file
// TPL/<name>.brd (template_files.h makes the file name from the profile's name).
#pragma once

#include <string>

#include "core/model/settings/bradley_prefs.h"
#include "core/store/settings_binder.h"

namespace kes {

class TIniFile;

inline constexpr const char* kBradleySection = "Bradley";
// The limits of the Bradley window's controls: a weight 0..10 per planet, the day offset
// within +-255 days. A profile value beyond them keeps the key's default.
inline constexpr int kMaxBradleyWeight = 10;
inline constexpr int kMaxBradleyDayOffset = 255;

// The ten keys, in the order the save writes them.
TSettingTable BradleyKeys(TBradleyPrefs& prefs);

// Reads the profile file; a missing file or key gives the defaults. AspOn is padded with
// false to 22 flags, PlanWeight extended with zeros to 17 weights. Returns the problems
// found, one line each.
std::string LoadBradleyProfile(const std::string& fileName, TBradleyPrefs& prefs);

// The section as a save would write it from prefs: two settings that give the same text are
// the same profile.
std::string BradleyProfileText(const TBradleyPrefs& prefs);

// Writes the section into the file, creating it when missing and keeping its other lines;
// the file is replaced in one step. Returns an error text, empty on success; a file that
// cannot be read is not overwritten.
std::string SaveBradleyProfile(const TBradleyPrefs& prefs, const std::string& fileName);

}  // namespace kes
