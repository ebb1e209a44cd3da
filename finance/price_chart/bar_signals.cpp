#include "finance/price_chart/bar_signals.h"

#include <algorithm>
#include <string>

#include "core/model/base/errors.h"

namespace kes {

uint8_t BarPattern5(const TPriceBarA& bars, int32_t i, int32_t margin, double upper, double lower) {
  if (i < 0 || static_cast<int64_t>(i) + 4 >= static_cast<int64_t>(bars.size())) {
    throw RangeError("BarPattern5: bars " + std::to_string(i) + ".." +
                     std::to_string(static_cast<int64_t>(i) + 4) + " are outside " +
                     std::to_string(bars.size()) + " bars");
  }
  const size_t at = static_cast<size_t>(i);
  const TPriceBar& b1 = bars[at + 1];
  const double bodyTop = std::max(b1.Open, b1.Close);
  const double bodyBottom = std::min(b1.Open, b1.Close);
  bool rise, fall;
  if (i == 0) {
    rise = bodyTop + margin < upper;
    fall = bodyBottom - margin > lower;
  } else {
    rise = bodyTop < bars[at].Close;
    fall = bodyBottom > bars[at].Close;
  }
  const TPriceBar &b2 = bars[at + 2], &b3 = bars[at + 3], &b4 = bars[at + 4];
  if (b2.Low < b4.Low && b2.Low < b3.Low && b2.Low < b1.Low && rise) return 1;
  if (b2.High > b4.High && b2.High > b3.High && b2.High > b1.High && fall) return 4;
  return 0;
}

uint8_t ClassifySignal(int32_t mode, bool confirm, double v0, double v1, double v2, double v3) {
  const bool pos4 = v0 > 0 && v1 > 0 && v2 > 0 && v3 > 0;
  const bool neg4 = v0 < 0 && v1 < 0 && v2 < 0 && v3 < 0;
  const bool pos3 = v3 > 0 && v2 > 0 && v1 > 0;
  const bool neg3 = v3 < 0 && v2 < 0 && v1 < 0;
  // The tests run in this order and a later true test replaces an earlier result.
  uint8_t r = sgNone;
  if (mode == 0) {
    if (v2 < v3 && v2 < v1 && v1 < v0 && neg4) r = sgBottom;
    if (v2 > v3 && v2 > v1 && v1 > v0 && pos4) r = sgTop;
    if (v2 < v3 && v2 < v1 && neg3 && v0 > 0) r = sgBottom;
    if (v2 > v3 && v2 > v1 && pos3 && v0 < 0) r = sgTop;
    if (v2 < v3 && v2 < v1 && v1 < v0 && pos4) r = sgUpValley;
    if (v2 > v3 && v2 > v1 && v1 > v0 && neg4) r = sgDownValley;
    if (v3 < 0 && v2 > 0 && v1 < 0) r = sgDownValley;
    if (v3 > 0 && v2 < 0 && v1 > 0) r = sgUpValley;
  } else if (mode == 1) {
    if (v1 < v2 && v1 < v0 && neg4 && confirm) r = sgBottom;
    if (v1 > v2 && v1 > v0 && pos4 && confirm) r = sgTop;
    if (v1 < v2 && v1 < v0 && pos4 && confirm) r = sgUpValley;
    if (v1 > v2 && v1 > v0 && neg4 && confirm) r = sgDownValley;
    if (v2 < 0 && v1 > 0 && v0 < 0) r = sgDownValley;
    if (v2 > 0 && v1 < 0 && v0 > 0) r = sgUpValley;
  }
  return r;
}

}  // namespace kes
