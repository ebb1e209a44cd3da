#include "present/controls/date_edit_text.h"

#include "core/astro/math/dms.h"
#include "core/model/text/number_text.h"
#include "present/controls/edit_mask.h"
#include "present/controls/field_text.h"

namespace kes {
namespace {

constexpr int kYearWidth = 5;
constexpr int kYearAndBlanks = 7;
constexpr int kYearYoungest = -3000;  // the years the default bounds can show
constexpr int kYearOldest = 3000;

bool InRange(const std::optional<int>& n, int low, int high) {
  return n && *n >= low && *n <= high;
}

// 0-based index of the first time separator after the year field, or -1.
qsizetype TimeSeparatorAt(const QString& text, qsizetype yearStart, QChar separator) {
  return text.indexOf(separator, yearStart + kYearWidth);
}

QString Suffix(const QString& text) {
  return text.right(2).toUpper().trimmed();
}

// A field the user is typing: some of its digits are there, not all. A text typed over the
// edit passes through such fields at every key; they are left for the keys still to come.
bool BeingTyped(const QString& field, int digits, TTypedFields typed) {
  if (typed == tfRepair) return false;
  int have = 0;
  for (const QChar c : field) have += c.isDigit() ? 1 : 0;
  const bool sign = field.trimmed().startsWith(u'-') || field.trimmed().startsWith(u'+');
  return (have > 0 || sign) && have < digits;
}

}  // namespace

QString DateEditMask(const TDateEditLayout& l) {
  const QString d = MaskLiteral(l.DateSeparator);
  const QString t = MaskLiteral(l.TimeSeparator);
  const QString body = QStringLiteral("90") + d + QStringLiteral("90") + d +
                       QStringLiteral("#9990  90") + t + QStringLiteral("90") + t +
                       QStringLiteral("90");
  return body + (l.DateFormat == dfAmer ? QStringLiteral(" >LM;1; ") : QStringLiteral(";0; "));
}

QString DateEditText(const TCalendarMoment& m, const TDateEditLayout& l) {
  const bool amer = l.DateFormat == dfAmer;
  int hour = m.Hour;
  QString suffix;
  if (amer) {
    suffix = hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM");
    hour %= 12;
    if (hour == 0) hour = 12;
  }
  const QString first = TwoDigits(amer ? m.Month : m.Day);
  const QString second = TwoDigits(amer ? m.Day : m.Month);
  const QString year = QString::fromStdString(FormatDot("%.4d", m.Year));
  return first + l.DateSeparator + second + l.DateSeparator + year.leftJustified(kYearAndBlanks) +
         TwoDigits(hour) + l.TimeSeparator + TwoDigits(m.Minute) + l.TimeSeparator +
         TwoDigits(m.Second) + suffix;
}

TDateRepair RepairDateText(const QString& text, const TDateEditLayout& l,
                           const TCalendarMoment& today, TTypedFields typed) {
  const bool amer = l.DateFormat == dfAmer;
  // Fields by the separators as they stand in the text.
  const qsizetype s1 = text.indexOf(l.DateSeparator);
  const qsizetype s2 = s1 < 0 ? -1 : text.indexOf(l.DateSeparator, s1 + 1);
  QString first = s1 < 0 ? QString() : text.left(s1);
  QString second = s2 < 0 ? QString() : text.mid(s1 + 1, s2 - s1 - 1);
  QString year = s2 < 0 ? QString() : text.mid(s2 + 1, kYearWidth).trimmed();
  const qsizetype t = s2 < 0 ? -1 : TimeSeparatorAt(text, s2 + 1, l.TimeSeparator);
  QString hours = t < 2 ? QString() : text.mid(t - 2, 2);
  QString minutes = t < 0 ? QString() : text.mid(t + 1, 2);
  QString seconds = t < 0 ? QString() : text.mid(t + 4, 2);
  QString suffix = amer ? Suffix(text) : QString();
  QString& monthField = amer ? first : second;
  QString& dayField = amer ? second : first;

  bool repaired = false;
  constexpr int kLeapYear = 2000;  // a year being typed may still become a leap year
  std::optional<int> y = WholeNumber(year);
  if (BeingTyped(year, 4, typed)) {
    y = kLeapYear;
  } else if (!InRange(y, kYearYoungest, kYearOldest)) {
    y = today.Year;
    year = QString::number(today.Year);
    repaired = true;
  }
  std::optional<int> month = WholeNumber(monthField);
  if (BeingTyped(monthField, 2, typed)) {
    if (!InRange(month, 1, 12)) month = 1;  // January: any day may still come
  } else if (!InRange(month, 1, 12)) {
    month = today.Month;
    monthField = TwoDigits(today.Month);
    repaired = true;
  }
  const int length = MonthLength(*month, *y, l.Calendar);
  if (!BeingTyped(dayField, 2, typed) && !InRange(WholeNumber(dayField), 1, length)) {
    dayField = TwoDigits(length);
    repaired = true;
  }
  if (!BeingTyped(hours, 2, typed) && !InRange(WholeNumber(hours), amer ? 1 : 0, amer ? 12 : 23)) {
    hours = QStringLiteral("00");
    repaired = true;
  }
  for (QString* field : {&minutes, &seconds}) {
    if (!BeingTyped(*field, 2, typed) && !InRange(WholeNumber(*field), 0, 59)) {
      *field = QStringLiteral("00");
      repaired = true;
    }
  }
  if (amer && suffix != QStringLiteral("AM") && suffix != QStringLiteral("PM")) {
    suffix = QStringLiteral("AM");
    repaired = true;
  }
  if (!repaired) return {text, false};
  QString rebuilt = first + l.DateSeparator + second + l.DateSeparator +
                    year.leftJustified(kYearAndBlanks) + hours + l.TimeSeparator + minutes +
                    l.TimeSeparator + seconds;
  if (amer) rebuilt += u' ' + suffix;
  return {rebuilt, true};
}

QString FixAmPm(const QString& text) {
  const QString suffix = Suffix(text);
  if (suffix == QStringLiteral("AM") || suffix == QStringLiteral("PM")) return text;
  return text.left(std::max<qsizetype>(0, text.size() - 2)) + QStringLiteral("AM");
}

TDateFields SplitDateEditText(const QString& text, const TDateEditLayout& l) {
  const bool amer = l.DateFormat == dfAmer;
  const auto number = [](const QString& field, int fallback) {
    return WholeNumber(field).value_or(fallback);
  };
  const int first = number(CopyText(text, 1, 2), 1);
  const int second = number(CopyText(text, 4, 2), 1);
  TDateFields f;
  f.Month = amer ? first : second;
  f.Day = amer ? second : first;
  f.Year = number(CopyText(text, 7, kYearWidth), 2000);
  if (const qsizetype t = TimeSeparatorAt(text, 6, l.TimeSeparator); t >= 0) {
    f.Hour = t < 2 ? 0 : number(text.mid(t - 2, 2), 0);
    f.Minute = number(text.mid(t + 1, 2), 0);
    f.Second = number(text.mid(t + 4, 2), 0);
  }
  CarryDMS(f.Hour, f.Minute, f.Second);
  if (amer) {
    const QString suffix = text.right(2).toUpper();
    if (suffix == QStringLiteral("AM") && f.Hour == 12) f.Hour = 0;
    if (suffix == QStringLiteral("PM") && f.Hour < 12) f.Hour += 12;
  }
  return f;
}

}  // namespace kes
