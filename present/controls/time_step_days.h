// Lengths of the thirteen time steps of the views ("01 sec" .. "10 year", TimeStepNames), in
// days; the month and year steps are twelfths and multiples of 365.24299 days.
#pragma once

#include <array>

#include "core/model/base/const_table.h"
#include "core/model/names/time_names.h"

namespace kes {

inline constexpr auto TimeStepDays = MakeConstTable<double>(
    "TimeStepDays", std::to_array<double>({1.0 / 86400, 10.0 / 86400, 1.0 / 1440, 10.0 / 1440,
                                           15.0 / 1440, 1.0 / 24, 0.25, 1, 10, 365.24299 / 12,
                                           182.621495, 365.24299, 3652.4299}));
static_assert(TimeStepDays.size() == kTimeStepCount);

}  // namespace kes
