// The charts and object lists of the graphic ephemeris: the work chart of a drawing, the
// lists of objects that get curves, the seven minor planets and their ephemeris files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/chart/astro_chart.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/settings_text.h"

namespace kes {

// The minor planets the graph can show, by their switch in ExotChecked (names in
// ExoticBodyNames).
inline constexpr int kExoticCount = 7;
inline constexpr std::array<int32_t, kExoticCount> ExoticNumbers = {20000, 28978, 50000, 69230,
                                                                    90377, 90482, 999001};
// The Swiss Ephemeris adds this to a minor planet's number to make its body number.
inline constexpr int32_t kMinorPlanetOffset = 10000;

// Harmonic factor 1, name "Chart", place "Place", equatorial for data types 4..7,
// heliocentric as the settings say, the true or mean node as the preferences say, the
// settings' sidereal mode.
void InitGEChart(TAstroChart& chart, const TGraphicEphemeris& ge);
// Equatorial off for data types 0..3, on for 4..7; unchanged otherwise.
void SetGEChartFlag(uint8_t dataType, TAstroChart& chart);

// first = last + 1, then every switched-on index is appended and last grows with it.
void AddSelectedIndexes(std::vector<int32_t>& list, const std::vector<bool>& switches,
                        int32_t& first, int32_t& last);
// first becomes 0 when it was negative; the number of every switched-on minor planet
// (switches 0..6) is appended and last grows with it.
void AddSelectedAsteroids(std::vector<int32_t>& list, const std::vector<bool>& switches,
                          int32_t& first, int32_t& last);

// The name of minor planet switch i (0..6) in the interface language, at most 6 characters.
std::string ExoticLabel(int index);

// The ephemeris file of a minor planet as the library names it: "se20000s.se1" below
// 100000, "s999001s.se1" from there on.
std::string ExoticFileName(int32_t number);
// True when the library's ephemeris folder, or its "astNN" sub-folder, holds a file of the
// minor planet (the long or the short form).
bool ExoticFileFound(int32_t number);
// The switches of minor planets whose files are missing, in switch order.
std::vector<int> MissingExotics();

}  // namespace kes
