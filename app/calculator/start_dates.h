// The start dates the calculator counts its Julian Day box from (StartJDNames,
// core/model/names/astro_names.h, names them).
#pragma once

#include <array>

#include "core/model/base/const_table.h"

namespace kes {

// Julian days; entry 0, "User defined", takes its day from the Start Date box instead.
inline constexpr auto StartJDValues = MakeConstTable<double>(
    "StartJDValues", std::to_array<double>({0.0, 0.0, 2400000.5, 2415018.5, 2415020.0, 2415020.5}));

inline constexpr int kUserStartDate = 0;

}  // namespace kes
