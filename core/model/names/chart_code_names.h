// Names and sets of the codes of a chart's switch fields (chart_codes.h): house systems,
// chart kinds and progression methods of the Midheaven.
#pragma once

#include <array>
#include <string_view>

#include "core/model/base/const_table.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/names/name_table.h"

namespace kes {

// "Placidus" .. "Natural (0° Aries)", English and Russian.
extern const TNameTable HouseSystemNames;

// Systems a progressed chart may keep when its houses come from the progressed MC; any
// other system becomes Placidus there.
inline constexpr TSmallSet ProgressedHouseSystems{hsPlacidus,      hsKoch,     hsCampanus,
                                                  hsRegiomontanus, hsPorphyry, hsEqualAsc};

// Roman house numbers, entries 0..12; entry 0 is "0".
inline constexpr auto RomanNumerals = MakeConstTable<std::string_view>(
    "RomanNumerals", std::to_array<std::string_view>({"0", "I", "II", "III", "IV", "V", "VI", "VII",
                                                      "VIII", "IX", "X", "XI", "XII"}));
static_assert(RomanNumerals.size() == 13);

// "Natal/Radix" .. "Progression day/hour", English and Russian.
extern const TNameTable ChartKindNames;
// "Natal" .. "P.day/hour", English and Russian. The English names are also the keys of
// the chart-type settings, which always use block 0.
extern const TNameTable ChartKindShortNames;

inline constexpr TSmallSet ProgressionKinds{ckProgDayYear, ckProgDayMonth, ckProgMonthYear,
                                            ckProgDayHour};
inline constexpr TSmallSet DirectionKinds{ckDirDegYear, ckDirSolarArc};

// "Time", "Mean Sun", "Solar Arc", "Naibod in RA", English and Russian.
extern const TNameTable MCMethodNames;

}  // namespace kes
