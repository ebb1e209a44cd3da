// The house of a longitude and sign arithmetic.
#pragma once

#include <cstdint>
#include <span>

namespace kes {

// House 1..12 holding lon for cusp longitudes in entries 1..12 (entry 0 unused); 0 for a
// longitude of 0 (or not finite), meaning "no position". A point on a cusp belongs to the
// house that begins there. RangeError for fewer than 13 entries.
int WhatHouseIn(std::span<const double> cusps, double lon);

// n brought into 1..12.
int WrapHouse(int n);

// x mod m (sign of x), whenZero for a remainder of 0; RangeError outside 32 bits or for m 0.
int64_t ModOr(int64_t x, int64_t m, int64_t whenZero);

// Longitude where sign 1..12 begins.
double SignStartLon(uint8_t sign);
// Trunc(lon / 30) + 1; RangeError outside 0..255.
uint8_t SignNumber(double lon);

}  // namespace kes
