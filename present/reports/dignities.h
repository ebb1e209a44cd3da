// The essential dignities of the seven classical planets: rulership, exaltation, triplicity,
// term (Ptolemy's), face (Chaldean decans), detriment and fall.
#pragma once

#include <array>
#include <cstdint>

#include "core/model/chart/astro_chart.h"

namespace kes {

// The order of a chart's Dignities entries.
enum TDignity : uint8_t {
  dgRuler = 0,
  dgExaltation = 1,
  dgTriplicity = 2,
  dgTerm = 3,
  dgFace = 4,
  dgDetriment = 5,
  dgFall = 6,
};
inline constexpr std::array<int32_t, kDignityCount> DignityScores = {5, 4, 3, 2, 1, -5, -4};

// Writes the scores of Sun .. Saturn (objects 1..7) into chart.Dignities, each test on its
// own: a score is written when its test holds, every other entry keeps its value. The chart
// is a night chart when the Sun stands in houses 1..6. The rulers and the triplicity rulers
// are those of the chart's sect; a term holds its whole degrees lo <= d < hi. A planet that
// is switched off, has no sign or has no position (longitude 0, as the chart's centre) is
// skipped and the others still get their scores.
void CalcDignities(TAstroChart& chart);

}  // namespace kes
