#include "present/controls/value_bounds.h"

#include <QCoreApplication>
#include <cmath>

#include "core/astro/time/date_text.h"
#include "core/model/base/errors.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"

namespace kes {

QString ControlsTr(const char* text) {
  return QCoreApplication::translate("TVOEdit", text);
}

QString BoundText(double value, const TBoundsFormat& format) {
  if (format.Dates) {
    try {
      // A date as the interface language writes it ("15 июня 1990").
      return QString::fromStdString(FormatJD(Lng == lngRussian ? "dd MG yyyy" : "MM dd, yyyy", Lng,
                                             format.Calendar == caJulian, value));
    } catch (const RangeError&) {
      // A moment beyond every calendar year: the number itself says what was typed.
      return QString::fromStdString(FloatToStrDot(value));
    }
  }
  // A bound with a fraction is written whole: rounded, it would name a value refused.
  if (!std::isfinite(value) || value != std::nearbyint(value)) {
    return QString::fromStdString(FloatToStrDot(value));
  }
  std::string whole = FormatDot("%.0f", std::nearbyint(value));
  if (whole == "-0") whole = "0";
  return QString::fromStdString(whole);
}

TBoundsCheck CheckBounds(double value, double minValue, double maxValue,
                         const TBoundsFormat& format) {
  if (value < minValue) {
    return {minValue, ControlsTr("Value (%1) is less then minimum allowed (%2)\n\rSubstituted "
                                 "with the closest one.")
                          .arg(BoundText(value, format), BoundText(minValue, format))};
  }
  if (value > maxValue) {
    return {maxValue, ControlsTr("Value (%1) is greater then maximum allowed (%2)\n\rSubstituted "
                                 "with the closest one.")
                          .arg(BoundText(value, format), BoundText(maxValue, format))};
  }
  return {value, {}};
}

}  // namespace kes
