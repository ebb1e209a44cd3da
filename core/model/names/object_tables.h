// Names, codes and glyphs of the chart objects, by object number (objects.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/model/base/const_table.h"
#include "core/model/chart/objects.h"
#include "core/model/names/name_table.h"

namespace kes {

// Names of objects 0..87, English and Russian; 88..99 have none.
extern const TNameTable ObjectNames;

// Column headings of the position grids, objects 0..87, English and Russian. From 71 on
// they hold star names one place earlier than ObjectNames ("Alioth" at 71).
extern const TNameTable ObjectAbbrevs;

// clang-format off
// Short codes of all 100 slots, one language: three letters for bodies and points, full
// names for the stars; 88..99 repeat the house-cusp codes.
inline constexpr auto ObjectCodes = MakeConstTable<std::string_view>(
    "ObjectCodes",
    std::to_array<std::string_view>({
        "Ear", "Sun", "Moo", "Mer", "Ven", "Mar", "Jup", "Sat", "Ura", "Nep", "Plu", "Chi",
        "Cer", "Pal", "Jun", "Ves", "Rah", "Ket", "For", "Vtx", "EPo",
        // 21..32: house cusps
        "h01", "h02", "h03", "h04", "h05", "h06", "h07", "h08", "h09", "h10", "h11", "h12",
        // 33..40: Uranian points
        "Cup", "Had", "Zeu", "Kro", "Apo", "Adm", "Vul", "Pos",
        // 41..87: stars
        "Achernar", "Polaris", "Zeta Retic.", "Pleiades", "Aldebaran", "Capella", "Rigel",
        "Bellatrix", "Alnath", "Orion", "Betelgeuse", "Menkalinan", "Murzim", "Canopus",
        "Alhena", "Sirius", "Adara", "Wezen", "Castor", "Procyon", "Pollux", "Suhail", "Avior",
        "Miaplacidus", "Alphard", "Regulus", "Dubhe", "Acrux", "Gacrux", "Becrux", "Alioth",
        "Spica", "Alkaid", "Agena", "Arcturus", "Rigel Kent.", "Antares", "Shaula", "Sargas",
        "Kaus Austr.", "Vega", "Altair", "Peacock", "Deneb", "Alnair", "Fomalhaut",
        "Andromeda",
        // 88..99
        "Asc", "C2", "C3", "IC", "C5", "C6", "Des", "C8", "C9", "MC", "C11", "C12"}));
static_assert(ObjectCodes.size() == kObjectCount);

// Character code of each object in the astrological symbol font.
inline constexpr auto ObjectGlyphs = MakeConstTable<uint8_t>(
    "ObjectGlyphs",
    std::to_array<uint8_t>({
        227,                                               // 0 Earth
        205, 206, 207, 208, 209, 210, 211, 212, 213, 214,  // 1..10 Sun..Pluto
        220, 221, 222, 223, 224,                           // 11 Chiron, 12..15 asteroids
        215, 216, 226, 249, 248,                           // 16..20 nodes, Fortune, Vertex, EP
        246, '2', '3', 251, '5', '6', 250, '8', '9', 247, 253, 254,  // 21..32 cusps
        236, 237, 238, 239, 240, 241, 242, 243,                      // 33..40 Uranian points
        133, 134, 135, 136, 137, 138, 139, 140, 141,                 // 41..49
        170, 171, 172, 173, 174,                                     // 50..54
        228, 229, 230, 231, 232, 233, 234, 235,                      // 55..62
        181, 182,                                                    // 63, 64
        '*', '*', '*', '*',                                          // 65..68
        'G', 217, 131,                                               // 69..71
        '*', '*', '*', '*', '*', '*', '*', '*', '*', '*', '*', '*', '*', '*', '*', '*', '*',
        '*',                                                         // 72..89
        246, 247,                                                    // 90, 91
        '*', '*', '*', '*', '*', '*', '*',                           // 92..98
        ' '}));                                                      // 99
static_assert(ObjectGlyphs.size() == kObjectCount);
// clang-format on

// Mean orbital periods in days (the Moon's synodic month) of objects 1..10, for the search
// of planet returns: item obj - 1.
inline constexpr auto OrbitalPeriods = MakeConstTable<double>(
    "OrbitalPeriods", std::to_array<double>({365.25, 29.53, 87.969, 224.701, 686.98, 4332.589,
                                             10759.22, 30685.4, 60189, 90465}));

// Period of object obj (1..10); RangeError for any other object.
constexpr double OrbitalPeriod(long long obj) {
  return OrbitalPeriods[obj < 1 ? -1 : obj - 1];
}

}  // namespace kes
