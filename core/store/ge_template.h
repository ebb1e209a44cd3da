// The graphic-ephemeris settings as section "GE": in the program ini (the current settings)
// and in template files TPL/<name>.gep that the user saves and loads by name. The section
// holds the keys of TGraphicEphemeris, the graphic ephemeris's chart-type object lists (ring
// 1 of ChartTypeAttributes) and the stars' on flags.
#pragma once

#include <functional>
#include <string>

#include "core/model/settings/color_sets.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/star.h"
#include "core/store/settings_binder.h"

namespace kes {

class TIniFile;

inline constexpr const char* kGESection = "GE";

// What the section fills: the settings, the nine chart types' lists, the star list.
struct TGETarget {
  TGraphicEphemeris& GE;
  TChartTypeAttributesA& ChartTypes;
  TStars& Stars;
};

TSettingTable GEKeys(const TGETarget& target);

// Reads the section; a missing key takes its default. The chart types' allowed lists are set
// to the objects 1..40, 69, 70 and only those can be shown; the time range's end and the
// aspect-time switch are cleared. Returns the problems found, one line each.
std::string LoadGEPrefs(const TIniFile& ini, const TGETarget& target);

// Writes the section: the stars' flags first, then per chart type its allowed and shown
// lists, then the other keys.
void SaveGEPrefs(const TGETarget& target, TIniFile& ini);

// Reads the template file into target and returns true. When the file does not exist,
// returns false with message "LoadTemplate() error.\r\nFile \"<file>\" not found", to be
// shown when the caller asks for it; otherwise message holds the problems of a damaged file.
bool LoadTemplate(const std::string& fileName, const TGETarget& target, std::string& message);

// Asked before an existing file is overwritten; true to overwrite.
using TConfirm = std::function<bool(const std::string& question)>;

// Writes the section into the file, creating it when missing and keeping its other sections;
// the file is replaced in one step. Unless noQuestion is set, an existing file is
// overwritten only when confirm answers true to "Template \"<file>\" exists.\r\n\r\nDo you
// want to overwrite it?"; on No nothing is written and the result is empty. Returns an error
// text, empty otherwise; a file that cannot be read is not overwritten.
std::string SaveTemplate(const std::string& fileName, bool noQuestion, const TConfirm& confirm,
                         const TGETarget& target);

}  // namespace kes
