// The positions of a chart while it is cast, and the steps the fast and the full chart share.
#pragma once

#include <array>
#include <cstdint>

#include "house_systems.h"
#include "numeron.h"

namespace numeron {

// The points both casters derive: the Part of Fortune, the Vertex, the East Point, and the
// first of the twelve cusps.
inline constexpr int kFortune = 18, kVertex = 19, kEastPoint = 20, kFirstCusp = 21;

struct TWorkChart {
  std::array<double, numObjectCount> Lon{};    // degrees
  std::array<double, numObjectCount> Lat{};    // degrees
  std::array<double, numObjectCount> Speed{};  // radians or degrees per day (see ChartData)
  std::array<uint8_t, numObjectCount> House{};
  std::array<bool, numObjectCount> Filled{};  // written by the chart, not left empty
  TCusps Cusps{};                             // element 0 stays 0

  void Set(int obj, double lon, double lat, double speed) {
    Lon[obj] = lon;
    Lat[obj] = lat;
    Speed[obj] = speed;
    Filled[obj] = true;
  }
};

// Harmonic h > 1: every filled longitude and cusp 1 multiplied by h; cusps 2..12 move by as
// much as cusp 1 moved from the Ascendant (degrees). Nothing for h <= 1.
void ApplyHarmonic(TWorkChart& chart, int32_t h, double asc);

// House 1..12 of every object among the cusps.
void FillHouseBytes(TWorkChart& chart);

// The chart as the caller's record: Cast 1, the empty rectangles and spare values 0.
void WriteChartData(ChartData* out, const TWorkChart& chart);

// A refused request: everything 0, Cast 0.
void WriteRefusedChart(ChartData* out);

}  // namespace numeron
