#include "core/astro/math/house_sign_math.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/astro/math/angle_math.h"
#include "core/model/base/checked.h"

namespace kes {

int WhatHouseIn(std::span<const double> cusps, double lon) {
  if (cusps.size() < 13) {
    throw RangeError("WhatHouseIn: " + std::to_string(cusps.size()) + " cusp entries, 13 needed");
  }
  if (!std::isfinite(lon) || std::fabs(lon) < 1e-12) return 0;
  const double l = Norm360(lon + 1.0 / 7200);  // half an arc second past a cusp
  for (int i = 1; i <= 11; ++i) {
    const double from = cusps[i];
    const double to = cusps[WrapHouse(i + 1)];
    const bool inside = to < from ? (l >= from || l < to) : (from <= l && l < to);
    if (inside) return i;
  }
  return 12;
}

int WrapHouse(int n) {
  return ((n - 1) % 12 + 12) % 12 + 1;
}

int64_t ModOr(int64_t x, int64_t m, int64_t whenZero) {
  if (m == 0) throw RangeError("ModOr: division by zero");
  const int64_t r = (m == -1) ? 0 : x % m;
  const int64_t result = r == 0 ? whenZero : r;
  if (result < std::numeric_limits<int32_t>::min() ||
      result > std::numeric_limits<int32_t>::max()) {
    throw RangeError("ModOr: result " + std::to_string(result) + " does not fit 32 bits");
  }
  return result;
}

double SignStartLon(uint8_t sign) {
  return sign * 30.0 - 30.0;
}

uint8_t SignNumber(double lon) {
  return CheckedFromWhole<uint8_t>(std::trunc(lon / 30) + 1, "SignNumber");
}

}  // namespace kes
