#include "present/controls/value_bounds.h"

#include <cmath>

#include "core/astro/time/date_text.h"
#include "core/model/base/errors.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"

namespace kes {
namespace {

QString BoundText(double value, const TBoundsFormat& format) {
  if (format.Dates) {
    try {
      return QString::fromStdString(
          FormatJD("MM dd, yyyy", Lng, format.Calendar == caJulian, value));
    } catch (const RangeError&) {
      // A moment beyond every calendar year: the number itself says what was typed.
      return QString::fromStdString(FloatToStrDot(value));
    }
  }
  if (!std::isfinite(value)) return QString::fromStdString(FloatToStrDot(value));
  std::string whole = FormatDot("%.0f", std::nearbyint(value));
  if (whole == "-0") whole = "0";
  return QString::fromStdString(whole);
}

}  // namespace

TBoundsCheck CheckBounds(double value, double minValue, double maxValue,
                         const TBoundsFormat& format) {
  if (value < minValue) {
    return {minValue, "Value (" + BoundText(value, format) + ") is less then minimum allowed (" +
                          BoundText(minValue, format) + ")\n\rSubstituted with the closest one."};
  }
  if (value > maxValue) {
    return {maxValue, "Value (" + BoundText(value, format) + ") is greater then maximum allowed (" +
                          BoundText(maxValue, format) + ")\n\rSubstituted with the closest one."};
  }
  return {value, {}};
}

}  // namespace kes
