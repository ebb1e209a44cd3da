#include "core/formula/date_picture.h"

#include <cstdio>

#include "core/astro/time/calendar.h"
#include "core/astro/time/date_time.h"

namespace kes {
namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool StartsNoCase(std::string_view s, size_t at, std::string_view what) {
  if (s.size() - at < what.size()) return false;
  for (size_t i = 0; i < what.size(); ++i) {
    if (Lower(s[at + i]) != what[i]) return false;
  }
  return true;
}

std::string Number(long long n, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, n);
  return buf;
}

// Whether the picture, outside its quoted texts, holds a 12-hour marker.
bool HasAmPm(std::string_view p) {
  char quote = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    if (quote) {
      if (p[i] == quote) quote = 0;
    } else if (p[i] == '\'' || p[i] == '"') {
      quote = p[i];
    } else if (StartsNoCase(p, i, "am/pm") || StartsNoCase(p, i, "a/p") ||
               StartsNoCase(p, i, "ampm")) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string FormatDateTimePicture(std::string_view picture, double dateTime,
                                  const IDateTimeNames& names) {
  if (picture.empty()) picture = "c";
  const TDayAndTime t = SplitJD(DateTimeToJD(dateTime), false, 86400000);
  const auto ms = static_cast<long long>(t.Units);
  const long long hour = ms / 3600000;
  const long long minute = ms / 60000 % 60;
  const long long second = ms / 1000 % 60;
  const long long milli = ms % 1000;
  const auto days =
      static_cast<long long>(JDToDateTime(JulDayGregorian(t.Day, t.Month, t.Year, 0)));
  const int weekday = static_cast<int>(((days % 7 + 7) % 7 + 6) % 7) + 1;  // 0 was a Saturday
  const bool twelve = HasAmPm(picture);
  const double midnight = JDToDateTime(JulDayGregorian(t.Day, t.Month, t.Year, 0));

  std::string out;
  bool afterHour = false;
  for (size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    const char l = Lower(c);
    if (c == '\'' || c == '"') {
      const size_t end = picture.find(c, i + 1);
      const size_t stop = end == std::string_view::npos ? picture.size() : end;
      out.append(picture.substr(i + 1, stop - i - 1));
      i = stop + 1;
      continue;
    }
    if (l == 'a') {
      const bool pm = hour >= 12;
      if (StartsNoCase(picture, i, "am/pm")) {
        const bool upper = c == 'A';
        out += pm ? (upper ? "PM" : "pm") : (upper ? "AM" : "am");
        i += 5;
      } else if (StartsNoCase(picture, i, "a/p")) {
        const bool upper = c == 'A';
        out += pm ? (upper ? "P" : "p") : (upper ? "A" : "a");
        i += 3;
      } else if (StartsNoCase(picture, i, "ampm")) {
        out += names.AmPm(pm);
        i += 4;
      } else {
        out.push_back(c);
        ++i;
      }
      continue;
    }
    size_t n = 1;
    while (i + n < picture.size() && Lower(picture[i + n]) == l) ++n;
    bool hourNow = false;
    switch (l) {
      case 'c':
        out += names.DateText(dateTime, false);
        if (dateTime != midnight) {
          out.push_back(' ');
          out += names.TimeText(dateTime, true);
        }
        break;
      case 'd':
        if (n <= 2) {
          out += Number(t.Day, static_cast<int>(n));
        } else if (n <= 4) {
          out += names.DayName(weekday, n == 4);
        } else {
          out += names.DateText(dateTime, n > 5);
        }
        break;
      case 'm':
        if (n <= 2 && afterHour) {
          out += Number(minute, static_cast<int>(n));
        } else if (n <= 2) {
          out += Number(t.Month, static_cast<int>(n));
        } else {
          out += names.MonthName(t.Month, n > 3);
        }
        break;
      case 'y':
        if (n <= 2) {
          out += Number((t.Year % 100 + 100) % 100, 2);
        } else {
          if (t.Year < 0) out.push_back('-');
          out += Number(t.Year < 0 ? -t.Year : t.Year, 4);
        }
        break;
      case 'h': {
        const long long h = twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
        out += Number(h, n == 1 ? 1 : 2);
        hourNow = true;
        break;
      }
      case 'n':
        out += Number(minute, n == 1 ? 1 : 2);
        break;
      case 's':
        out += Number(second, n == 1 ? 1 : 2);
        break;
      case 'z':
        out += Number(milli, n < 3 ? 1 : 3);
        break;
      case 't':
        out += names.TimeText(dateTime, n > 1);
        break;
      case '/':
        out += names.DateSeparator();
        i += 1;
        continue;
      case ':':
        out += names.TimeSeparator();
        i += 1;
        continue;
      default:
        // Anything else stands for itself, and does not end an hour's reach over "m".
        out.append(picture.substr(i, n));
        i += n;
        continue;
    }
    afterHour = hourNow;
    i += n;
  }
  return out;
}

}  // namespace kes
