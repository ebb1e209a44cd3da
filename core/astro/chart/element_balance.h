// The balance of elements and modes of a chart: its Sun to Pluto, Ascendant and Midheaven
// counted into ElementSums and ElementMembers (fire, earth, air, water, cardinal, fixed,
// mutable).
#pragma once

#include <cstdint>
#include <span>

#include "core/model/chart/astro_chart.h"

namespace kes {

// Counting schemes of a chart's ElementScheme (0 means the weights of the preferences).
enum TElementScheme : uint8_t {
  esPreferences = 0,
  esWeighted = 1,  // Sun 2, Moon 3, Mercury..Saturn 1, Uranus..Pluto 0.5, Ascendant 1.5
  esEqual = 2,     // Sun..Pluto 1; Ascendant and Midheaven count in the modes only
};

// Weights are read for object numbers up to 30.
inline constexpr int kElementWeightCount = 31;

// weight >= 0: weight is added to the element of sign and obj joins that element's set.
// weight < 0: the mode of sign counts one more (the size of the weight does not matter).
// RangeError for a sign outside 1..12.
void AddElementWeight(uint8_t obj, uint8_t sign, TAstroChart& chart, double weight);

// Counts by built-in scheme 1 or 2, which splits a point in the last degree of a sign
// (scheme 1 only) half to the next sign. RangeError for any other scheme.
void CalcElements(TAstroChart& chart, uint8_t scheme);

// Counts with weights by object number (at least 31 entries, else RangeError); split: a
// point in the last degree of a sign counts half for the next sign.
void CalcElementsWeighted(TAstroChart& chart, std::span<const double> weights, bool split);

}  // namespace kes
