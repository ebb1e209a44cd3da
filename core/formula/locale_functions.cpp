#include "core/formula/locale_functions.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <cmath>

#include "core/astro/time/calendar.h"
#include "core/astro/time/date_time.h"
#include "core/formula/date_picture.h"
#include "core/formula/function_args.h"

namespace kes {
namespace {

constexpr int kMsPerDay = 86400000;

QString QText(const TValue& v) {
  return QString::fromStdU32String(ToText(v));
}

TValue TextValue(const QString& s) {
  return TValue::Text(s.toStdU32String());
}

// Drops the letters of a format outside its quoted texts.
QString WithoutLetter(const QString& format, QChar letter) {
  QString out;
  bool quoted = false;
  for (const QChar c : format) {
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == letter) continue;
    out.push_back(c);
  }
  return out.trimmed();
}

// The short date format, a two-digit year widened to four digits.
QString ShortDateFormat() {
  QString f = QLocale().dateFormat(QLocale::ShortFormat);
  if (!f.contains(QLatin1String("yyyy"))) f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  return f;
}

// The long time format without the time zone, which a time of day does not have.
QString TimeFormat(bool full) {
  return WithoutLetter(QLocale().timeFormat(full ? QLocale::LongFormat : QLocale::ShortFormat),
                       u't');
}

// The first character of a format that is no field letter: its separator.
std::string SeparatorOf(const QString& format, const char* fallback) {
  for (const QChar c : format) {
    if (!c.isLetter() && c != u'\'' && !c.isSpace()) return QString(c).toStdString();
  }
  return fallback;
}

struct TDateAndTime {
  QDate Date;
  QTime Time;
};

TDateAndTime Split(double dateTime) {
  const TDayAndTime t = SplitJD(DateTimeToJD(dateTime), false, kMsPerDay);
  const auto jdn = static_cast<qint64>(std::llround(JulDayGregorian(t.Day, t.Month, t.Year, 12)));
  return {QDate::fromJulianDay(jdn), QTime::fromMSecsSinceStartOfDay(static_cast<int>(t.Units))};
}

double DateValue(const QDate& date) {
  return static_cast<double>(date.toJulianDay()) - (kDateTimeZeroJD + 0.5);
}

double TimeValue(const QTime& time) {
  return static_cast<double>(time.msecsSinceStartOfDay()) / kMsPerDay;
}

QString DateText(double dateTime, bool full) {
  const QDate d = Split(dateTime).Date;
  return full ? QLocale().toString(d, QLocale::LongFormat)
              : QLocale().toString(d, ShortDateFormat());
}

QString TimeText(double dateTime, bool full) {
  return QLocale().toString(Split(dateTime).Time, TimeFormat(full));
}

QDate ReadDate(const QString& text) {
  const QString t = text.trimmed();
  for (const QString& format : {ShortDateFormat(), QLocale().dateFormat(QLocale::ShortFormat)}) {
    const QDate d = QLocale().toDate(t, format);
    if (d.isValid()) return d;
  }
  return {};
}

QTime ReadTime(const QString& text) {
  const QString t = text.trimmed();
  for (const bool full : {true, false}) {
    const QTime time = QLocale().toTime(t, TimeFormat(full));
    if (time.isValid()) return time;
  }
  return {};
}

double CheckedDate(const QDate& d) {
  if (!d.isValid()) throw std::invalid_argument("not a date");
  return DateValue(d);
}

class TLocaleNames : public IDateTimeNames {
 public:
  std::string MonthName(int month, bool full) const override {
    return QLocale()
        .monthName(month, full ? QLocale::LongFormat : QLocale::ShortFormat)
        .toStdString();
  }
  std::string DayName(int weekday, bool full) const override {
    const int qtDay = weekday == 1 ? 7 : weekday - 1;  // Qt counts from Monday
    return QLocale()
        .dayName(qtDay, full ? QLocale::LongFormat : QLocale::ShortFormat)
        .toStdString();
  }
  std::string DateText(double dateTime, bool full) const override {
    return kes::DateText(dateTime, full).toStdString();
  }
  std::string TimeText(double dateTime, bool full) const override {
    return kes::TimeText(dateTime, full).toStdString();
  }
  std::string AmPm(bool pm) const override {
    return (pm ? QLocale().pmText() : QLocale().amText()).toStdString();
  }
  std::string DateSeparator() const override { return SeparatorOf(ShortDateFormat(), "/"); }
  std::string TimeSeparator() const override { return SeparatorOf(TimeFormat(true), ":"); }
};

int Compare(const TRCKParams& p, Qt::CaseSensitivity sensitivity) {
  QCollator collator{QLocale()};
  collator.setCaseSensitivity(sensitivity);
  const int c = collator.compare(QText(Arg(p, 0)), QText(Arg(p, 1)));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

void FnDateToStr(const TRCKParams& p, TValue& r) {
  r = TextValue(DateText(ToDouble(Arg(p, 0)), false));
}

void FnStrToDate(const TRCKParams& p, TValue& r) {
  r = TValue::DateTime(CheckedDate(ReadDate(QText(Arg(p, 0)))));
}

void FnTimeToStr(const TRCKParams& p, TValue& r) {
  r = TextValue(TimeText(ToDouble(Arg(p, 0)), true));
}

void FnStrToTime(const TRCKParams& p, TValue& r) {
  const QTime t = ReadTime(QText(Arg(p, 0)));
  if (!t.isValid()) throw std::invalid_argument("not a time");
  r = TValue::DateTime(TimeValue(t));
}

void FnDateTimeToStr(const TRCKParams& p, TValue& r) {
  const double dt = ToDouble(Arg(p, 0));
  QString text = DateText(dt, false);
  if (Split(dt).Time.msecsSinceStartOfDay() != 0) text += u' ' + TimeText(dt, true);
  r = TextValue(text);
}

void FnStrToDateTime(const TRCKParams& p, TValue& r) {
  const QString text = QText(Arg(p, 0)).trimmed();
  // The date, or the date and a time after one of its blanks.
  if (const QDate d = ReadDate(text); d.isValid()) {
    r = TValue::DateTime(DateValue(d));
    return;
  }
  for (qsizetype at = text.indexOf(u' '); at > 0; at = text.indexOf(u' ', at + 1)) {
    const QDate d = ReadDate(text.left(at));
    const QTime t = ReadTime(text.mid(at + 1));
    if (d.isValid() && t.isValid()) {
      r = TValue::DateTime(DateValue(d) + TimeValue(t));
      return;
    }
  }
  throw std::invalid_argument("not a date and time");
}

void FnFormatDateTime(const TRCKParams& p, TValue& r) {
  r = TValue::Utf8(FormatDateTimePicture(ToUtf8(Arg(p, 0)), ToDouble(Arg(p, 1)), TLocaleNames()));
}

void FnAnsiCompareStr(const TRCKParams& p, TValue& r) {
  r = TValue::Integer(Compare(p, Qt::CaseSensitive));
}

void FnAnsiCompareText(const TRCKParams& p, TValue& r) {
  r = TValue::Integer(Compare(p, Qt::CaseInsensitive));
}

void FnAnsiSameStr(const TRCKParams& p, TValue& r) {
  r = TValue::Boolean(Compare(p, Qt::CaseSensitive) == 0);
}

void FnAnsiSameText(const TRCKParams& p, TValue& r) {
  r = TValue::Boolean(Compare(p, Qt::CaseInsensitive) == 0);
}

void FnAnsiUpperCase(const TRCKParams& p, TValue& r) {
  r = TextValue(QLocale().toUpper(QText(Arg(p, 0))));
}

void FnAnsiLowerCase(const TRCKParams& p, TValue& r) {
  r = TextValue(QLocale().toLower(QText(Arg(p, 0))));
}

}  // namespace kes
