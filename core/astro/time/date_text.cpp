#include "core/astro/time/date_text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "core/astro/time/date_time.h"
#include "core/model/base/errors.h"
#include "core/model/names/time_names.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"
#include "core/model/text/text_edit.h"

namespace kes {
namespace {

constexpr size_t kMaxFieldDigits = 3;  // width and precision up to 999

[[noreturn]] void BadFormat(std::string_view format) {
  throw ConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

// printf over integer conversions only, with values taken in order. Checked before any
// value reaches snprintf, so no format can read an argument that is not there.
std::string FormatInts(std::string_view format, std::initializer_list<long long> values) {
  std::string out;
  auto next = values.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out.push_back(format[i]);
      continue;
    }
    if (++i < format.size() && format[i] == '%') {
      out.push_back('%');
      continue;
    }
    std::string conversion = "%";
    while (i < format.size() && (format[i] == '-' || format[i] == '0')) conversion += format[i++];
    const auto digits = [&] {
      const size_t start = i;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') conversion += format[i++];
      if (i - start > kMaxFieldDigits) BadFormat(format);
    };
    digits();
    if (i < format.size() && format[i] == '.') {
      conversion += format[i++];
      digits();
    }
    if (i >= format.size() || next == values.end()) BadFormat(format);
    const long long value = *next++;
    char buffer[2048];
    int n = 0;
    switch (format[i]) {
      case 'd':
        n = std::snprintf(buffer, sizeof buffer, (conversion + "lld").c_str(), value);
        break;
      case 'u':
      case 'x':
      case 'X':
        // The values are 32-bit integers, shown unsigned as such.
        n = std::snprintf(buffer, sizeof buffer, (conversion + "ll" + format[i]).c_str(),
                          static_cast<unsigned long long>(static_cast<uint32_t>(value)));
        break;
      default:
        BadFormat(format);
    }
    if (n < 0) BadFormat(format);
    out.append(buffer, std::min(static_cast<size_t>(n), sizeof buffer - 1));
  }
  return out;
}

// An integer field of ParseDateTime14; def when empty or not a number.
int FieldOr(std::string_view text, int def) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? value : def;
}

}  // namespace

std::string FormatJD(std::string_view picture, int language, bool julian, double jd) {
  if (Trim(picture).empty()) return "Empty format string";
  const TCalendarMoment m = RevJulHMS(jd, julian);
  const int weekday = DayOfWeekJD(0, jd) - 1;  // Monday 0
  const auto contains = [](std::string_view text, std::string_view token) {
    return text.find(token) != std::string_view::npos;
  };

  std::string text(picture);
  ReplaceAll(text, "oo", FormatDot("%.2d", m.Month));
  const std::string year = FormatDot("%.4d", m.Year);
  ReplaceAll(text, "yyyy", year);
  ReplaceAll(text, "yy", year.substr(year.size() - 2));

  if (contains(picture, "MM")) {
    ReplaceAll(text, "MM", MonthNames.Name(m.Month - 1, language));
  } else if (contains(picture, "MG")) {
    ReplaceAll(text, "MG", MonthNamesGenitive.Name(m.Month - 1, language));
  } else if (contains(text, "M")) {
    std::string upper = text;
    for (char& c : upper) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (!contains(upper, "MON")) ReplaceAll(text, "M", MonthAbbrevs.Name(m.Month - 1, language));
  }

  if (contains(picture, "dowf")) {
    ReplaceAll(text, "dowf", WeekdayNames.Name(weekday, language));
  } else if (contains(picture, "dow")) {
    ReplaceAll(text, "dow", WeekdayAbbrevs.Name(weekday, language));
  } else {
    ReplaceAll(text, "DOW", WeekdayNames.Name(weekday, language));
  }

  if (contains(picture, "dd")) {
    ReplaceAll(text, "dd", FormatDot("%.2d", m.Day));
  } else if (picture != "DOW") {
    ReplaceAll(text, "d", std::to_string(m.Day));
  }

  ReplaceAll(text, "hh", FormatDot("%.2d", m.Hour));
  ReplaceAll(text, "mm", FormatDot("%.2d", m.Minute));
  ReplaceAll(text, "ss", FormatDot("%.2d", m.Second));
  return text;
}

std::string FormatDateTimePic(std::string_view picture, int language, double dt) {
  return FormatJD(picture, language, false, DateTimeToJD(dt));
}

std::string FormatJDStyle(uint8_t style, double jd) {
  const TCalendarDate d = RevJul(jd, false);
  const std::string month(MonthNames[d.Month - 1]);
  switch (style) {
    case 1:
      return FormatDot("%.2d-%.2d-%.4d", d.Month, d.Day, d.Year);
    case 2:
      return FormatDot("%.4d %s %.2d", d.Year, month.c_str(), d.Day);
    case 3: {
      // The month after its day is in the genitive ("21 марта 2004"; English the same).
      const std::string genitive(MonthNamesGenitive[d.Month - 1]);
      return FormatDot("%.2d %s %.4d", d.Day, genitive.c_str(), d.Year);
    }
    default:
      return FormatDot("%.4d-%.2d-%.2d", d.Year, d.Month, d.Day);
  }
}

std::string FormatJDParts(std::string_view format, double jd) {
  const TCalendarMoment m = RevJulHMS(jd, false);
  return FormatInts(format, {m.Year, m.Month, m.Day, m.Hour, m.Minute, m.Second});
}

std::string FormatDateYMD(std::string_view format, double dt) {
  const TCalendarDate d = RevJul(DateTimeToJD(dt), false);
  return FormatInts(format, {d.Year, d.Month, d.Day});
}

std::string FormatDateTimeYMD(std::string_view format, double dt) {
  constexpr int64_t kMsPerDay = 86400000;
  const TDayAndTime t = SplitJD(DateTimeToJD(dt), false, kMsPerDay);
  return FormatInts(format, {t.Year, t.Month, t.Day, t.Units / 3600000, t.Units / 60000 % 60,
                             t.Units / 1000 % 60, t.Units % 1000});
}

TCalendarMoment ParseDateTime14(std::string_view text) {
  std::string_view rest = text;
  const auto fromRight = [&rest](int def) {
    const size_t n = std::min<size_t>(2, rest.size());
    const int value = FieldOr(rest.substr(rest.size() - n), def);
    rest.remove_suffix(n);
    return value;
  };
  TCalendarMoment m;
  m.Second = fromRight(0);
  m.Minute = fromRight(0);
  m.Hour = fromRight(12);
  m.Day = fromRight(1);
  m.Month = fromRight(1);
  m.Year = FieldOr(rest, 2000);
  return m;
}

double DateTime14ToDateTime(std::string_view text) {
  // Blanks around the digits (a line end of a reply) are no part of the date; an empty text
  // is no date at all, not 2000-01-01 12:00.
  text = Trim(text);
  if (text.empty()) throw ConvertError("an empty text is not a date and time");
  const TCalendarMoment m = ParseDateTime14(text);
  const bool valid = m.Year >= 1 && m.Year <= 9999 && m.Month >= 1 && m.Month <= 12 && m.Day >= 1 &&
                     m.Day <= DaysInMonth(m.Month, m.Year) && m.Hour >= 0 && m.Hour <= 23 &&
                     m.Minute >= 0 && m.Minute <= 59 && m.Second >= 0 && m.Second <= 59;
  if (!valid) {
    throw ConvertError("'" + std::string(text) + "' is not a valid date and time");
  }
  // The day from the Julian day of its midnight (exact), the time added at the smaller scale.
  const double seconds = m.Hour * 3600.0 + m.Minute * 60.0 + m.Second;
  return JDToDateTime(JulDayGregorian(m.Day, m.Month, m.Year, 0)) + seconds / 86400;
}

}  // namespace kes
