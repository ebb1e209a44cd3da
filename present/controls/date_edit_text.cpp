#include "present/controls/date_edit_text.h"

#include "core/astro/math/dms.h"
#include "core/model/text/number_text.h"
#include "present/controls/edit_mask.h"
#include "present/controls/field_text.h"

namespace kes {
namespace {

constexpr int kYearWidth = 5;
constexpr int kYearAndBlanks = 7;
constexpr int kYearDigitsLimit = 9999;  // a sign and four digits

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

bool DateTextPossible(const QString& text, const TDateEditLayout& l) {
  const bool amer = l.DateFormat == dfAmer;
  // Fields by the separators as they stand in the text.
  const qsizetype s1 = text.indexOf(l.DateSeparator);
  const qsizetype s2 = s1 < 0 ? -1 : text.indexOf(l.DateSeparator, s1 + 1);
  if (s2 < 0) return false;
  const QString first = text.left(s1);
  const QString second = text.mid(s1 + 1, s2 - s1 - 1);
  const std::optional<int> year = WholeNumber(text.mid(s2 + 1, kYearWidth));
  const std::optional<int> month = WholeNumber(amer ? first : second);
  const std::optional<int> day = WholeNumber(amer ? second : first);
  if (!InRange(year, -kYearDigitsLimit, kYearDigitsLimit) || !InRange(month, 1, 12)) return false;
  if (!InRange(day, 1, MonthLength(*month, *year, l.Calendar))) return false;
  if (const qsizetype t = TimeSeparatorAt(text, s2 + 1, l.TimeSeparator); t >= 0) {
    const auto timeField = [](const QString& field, int low, int high) {
      return field.trimmed().isEmpty() || InRange(WholeNumber(field), low, high);
    };
    if (!timeField(t < 2 ? QString() : text.mid(t - 2, 2), amer ? 1 : 0, amer ? 12 : 23) ||
        !timeField(text.mid(t + 1, 2), 0, 59) || !timeField(text.mid(t + 4, 2), 0, 59)) {
      return false;
    }
  }
  return !amer || Suffix(text) == QStringLiteral("AM") || Suffix(text) == QStringLiteral("PM");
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
