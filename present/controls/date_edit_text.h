// The texts of TvoDateEdit: its mask, the text of a moment, the check of a typed text's
// fields, and the reading of its fields. Pure functions; positions in the comments are
// 1-based.
//
// Layout ("/" and ":" stand for the locale's separators): the first field (day for dfEuro,
// month for dfAmer) at 1-2, the second at 4-5, the year field at 7-11 (four digits and a
// blank, or a sign and four digits), two blanks, hours at 14-15, minutes at 17-18, seconds at
// 20-21; dfAmer adds a blank and AM or PM at 23-24.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

#include "present/controls/calendar_date.h"
#include "present/controls/vo_edit_text.h"

namespace kes {

enum TDateFormat : uint8_t {
  dfEuro,  // day first, hours 0-23
  dfAmer,  // month first, hours 1-12 with AM or PM
};

struct TDateEditLayout {
  TDateFormat DateFormat = dfEuro;
  QChar DateSeparator = u'/';
  QChar TimeSeparator = u':';
  TCalendar Calendar = caGregorian;
};

// The mask in the original syntax (edit_mask.h), separators as literals.
QString DateEditMask(const TDateEditLayout& layout);

// The text of a moment; dfAmer shows hour 0 as 12 AM and 13-23 as 1-11 PM.
QString DateEditText(const TCalendarMoment& moment, const TDateEditLayout& layout);

// Whether every field of the text is possible: the year a whole number (a sign and four
// digits at most), the month 1..12, the day 1..the month's length (the calendar's leap
// rule), hours 0..23 (dfAmer 1..12), minutes and seconds 0..59 (a blank time field reads 0),
// and for dfAmer the suffix AM or PM. Nothing is repaired: a text that fails is refused as
// a whole, never read as another date.
bool DateTextPossible(const QString& text, const TDateEditLayout& layout);

// The fields as Value reads them: empty day and month read 1, an empty year 2000, empty
// time fields 0; seconds and minutes of 60 and more carry; dfAmer turns 12 AM into hour 0
// and adds 12 to the hours before 12 PM.
TDateFields SplitDateEditText(const QString& text, const TDateEditLayout& layout);

}  // namespace kes
