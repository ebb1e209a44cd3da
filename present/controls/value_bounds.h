// The bounds check of the entry controls: a value below the least or above the greatest
// allowed is replaced by that bound, and the user is told with both numbers.
#pragma once

#include <QString>

#include "present/controls/calendar_date.h"

namespace kes {

struct TBoundsCheck {
  double Value = 0;  // the value, or the bound it was replaced by
  QString Message;   // empty when the value was within the bounds
};

// How values appear in the message: whole numbers, or dates of Julian days ("January 01,
// 2000") in the given calendar with the month names of the interface language.
struct TBoundsFormat {
  bool Dates = false;
  TCalendar Calendar = caGregorian;
};

// A value as the messages write it: a whole number, or the date of a Julian day.
QString BoundText(double value, const TBoundsFormat& format);

// value, minValue and maxValue are Julian days when format.Dates is set. A value that is
// not a number passes unchanged.
TBoundsCheck CheckBounds(double value, double minValue, double maxValue,
                         const TBoundsFormat& format);

// A text of the entry controls (their messages and captions) in the interface language.
QString ControlsTr(const char* text);

}  // namespace kes
