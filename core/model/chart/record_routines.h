// Small routines on records: sidereal setting of a chart, byte and flag arrays, the two
// interpolated segments of the graphs, and the search of an aspect mark.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/model/chart/aspect_mark.h"
#include "core/model/chart/astro_chart.h"

namespace kes {

// The chart's sidereal record takes the mode and the chart's moment.
void SetChartAyanamsa(TAstroChart& chart, uint8_t mode);

std::vector<bool> BytesToBoolArray(std::span<const uint8_t> bytes);

// Two segments on integer x positions, each asked for its y at one x.
struct TSegment {
  int32_t X1 = 0, X2 = 0;
  double Y1 = 0, Y2 = 0;
  int32_t QueryX = 0;
  double ResultY = 0;
};
struct TSegmentPair {
  TSegment A, B;
};

// False when a query x lies outside its segment (ends included); else both results are set.
// A segment whose two x are equal gives its first y.
bool InterpolateSegments(TSegmentPair& pair);

// Index of the first mark with the same objects, aspect kind and mark kind; -1 when none.
int FindAspect(const TAspect& entry, const TAspectA& list);

}  // namespace kes
