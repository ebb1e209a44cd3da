// The colour file SYS/COLOR.INI: one section per screen palette ("BLACK", "SILVER",
// "WHITE") with the palette's colours, the line colours and widths of the chart types of
// the wheel and of the graphic ephemeris, and the lines of the graphic ephemeris's other
// graphs. Colours are TColor integers; "Background" is written as "$" and hexadecimal
// digits, every other colour in decimal, and both forms are read.
#pragma once

#include <string>

#include "core/model/settings/color_sets.h"

namespace kes {

// Reads sets first..last (within 0..2). A missing file and a missing key read as the key's
// default, so there is always a readable palette; a value that is no colour (no number) takes
// the colour the program ships for the key (shipped_colors.h) and is named in the problems,
// as a malformed line is; a line width or style outside 0..255 takes its default. Widths and
// styles are one value per chart type or graph, so the last section read decides them. Then
// fills the printing set and clears ColorSetsChanged.
// Returns "File <name> not found" for a missing file, the problems of a damaged file, or
// an empty text.
std::string LoadColorSets(const std::string& fileName, TColorSets& sets, int first, int last,
                          TChartTypeRings& chartTypes, TOtherGraphStyles& otherGraphs);

// Writes sets first..last (within 0..2) with the line attributes into the file, creating it
// when missing and keeping every other section and key as it is (the "MONO" section is
// never read or written). The file is replaced in one step, so a failed save leaves the old
// file whole. A file that cannot be read, or holds no section at all, is not overwritten.
// Clears ColorSetsChanged when the file was written. Returns an error text, empty on
// success.
std::string SaveColorSets(const TColorSets& sets, const TChartTypeRings& chartTypes,
                          const TOtherGraphStyles& otherGraphs, const std::string& fileName,
                          int first, int last);

}  // namespace kes
