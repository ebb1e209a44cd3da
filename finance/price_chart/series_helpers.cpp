#include "finance/price_chart/series_helpers.h"

#include <algorithm>
#include <string>

#include "core/model/base/checked.h"
#include "core/model/base/errors.h"

namespace kes {

void FillDoubles(std::vector<double>& values, int32_t count, double value) {
  if (count < 0) return;
  if (static_cast<size_t>(count) >= values.size()) {
    throw RangeError("FillDoubles: element " + std::to_string(count) + " is beyond an array of " +
                     std::to_string(values.size()));
  }
  std::fill_n(values.begin(), static_cast<size_t>(count) + 1, value);
}

int32_t IntPortion(double x) {
  return TruncChecked<int32_t>(x, "IntPortion");
}

}  // namespace kes
