// Small helpers of the indicator code.
#pragma once

#include <cstdint>
#include <vector>

namespace kes {

// Sets elements 0 .. count (count + 1 elements) to value; nothing for a negative count.
// RangeError when the array has no element count.
void FillDoubles(std::vector<double>& values, int32_t count, double value);

// x truncated toward zero; RangeError for NaN or a value beyond 32 bits.
int32_t IntPortion(double x);

}  // namespace kes
