// The texts of TVOEdit: reading and writing a number in each input mode, checking a date
// text field by field, and the parts of a date that can be locked. Pure functions of the
// text and the control's settings; positions in the comments are 1-based, as in the mask.
//
// Date texts are laid out by the mask "99/99/#9999   99:99:99  >lll": day and month (order
// by the locale) at 1-2 and 4-5, the year field at 7-11 (sign or digit, then digits, left
// aligned), three blanks, hours at 15-16, minutes at 18-19, seconds at 21-22, two blanks and
// the three-letter zone at 25-27.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "present/controls/calendar_date.h"

namespace kes {

enum TInputMode : uint8_t { imDecimal, imBase60, imDate };
enum TLockedData : uint8_t { ldNone, ldDay, ldMonth, ldYear, ldTime, ldTimeZone };

// Masks in the original syntax (edit_mask.h) that each mode sets; the separators are
// literals.
QString DecimalMask(QChar decimalSepar);
QString Base60Mask(QChar decimalSepar, QChar timeSeparator);
QString DateMask(QChar timeSeparator);

// The characters a mode reads: the digits, "+", "-" and decimalSepar; base-60 also the time
// separator; dates also ":" and the date separator.
QString FilterNumberText(const QString& text, TInputMode mode, QChar decimalSepar,
                         QChar timeSeparator, QChar dateSeparator);

// A number read from a text, and the extraction errors met ("Invalid decimal value",
// "Invalid degrees", ...): each stands for one message.
struct TNumberRead {
  double Value = 0;
  QStringList Errors;
};
// A decimal number, its separator decimalSepar, a point or a comma (once); blanks (the
// mask's empty places) are left out. 0 and "Invalid decimal value" when the text is no number
// or holds any other character.
TNumberRead ReadDecimalText(const QString& text, QChar decimalSepar);
// sign, degrees, minutes and seconds around decimalSepar (the degree sign) and the time
// separator; a part that is no whole number counts as 0 and gives its error.
TNumberRead ReadBase60Text(const QString& text, QChar decimalSepar, QChar timeSeparator);

// Up to 15 significant digits, decimalSepar in place of the point: 1.5 gives "1,5".
QString DecimalText(double value, QChar decimalSepar);
// Sign, degrees, separator, minutes and seconds in two digits: 12.5 gives 12°30'00.
QString Base60Text(double value, QChar decimalSepar, QChar timeSeparator);

// How a date text of the control is laid out and read.
struct TVOEditDateLayout {
  bool DayFirst = true;
  QChar DateSeparator = u'/';
  QChar TimeSeparator = u':';  // written between the time fields
  QChar DecimalSepar = u'.';   // kept by the year's filter
  QString ZoneAbb = QStringLiteral("GMT");
  TCalendar Calendar = caGregorian;
};

// The text of a Julian day.
QString VOEditDateText(double jd, const TVOEditDateLayout& layout);

// A date text with impossible fields replaced by the nearest possible ones: day and month
// below 1 become 1, a month above 12 becomes 12, a day past the month's end (by the leap
// rule of the layout's calendar) the last day, hours above 23 become 23, minutes and seconds
// above 59 become 59. Empty day and month fields read 01, an empty year 2000, empty time
// fields 00. Text is rebuilt only when something was corrected.
struct TDateTextCheck {
  QString Text;
  bool Corrected = false;
};
TDateTextCheck CheckDateText(const QString& text, const TVOEditDateLayout& layout);

// The fields of a date text as Value reads them: empty day and month read 1, an empty year
// 1, empty time fields 0; seconds and minutes of 60 and more carry.
struct TDateFields {
  int Year = 1;
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};
TDateFields SplitDateText(const QString& text, const TVOEditDateLayout& layout);

// The locked part of a date text, and its name in the locked message ("Day", "Month",
// "Year", "Time", "Time Zone"); ldNone has neither.
QString LockedPart(const QString& text, TLockedData part, bool dayFirst);
QString LockedPartName(TLockedData part);

}  // namespace kes
