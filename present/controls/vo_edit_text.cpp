#include "present/controls/vo_edit_text.h"

#include <cmath>
#include <cstdlib>

#include "core/astro/math/dms.h"
#include "core/model/base/errors.h"
#include "core/model/text/number_text.h"
#include "core/model/text/text_format.h"
#include "present/controls/edit_mask.h"
#include "present/controls/field_text.h"
#include "present/controls/value_bounds.h"

namespace kes {
namespace {

constexpr int kZoneLength = 5;  // two blanks and the zone, cut off before reading a date
constexpr int kYearField = 7;   // 1-based start of the five-position year field
constexpr int kVoYearWidth = 5;
constexpr int kTimeSearch = 12;  // first position after the year where the time may begin

int DayPos(bool dayFirst) {
  return dayFirst ? 1 : 4;
}
int MonthPos(bool dayFirst) {
  return dayFirst ? 4 : 1;
}

// 1-based position of the first ":" after the year field, 0 when there is none.
int TimeColon(const QString& text) {
  return static_cast<int>(text.indexOf(u':', kTimeSearch - 1)) + 1;
}

// The raw fields of a date text, trimmed; the year filtered as the date mode filters.
struct TRawDate {
  QString Day, Month, Year, Hours, Minutes, Seconds;
};

TRawDate RawDate(const QString& text, const TVOEditDateLayout& l) {
  const QString s = text.left(std::max<qsizetype>(0, text.size() - kZoneLength));
  TRawDate r;
  r.Day = CopyText(s, DayPos(l.DayFirst), 2).trimmed();
  r.Month = CopyText(s, MonthPos(l.DayFirst), 2).trimmed();
  r.Year = FilterNumberText(CopyText(s, kYearField, kVoYearWidth).trimmed(), imDate, l.DecimalSepar,
                            l.TimeSeparator, l.DateSeparator);
  if (const int p = TimeColon(s); p > 0) {
    r.Hours = CopyText(s, p - 2, 2).trimmed();
    r.Minutes = CopyText(s, p + 1, 2).trimmed();
    r.Seconds = CopyText(s, p + 4, 2).trimmed();
  }
  return r;
}

// A field's number, fallback when it is empty; a field that is no number gives fallback
// and marks the text as corrected.
int FieldNumber(const QString& field, int fallback, bool& corrected) {
  if (field.isEmpty()) return fallback;
  if (const auto n = WholeNumber(field)) return *n;
  corrected = true;
  return fallback;
}

// Replaces value by bound when it lies beyond it on the given side.
void Limit(int& value, int bound, bool upper, bool& corrected) {
  if (upper ? value > bound : value < bound) {
    value = bound;
    corrected = true;
  }
}

QString DateLine(const QString& day, const QString& month, const QString& year, int hours,
                 int minutes, int seconds, const TVOEditDateLayout& l) {
  const QString& first = l.DayFirst ? day : month;
  const QString& second = l.DayFirst ? month : day;
  return first + l.DateSeparator + second + l.DateSeparator + year.leftJustified(kVoYearWidth) +
         QStringLiteral("   ") + TwoDigits(hours) + l.TimeSeparator + TwoDigits(minutes) +
         l.TimeSeparator + TwoDigits(seconds) + QStringLiteral("  ") + l.ZoneAbb;
}

}  // namespace

QString DecimalMask(QChar decimalSepar) {
  return QStringLiteral("!#999") + MaskLiteral(decimalSepar) + QStringLiteral("9999;1; ");
}

QString Base60Mask(QChar decimalSepar, QChar timeSeparator) {
  return QStringLiteral("!#999") + MaskLiteral(decimalSepar) + QStringLiteral("99") +
         MaskLiteral(timeSeparator) + QStringLiteral("99;1; ");
}

QString DateMask(QChar timeSeparator) {
  const QString t = MaskLiteral(timeSeparator);
  return QStringLiteral("99/99/#9999   99") + t + QStringLiteral("99") + t +
         QStringLiteral("99  >lll;1; ");
}

QString FilterNumberText(const QString& text, TInputMode mode, QChar decimalSepar,
                         QChar timeSeparator, QChar dateSeparator) {
  QString out;
  for (const QChar c : text) {
    bool keep = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == decimalSepar;
    if (mode == imBase60) keep = keep || c == timeSeparator;
    if (mode == imDate) keep = keep || c == u':' || c == dateSeparator;
    if (keep) out += c;
  }
  return out;
}

TNumberRead ReadDecimalText(const QString& text, QChar decimalSepar) {
  // Blanks are the mask's empty places. Anything else that is not part of a number makes the
  // text no number: a character dropped could leave another number ("12a5" is not 125). The
  // separator may be the control's, a point or a comma, once.
  QString s;
  int separators = 0;
  bool other = false;
  for (const QChar c : text) {
    if (c == u' ') continue;
    if (c == decimalSepar || c == u'.' || c == u',') {
      ++separators;
      s += u'.';
    } else if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-') {
      s += c;
    } else {
      other = true;
    }
  }
  TNumberRead r;
  try {
    // Nothing left (letters only) is no number either: an empty text is the caller's case.
    if (other || separators > 1 || s.isEmpty()) throw ConvertError("no number");
    r.Value = StrToFloatDot(s.toStdString());
  } catch (const ConvertError&) {
    r.Value = 0;
    r.Errors << ControlsTr("Invalid decimal value");
  }
  return r;
}

TNumberRead ReadBase60Text(const QString& text, QChar decimalSepar, QChar timeSeparator) {
  const QString s = FilterNumberText(text, imBase60, decimalSepar, timeSeparator, u'\0');
  // 1-based positions, 0 when absent.
  const int d = static_cast<int>(s.indexOf(decimalSepar)) + 1;
  const int t = static_cast<int>(s.indexOf(timeSeparator)) + 1;
  const int m = static_cast<int>(s.indexOf(u'-')) + 1;
  TNumberRead r;
  const auto part = [&r](const QString& field, const char* error) {
    if (const auto n = WholeNumber(field)) return *n;
    r.Errors << ControlsTr(error);
    return 0;
  };
  const long long degrees = std::llabs(part(CopyText(s, 1, d - 1), "Invalid degrees"));
  const int minutes = part(CopyText(s, d + 1, t - d - 1), "Invalid minutes");
  const int seconds = part(CopyText(s, t + 1, static_cast<int>(s.size())), "Invalid seconds");
  const double sign = m > 0 && m < d ? -1 : 1;
  r.Value = sign * (static_cast<double>(degrees) + minutes / 60.0 + seconds / 3600.0);
  return r;
}

QString DecimalText(double value, QChar decimalSepar) {
  QString s = QString::fromStdString(FloatToStrDot(value));
  if (const qsizetype at = s.indexOf(u'.'); at >= 0) s[at] = decimalSepar;
  return s;
}

QString Base60Text(double value, QChar decimalSepar, QChar timeSeparator) {
  const QString picture = QStringLiteral("DD") + decimalSepar + QStringLiteral("MM") +
                          timeSeparator + QStringLiteral("SS");
  return QString::fromStdString(FormatDegrees(picture.toStdString(), 1, value));
}

QString VOEditDateText(double jd, const TVOEditDateLayout& l) {
  const TCalendarMoment m = JDToCalendarDate(l.Calendar, jd);
  return DateLine(TwoDigits(m.Day), TwoDigits(m.Month),
                  QString::fromStdString(FormatDot("%.4d", m.Year)), m.Hour, m.Minute, m.Second, l);
}

TDateTextCheck CheckDateText(const QString& text, const TVOEditDateLayout& l) {
  const TRawDate raw = RawDate(text, l);
  bool corrected = false;
  int day = FieldNumber(raw.Day, 1, corrected);
  int month = FieldNumber(raw.Month, 1, corrected);
  QString yearText = raw.Year.isEmpty() ? QStringLiteral("2000") : raw.Year;
  const auto year = WholeNumber(yearText);
  if (!year) {
    yearText = QStringLiteral("2000");
    corrected = true;
  }
  Limit(day, 1, false, corrected);
  Limit(month, 1, false, corrected);
  Limit(month, 12, true, corrected);
  Limit(day, MonthLength(month, year.value_or(2000), l.Calendar), true, corrected);

  int hours = FieldNumber(raw.Hours, 0, corrected);
  int minutes = FieldNumber(raw.Minutes, 0, corrected);
  int seconds = FieldNumber(raw.Seconds, 0, corrected);
  Limit(hours, 23, true, corrected);
  Limit(minutes, 59, true, corrected);
  Limit(seconds, 59, true, corrected);

  if (!corrected) return {text, false};
  return {DateLine(TwoDigits(day), TwoDigits(month), yearText, hours, minutes, seconds, l), true};
}

TDateFields SplitDateText(const QString& text, const TVOEditDateLayout& l) {
  const TRawDate raw = RawDate(text, l);
  bool unused = false;
  TDateFields f;
  f.Day = FieldNumber(raw.Day, 1, unused);
  f.Month = FieldNumber(raw.Month, 1, unused);
  f.Year = FieldNumber(raw.Year, 1, unused);
  f.Hour = FieldNumber(raw.Hours, 0, unused);
  f.Minute = FieldNumber(raw.Minutes, 0, unused);
  f.Second = FieldNumber(raw.Seconds, 0, unused);
  CarryDMS(f.Hour, f.Minute, f.Second);
  return f;
}

QString LockedPart(const QString& text, TLockedData part, bool dayFirst) {
  switch (part) {
    case ldNone:
      return {};
    case ldDay:
      return CopyText(text, DayPos(dayFirst), 2);
    case ldMonth:
      return CopyText(text, MonthPos(dayFirst), 2);
    case ldYear:
      return CopyText(text, kYearField, 4);
    case ldTime: {
      const int p = TimeColon(text);
      return p > 0 ? CopyText(text, p - 2, 8) : QString();
    }
    case ldTimeZone:
      return text.right(3);
  }
  return {};
}

QString LockedPartName(TLockedData part) {
  switch (part) {
    case ldNone:
      return {};
    case ldDay:
      return ControlsTr("Day");
    case ldMonth:
      return ControlsTr("Month");
    case ldYear:
      return ControlsTr("Year");
    case ldTime:
      return ControlsTr("Time");
    case ldTimeZone:
      return ControlsTr("Time Zone");
  }
  return {};
}

}  // namespace kes
