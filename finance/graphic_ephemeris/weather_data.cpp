#include "finance/graphic_ephemeris/weather_data.h"

#include <QFile>
#include <QString>
#include <charconv>
#include <optional>

#include "core/astro/time/calendar.h"
#include "core/astro/time/date_time.h"

namespace kes {
namespace {

constexpr size_t kYearAt = 11, kMonthAt = 15, kElementAt = 17, kFirstValueAt = 21;
constexpr size_t kValueWidth = 5, kDayStride = 8, kLineLength = 269;

struct TElement {
  std::string_view Code;
  int32_t TMeteoDay::*Field;
};
constexpr TElement kElements[] = {
    {"TMAX", &TMeteoDay::TMAX}, {"TMIN", &TMeteoDay::TMIN}, {"TOBS", &TMeteoDay::TOBS},
    {"PRCP", &TMeteoDay::PRCP}, {"SNOW", &TMeteoDay::SNOW}, {"SNWD", &TMeteoDay::SNWD},
};

// An integer field: blanks around it allowed, an optional sign, nothing else.
std::optional<int32_t> FieldValue(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  if (field.empty() || ec != std::errc() || end != field.data() + field.size()) {
    return std::nullopt;
  }
  return v;
}

bool AllOf(std::string_view s, bool (*test)(char)) {
  for (char c : s) {
    if (!test(c)) return false;
  }
  return true;
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsCodeChar(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z');
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Year, month and element code where the layout puts them, and nothing but blanks past the
// last flag. A line shifted by a column fails this rather than being read askew.
bool InLayout(std::string_view line) {
  return line.size() >= kFirstValueAt && AllOf(line.substr(kYearAt, 4), IsDigit) &&
         AllOf(line.substr(kMonthAt, 2), IsDigit) &&
         AllOf(line.substr(kElementAt, 4), IsCodeChar) &&
         (line.size() <= kLineLength || AllOf(line.substr(kLineLength), IsBlank));
}

// Lines end in LF, CR LF or CR; a last line without an end counts.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    visit(text.substr(start, end - start));
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
}

TMeteoMonth NewMonth(int year, int month) {
  TMeteoMonth m;
  m.Year = static_cast<uint16_t>(year);
  m.Month = static_cast<uint8_t>(month);
  m.Days.resize(static_cast<size_t>(DaysInMonth(month, year)));
  for (size_t d = 0; d < m.Days.size(); ++d) {
    m.Days[d].Date = JDToDateTime(JulDayGregorian(static_cast<int>(d) + 1, month, year, 0));
  }
  return m;
}

void Count(int& count, int& first, int line) {
  if (count++ == 0) first = line;
}

}  // namespace

TWeatherProblems ParseGHCNDaily(std::string_view text, TMeteo& weather) {
  TMeteo out;
  TWeatherProblems problems;
  int lineNo = 0;
  ForEachLine(text, [&](std::string_view line) {
    ++lineNo;
    if (AllOf(line, IsBlank)) return;
    if (!InLayout(line)) {
      Count(problems.BadLines, problems.FirstBadLine, lineNo);
      return;
    }
    // Both are digits only, so they convert.
    const int32_t year = FieldValue(line.substr(kYearAt, 4)).value_or(0);
    const int32_t month = FieldValue(line.substr(kMonthAt, 2)).value_or(0);
    if (year < 1 || month < 1 || month > 12) {
      Count(problems.BadLines, problems.FirstBadLine, lineNo);
      return;
    }
    const std::string_view code = line.substr(kElementAt, 4);
    const TElement* element = nullptr;
    for (const TElement& e : kElements) {
      if (e.Code == code) element = &e;
    }
    if (!element) return;  // an element that is not kept

    if (out.empty() || out.back().Year != year || out.back().Month != month) {
      out.push_back(NewMonth(year, month));
    }
    const bool precipitation = element->Field == &TMeteoDay::PRCP;
    for (size_t d = 0; d < out.back().Days.size(); ++d) {
      // A value counts only when all five characters are on the line: a line cut inside
      // "-9999" must not read as -99.
      const size_t at = kFirstValueAt + kDayStride * d;
      std::optional<int32_t> v;
      if (at + kValueWidth <= line.size()) v = FieldValue(line.substr(at, kValueWidth));
      if (!v) {
        Count(problems.BadValues, problems.FirstBadValueLine, lineNo);
        v = precipitation ? 0 : kMissingWeatherValue;
      }
      out.back().Days[d].*element->Field = *v;
    }
  });
  weather = std::move(out);
  return problems;
}

std::string ReadGHCNDaily(const std::string& fileName, TMeteo& weather) {
  QFile file(QString::fromStdString(fileName));
  if (!file.exists()) return "File \"" + fileName + "\" not found";
  const auto cannotRead = [&] {
    return "ReadGHCNDaily(): the file \"" + fileName + "\" cannot be read (" +
           file.errorString().toStdString() + ")\r\n";
  };
  if (!file.open(QIODevice::ReadOnly)) return cannotRead();
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return cannotRead();

  const TWeatherProblems p = ParseGHCNDaily(
      std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), weather);
  std::string text;
  if (p.BadLines > 0) {
    text += "ReadGHCNDaily(): \"" + fileName + "\": " + std::to_string(p.BadLines) +
            " line(s) not in the GHCN-Daily layout skipped, the first line " +
            std::to_string(p.FirstBadLine) + "\r\n";
  }
  if (p.BadValues > 0) {
    text += "ReadGHCNDaily(): \"" + fileName + "\": " + std::to_string(p.BadValues) +
            " unreadable or missing value(s) stored as missing, the first in line " +
            std::to_string(p.FirstBadValueLine) + "\r\n";
  }
  return text;
}

}  // namespace kes
