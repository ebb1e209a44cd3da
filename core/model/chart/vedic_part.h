// The Vedic tables of a chart: whole-sign houses, lordships, nakshatras, dignities and the
// ashtakavarga. Signs and houses are 1..12; entry 0 of a 1-based table is not used.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/model/chart/objects.h"

namespace kes {

using TByteA = std::vector<uint8_t>;
using TByteAA = std::vector<TByteA>;

// Entries 0..100 of the per-point tables; points 0..21 are filled.
inline constexpr int kVedicPointSlots = 101;

struct TVedicSigns {
  std::array<uint8_t, 13> HouseSign{};      // sign on each house, from the Ascendant's sign
  std::array<uint8_t, 13> HouseLordSign{};  // sign of the lord of each house's sign
  std::array<uint8_t, 13> SignHouse{};      // house of each sign
  std::array<uint8_t, 13> SignLordSign{};   // sign of the lord of each sign
  TByteAA SignPlanets;                      // [0..12]: planets (1..7, 16, 17) standing in each sign
  TByteAA HousePlanets;                     // [0..12]: the same per house
  TByteAA SignAspects;                      // [0..12]: planets that aspect each sign
  std::array<uint8_t, kVedicPointSlots> PointSign{};
  std::array<uint8_t, kVedicPointSlots> PointHouse{};
  std::array<uint8_t, kVedicPointSlots> Nakshatra{};     // lunar mansion 1..27
  std::array<uint8_t, kVedicPointSlots> Pada{};          // quarter 1..4 of the mansion
  std::array<double, kVedicPointSlots> NakshatraLeft{};  // fraction still to run, 0 < x <= 1
};

struct TVedicStrength {
  // Sets of the planets 1..7 (bit p) in such a dignity.
  uint32_t OwnSignSet = 0;
  uint32_t MoolatrikonaSet = 0;
  uint32_t ExaltedSet = 0;
  uint32_t DebilitatedSet = 0;
  uint8_t MarsAffliction = 0;
  // [receiver 1..8][contributor 1..8][sign 1..12]; 8 is the Ascendant.
  std::array<std::array<std::array<uint8_t, 13>, 9>, 9> BinduTable{};
  std::array<std::array<uint8_t, 13>, 9> BinduSum{};  // [receiver 1..8][sign 1..12]
  std::array<uint16_t, 13> SignPoints{};              // [sign 1..12], receivers 1..7
  uint8_t NinthSign = 0;
  uint8_t BeejaSign = 0;
  uint8_t KshetraSign = 0;
  std::array<std::array<uint8_t, 2>, 8> HouseOfOwnSigns{};  // [planet 1..7][own sign 0..1]
  double BeejaSphuta = 0;                                   // degrees
  double KshetraSphuta = 0;                                 // degrees
};

}  // namespace kes
