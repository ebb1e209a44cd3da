// Constant tables of the Vedic calculations. Signs are 1..12 from Aries; the seven planets
// are 1..7 = Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn (their object numbers), and
// 0 in a table of parts is a part without a lord.
#pragma once

#include <array>
#include <cstdint>

#include "core/model/base/const_table.h"

namespace kes {

inline constexpr int kVedicPlanetCount = 7;

// Lord of each sign: item s - 1 for sign s.
inline constexpr auto VedicSignLords = MakeConstTable<uint8_t>(
    "VedicSignLords", std::to_array<uint8_t>({5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6}));

// Lord of sign s (1..12); RangeError for any other number.
constexpr uint8_t VedicSignLord(long long sign) {
  return VedicSignLords[sign < 1 ? -1 : sign - 1];
}

// The two own signs of each planet: item p - 1 for planet p.
inline constexpr auto OwnSigns = MakeConstTable<std::array<uint8_t, 2>>(
    "OwnSigns", std::to_array<std::array<uint8_t, 2>>(
                    {{5, 5}, {4, 4}, {3, 6}, {2, 7}, {1, 8}, {9, 12}, {10, 11}}));

// Sign of exaltation and of debilitation of each planet: item p - 1 for planet p.
inline constexpr auto ExaltationSigns =
    MakeConstTable<uint8_t>("ExaltationSigns", std::to_array<uint8_t>({1, 2, 6, 12, 10, 4, 7}));
inline constexpr auto DebilitationSigns =
    MakeConstTable<uint8_t>("DebilitationSigns", std::to_array<uint8_t>({7, 8, 12, 6, 4, 10, 1}));

// Lords of the eight parts of the day and of the night, by weekday: item w - 1 for weekday w
// (1 Sunday .. 7 Saturday).
using TPartLords = std::array<uint8_t, 8>;
inline constexpr auto DayPartLords = MakeConstTable<TPartLords>(
    "DayPartLords", std::to_array<TPartLords>({{1, 2, 5, 3, 6, 4, 7, 0},
                                               {2, 5, 3, 6, 4, 7, 0, 1},
                                               {5, 3, 6, 4, 7, 0, 1, 2},
                                               {3, 6, 4, 7, 0, 1, 2, 5},
                                               {6, 4, 7, 0, 1, 2, 5, 3},
                                               {4, 7, 0, 1, 2, 5, 3, 6},
                                               {7, 0, 1, 2, 5, 3, 6, 4}}));
inline constexpr auto NightPartLords = MakeConstTable<TPartLords>(
    "NightPartLords", std::to_array<TPartLords>({{6, 4, 7, 0, 1, 2, 5, 3},
                                                 {4, 7, 0, 1, 2, 5, 3, 6},
                                                 {7, 0, 1, 2, 5, 3, 6, 4},
                                                 {1, 2, 5, 3, 6, 4, 7, 0},
                                                 {2, 5, 3, 6, 4, 7, 0, 1},
                                                 {5, 3, 6, 4, 7, 0, 1, 2},
                                                 {3, 6, 4, 7, 0, 1, 2, 5}}));

// The time-based upagrahas, objects 38..43 (Gulika, Yamaghantaka, Ardhaprahara, Kala, Mrityu,
// Mandi), and the lord whose part each one marks: item u - 38.
inline constexpr int kFirstTimeUpagraha = 38;
inline constexpr auto TimeUpagrahaLords =
    MakeConstTable<uint8_t>("TimeUpagrahaLords", std::to_array<uint8_t>({7, 6, 3, 1, 5, 7}));

// The number of each planet as a lord of the ninth: item p - 1 for planet p.
inline constexpr auto NinthLordNumbers =
    MakeConstTable<uint8_t>("NinthLordNumbers", std::to_array<uint8_t>({30, 16, 8, 12, 6, 10, 1}));

// Ashtakavarga: the bodies 1..7 and 8, the Ascendant, as receivers and as contributors.
inline constexpr int kAshtakaBodies = 8;
inline constexpr int kAshtakaAscendant = 8;

// Points (1) a contributor gives a receiver in the k-th sign counted from the contributor
// (k = 1..12, the contributor's own sign first). [receiver - 1][contributor - 1][k - 1];
// the classical rules of Parashara.
using TAshtakaRow = std::array<uint8_t, 12>;
using TAshtakaReceiver = std::array<TAshtakaRow, kAshtakaBodies>;
inline constexpr std::array<TAshtakaReceiver, kAshtakaBodies> AshtakavargaPoints = {{
    // Sun receives from Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Ascendant.
    {{{1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0},
      {0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0},
      {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 1, 1},
      {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1},
      {1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0},
      {0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0},
      {1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0},
      {0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 1, 1}}},
    // Moon
    {{{0, 0, 1, 0, 0, 1, 1, 1, 0, 1, 1, 0},
      {1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0},
      {1, 0, 1, 1, 1, 0, 1, 1, 0, 1, 1, 0},
      {0, 0, 1, 1, 1, 0, 1, 0, 1, 1, 1, 0},
      {0, 1, 1, 0, 1, 1, 0, 0, 1, 1, 1, 0},
      {1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 1},
      {0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0},
      {0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0}}},
    // Mercury
    {{{0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 1},
      {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0},
      {1, 0, 1, 0, 1, 1, 0, 0, 1, 1, 1, 1},
      {1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 1, 0},
      {1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0},
      {0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1},
      {1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0},
      {1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0}}},
    // Venus
    {{{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1},
      {1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 1, 1},
      {0, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 0},
      {1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0},
      {0, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 1},
      {0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 0},
      {0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0},
      {1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 1, 0}}},
    // Mars
    {{{0, 0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 0},
      {0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0},
      {0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0},
      {0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1},
      {1, 1, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0},
      {0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1},
      {1, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0},
      {1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0}}},
    // Jupiter
    {{{1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 0},
      {0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0},
      {1, 1, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0},
      {0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1, 0},
      {1, 1, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0},
      {1, 1, 1, 1, 0, 0, 1, 1, 0, 1, 1, 0},
      {0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1},
      {1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 0}}},
    // Saturn
    {{{1, 1, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0},
      {0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0},
      {0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 1},
      {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1},
      {0, 0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1},
      {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1},
      {0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0},
      {1, 0, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0}}},
    // Ascendant
    {{{0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 1, 1},
      {0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 1, 1},
      {1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0},
      {1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0},
      {1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0},
      {1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 0},
      {1, 0, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0},
      {0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0}}},
}};

// Points of receiver (1..8) over all contributors and signs.
constexpr int AshtakaReceiverTotal(int receiver) {
  int total = 0;
  for (const TAshtakaRow& row : AshtakavargaPoints[static_cast<size_t>(receiver - 1)]) {
    for (const uint8_t point : row) total += point;
  }
  return total;
}

static_assert(AshtakavargaPoints[0][0] == TAshtakaRow{1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0},
              "the Sun's points from the Sun");
static_assert(AshtakaReceiverTotal(1) == 48, "Sun");
static_assert(AshtakaReceiverTotal(2) == 49, "Moon");
static_assert(AshtakaReceiverTotal(3) == 54, "Mercury");
static_assert(AshtakaReceiverTotal(4) == 52, "Venus");
static_assert(AshtakaReceiverTotal(5) == 39, "Mars");
static_assert(AshtakaReceiverTotal(6) == 56, "Jupiter");
static_assert(AshtakaReceiverTotal(7) == 39, "Saturn");
static_assert(AshtakaReceiverTotal(8) == 49, "Ascendant");
static_assert(AshtakaReceiverTotal(1) + AshtakaReceiverTotal(2) + AshtakaReceiverTotal(3) +
                      AshtakaReceiverTotal(4) + AshtakaReceiverTotal(5) + AshtakaReceiverTotal(6) +
                      AshtakaReceiverTotal(7) ==
                  337,
              "the points of the seven planets");

}  // namespace kes
