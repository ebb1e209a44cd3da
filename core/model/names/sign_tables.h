// Zodiac signs: names, codes, glyphs, elements and modes, rulers. Signs are numbered
// 1..12 (Aries 1); the name tables hold sign s as item s - 1.
#pragma once

#include <array>
#include <cstdint>

#include "core/model/base/const_table.h"
#include "core/model/names/name_table.h"

namespace kes {

inline constexpr int kSignCount = 12;

// English, Russian and French.
extern const TNameTable SignNames;
// Sign names of the zodiac position texts: English as SignNames, Russian in the genitive
// ("15° Тельца").
extern const TNameTable SignNamesGen;
// Two-letter codes "AR" .. "PI", English and Russian.
extern const TNameTable SignCodes;

// Character codes of the symbol font; entry s for sign s, entry 0 is a blank glyph.
inline constexpr auto SignGlyphs = MakeConstTable<uint8_t>(
    "SignGlyphs",
    std::to_array<uint8_t>({255, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203}));
static_assert(SignGlyphs.size() == kSignCount + 1);

// Elements and modes, in the order of a chart's element counters.
enum TSignCategory : uint8_t {
  scFire = 0,
  scEarth = 1,
  scAir = 2,
  scWater = 3,
  scCardinal = 4,
  scFixed = 5,
  scMutable = 6,
};
inline constexpr int kSignCategoryCount = 7;

// Sign numbers of each element and mode.
inline constexpr auto SignCategories = MakeConstTable<TSmallSet>(
    "SignCategories", std::to_array<TSmallSet>({{1, 5, 9},       // fire
                                                {2, 6, 10},      // earth
                                                {3, 7, 11},      // air
                                                {4, 8, 12},      // water
                                                {1, 4, 7, 10},   // cardinal
                                                {2, 5, 8, 11},   // fixed
                                                {3, 6, 9, 12}})  // mutable
);
static_assert(SignCategories.size() == kSignCategoryCount);

// Object number of the modern ruler of each sign: item s - 1 for sign s.
inline constexpr auto SignRulers = MakeConstTable<uint8_t>(
    "SignRulers", std::to_array<uint8_t>({5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9}));
static_assert(SignRulers.size() == kSignCount);

// Ruler of sign 1..12; RangeError for any other number.
constexpr uint8_t SignRuler(long long sign) {
  return SignRulers[sign < 1 ? -1 : sign - 1];
}

}  // namespace kes
