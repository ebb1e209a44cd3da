// The 22 aspect kinds, identified by their index 0..21 everywhere: grids, orb sets, colour
// sets and on/off tables.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/model/base/const_table.h"
#include "core/model/names/name_table.h"

namespace kes {

inline constexpr int kAspectCount = 22;

// clang-format off
// Exact angles, degrees. The septiles are written as fractions so that they are the
// nearest doubles to 360/7 and its multiples.
inline constexpr auto AspectAngles = MakeConstTable<double>(
    "AspectAngles", std::to_array<double>({
        0, 180, 90, 120, 60, 150, 30, 45, 135, 72, 144, 36,  // 0..11
        360.0 / 7, 40, 80, 720.0 / 7, 1080.0 / 7, 160,       // 12..17
        22.5, 180.0 / 7, 137.5, 42.5}));                     // 18..21
// clang-format on
static_assert(AspectAngles.size() == kAspectCount);

// Names shown to the user, English and Russian; the minor aspects are named by their code.
extern const TNameTable AspectNames;
// Genitive forms ("orb of the trine"), English and Russian.
extern const TNameTable AspectNamesGen;

// Short names, one language. They are also the aspect-colour keys of the colour-set file,
// so they never change with the language.
inline constexpr auto AspectAbbrevs = MakeConstTable<std::string_view>(
    "AspectAbbrevs",
    std::to_array<std::string_view>({"Con", "Opp", "Squ", "Tri", "Sex",  "Qcx", "SSx", "SSq",
                                     "Ses", "Qui", "BQn", "SQn", "Sep",  "Nov", "BNv", "BSp",
                                     "TSp", "QNv", "Sdc", "Qdc", "a137", "a042"}));
static_assert(AspectAbbrevs.size() == kAspectCount);

// clang-format off
// The angle as shown beside a glyph. "25.42" reads as degrees and minutes: 180/7 = 25°42'.
inline constexpr auto AspectAngleTexts = MakeConstTable<std::string_view>(
    "AspectAngleTexts", std::to_array<std::string_view>({
        "0", "180", "90", "120", "60", "150", "30", "45", "135", "72", "144", "36",
        "51.4", "40", "80", "103", "154", "160", "22.5", "25.42", "137.5", "42.5"}));
static_assert(AspectAngleTexts.size() == kAspectCount);

// Default orbs, degrees, in three rows: 0 the reference row of the orb scaling, 1 the
// void-of-course search, 2 the Bradley siderograph. DefaultOrbs[row][aspect].
inline constexpr auto DefaultOrbs = MakeConstTable<TConstTable<double, kAspectCount>>(
    "DefaultOrbs", std::to_array({
        MakeConstTable("DefaultOrbs", std::to_array<double>({
            5, 5, 5, 5, 4, 2, 2, 2, 2, 1.5, 1.5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})),
        MakeConstTable("DefaultOrbs", std::to_array<double>({
            0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6,
            0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6})),
        MakeConstTable("DefaultOrbs", std::to_array<double>({
            5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5})),
    }));
// clang-format on
inline constexpr int kDefaultOrbRows = 3;
static_assert(DefaultOrbs.size() == kDefaultOrbRows);

// Character codes of the symbol font.
inline constexpr auto AspectGlyphs = MakeConstTable<uint8_t>(
    "AspectGlyphs",
    std::to_array<uint8_t>({142, 143, 145, 144, 146, 150, 149, 147, 148, 151, 152,
                            153, 154, 155, 156, 157, 158, 159, 160, 128, 129, 129}));
static_assert(AspectGlyphs.size() == kAspectCount);

// Weight of each aspect kind where aspects are summed into an index (the econograph) or
// coloured good or bad: positive for a harmonious kind, negative for a tense one.
inline constexpr auto AspectWeights = MakeConstTable<int>(
    "AspectWeights", std::to_array<int>({10, -10, -6, 6,  3,  -9, 1, -3, -8, 4, 7,
                                         2,  -4,  -2, -5, -7, 8,  9, 0,  0,  0, 0}));
static_assert(AspectWeights.size() == kAspectCount);

// Conjunction, opposition, square, trine and sextile.
inline constexpr TSmallSet MajorAspects{0, 1, 2, 3, 4};

}  // namespace kes
