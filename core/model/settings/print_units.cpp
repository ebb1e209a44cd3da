#include "core/model/settings/print_units.h"

#include <cstdlib>
#include <limits>
#include <string>

#include "core/model/base/checked.h"
#include "core/model/base/errors.h"

namespace kes {

int32_t MarginToPixels(int32_t resolution, int32_t value) {
  // In integers: the product of two 32-bit values is exact in 64 bits, and a tie such as
  // 2.5 must be seen as one.
  const int64_t product = int64_t{resolution} * value;
  int64_t quotient = product / 100;
  const int64_t twiceRest = 2 * std::llabs(product % 100);
  const int64_t away = product < 0 ? -1 : 1;
  if (twiceRest > 100 || (twiceRest == 100 && quotient % 2 != 0)) quotient += away;
  if (quotient < std::numeric_limits<int32_t>::min() ||
      quotient > std::numeric_limits<int32_t>::max()) {
    throw RangeError("MarginToPixels: " + std::to_string(resolution) + " x " +
                     std::to_string(value) + " / 100 does not fit a 32-bit integer");
  }
  return static_cast<int32_t>(quotient);
}

int32_t InchesToTwips(double inches) {
  return RoundChecked<int32_t>(inches * 1440, "InchesToTwips");
}

int32_t PixelsToTwips(int32_t pixels, int32_t pixelsPerInch) {
  if (pixelsPerInch == 0) throw RangeError("PixelsToTwips: 0 pixels per inch");
  return InchesToTwips(static_cast<double>(pixels) / pixelsPerInch);
}

}  // namespace kes
