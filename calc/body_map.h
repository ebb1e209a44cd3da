// Translation of the program's object numbers to Swiss Ephemeris body numbers.
#pragma once

#include <array>
#include <cstdint>

#include <swephexp.h>

#include "numeron.h"

namespace numeron {

constexpr std::array<int32_t, numMaxBody + 1> MakeBodyMap() {
  std::array<int32_t, numMaxBody + 1> map{};
  map[0] = SE_EARTH;
  for (int i = 1; i <= 10; ++i) map[i] = SE_SUN + (i - 1);  // Sun .. Pluto
  map[11] = SE_CHIRON;
  map[12] = SE_CERES;
  map[13] = SE_PALLAS;
  map[14] = SE_JUNO;
  map[15] = SE_VESTA;
  map[16] = SE_TRUE_NODE;
  for (int i = 17; i <= 69; ++i) map[i] = SE_MOON;  // no body of their own
  map[70] = SE_OSCU_APOG;
  return map;
}

inline constexpr auto BodyMap = MakeBodyMap();

}  // namespace numeron
