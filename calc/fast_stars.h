// The fast chart's fixed stars: one row per star, objects 41..87, and their display order.
#pragma once

#include <array>
#include <cstdint>

#include "numeron.h"

namespace numeron {

// Settings.Stars values that sort the display order.
enum : int32_t {
  kStarsByMagnitude = 98,
  kStarsByLatitude = 108,
  kStarsByName = 110,
  kStarsByLongitude = 122
};

// Rows in display order for the sort the value asks for; catalogue order for any other.
// latitudes and longitudes are the stars' chart positions (objects 41..87), in row order.
std::array<uint8_t, numStarCount> StarDisplayOrder(
    int32_t sortBy, const std::array<double, numStarCount>& latitudes,
    const std::array<double, numStarCount>& longitudes);

}  // namespace numeron
