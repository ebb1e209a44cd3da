#include "finance/price_chart/digital_filter.h"

#include <algorithm>

#include "core/model/base/checked.h"
#include "core/model/names/interface_tables.h"
#include "finance/price_chart/applied_price.h"
#include "finance/price_chart/digital_filter_tables.h"

namespace kes {

std::span<const double> FilterCoefficients(int32_t type) {
  switch (type) {
    case 7:
      return FilterTLS;
    case 8:
      return FilterTLF;
    case 9:
      return FilterTLSD;
    case 10:
      return FilterTLFD;
    default:
      throw RangeError("FilterCoefficients: the filter type " + std::to_string(type) +
                       " is outside 7..10");
  }
}

std::string ApplyDigitalFilter(const TPriceBarA& bars, int32_t type, std::vector<double>& series) {
  series.clear();
  if (type < kFirstFilterType || type > kLastFilterType) {
    return "ApplyDigitalFilter(): the filter type " + std::to_string(type) +
           " is outside 7..10\r\n";
  }
  const std::span<const double> c = FilterCoefficients(type);
  const size_t last = c.size() - 1, count = bars.size();
  if (count <= last) {
    return "ApplyDigitalFilter(): the filter " + std::string(DrawingToolNames[type]) +
           " needs more than " + std::to_string(last) + " bars; there are " +
           std::to_string(count) + "\r\n";
  }
  // The closes side by side, checked as they are copied.
  std::vector<double> close(count);
  bool bad = false;
  for (size_t i = 0; i < count; ++i) close[i] = CheckedPrice<0>(bars[i], bad);
  if (bad) return CheckPrices(bars, pfClose, "ApplyDigitalFilter");

  // Every output is summed over k in the order c0 .. cN. Looping over a block of outputs
  // inside, four coefficients at a time, keeps that order for each output while the compiler
  // works on several outputs at once and each output is loaded and stored once per four.
  const size_t n = count - last;
  series.assign(n, 0.0);
  constexpr size_t kBlock = 256;  // outputs kept in the first-level cache while k runs
  for (size_t begin = 0; begin < n; begin += kBlock) {
    double* out = series.data();
    const size_t end = std::min(n, begin + kBlock);
    size_t k = 0;
    for (; k + 3 <= last; k += 4) {
      const double c0 = c[k], c1 = c[k + 1], c2 = c[k + 2], c3 = c[k + 3];
      const double* x = close.data() + k;
      for (size_t i = begin; i < end; ++i) {
        out[i] = (((out[i] + c0 * x[i]) + c1 * x[i + 1]) + c2 * x[i + 2]) + c3 * x[i + 3];
      }
    }
    for (; k <= last; ++k) {
      const double ck = c[k];
      const double* x = close.data() + k;
      for (size_t i = begin; i < end; ++i) out[i] += ck * x[i];
    }
  }
  return {};
}

}  // namespace kes
