#include "finance/price_chart/quote_file.h"

#include <cmath>
#include <filesystem>

#include "core/astro/time/calendar.h"
#include "core/model/base/errors.h"
#include "core/model/settings/settings_text.h"
#include "core/model/text/number_text.h"
#include "core/model/text/text_format.h"
#include "core/store/atomic_file.h"
#include "finance/price_chart/bar_time.h"
#include "finance/price_chart/text_file_lines.h"

namespace kes {
namespace {

bool StartsWithDigit(const std::string& line) {
  return !line.empty() && line[0] >= '0' && line[0] <= '9';
}

// A whole number from exactly the characters given; ConvertError otherwise.
int Digits(std::string_view text) {
  if (text.empty()) throw ConvertError("no digits");
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') throw ConvertError("\"" + std::string(text) + "\" is not a number");
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string_view Part(std::string_view text, size_t from, size_t count) {
  if (from >= text.size()) throw ConvertError("\"" + std::string(text) + "\" is too short");
  return text.substr(from, count);
}

std::string_view Last2(std::string_view text) {
  if (text.size() < 2) throw ConvertError("\"" + std::string(text) + "\" is too short");
  return text.substr(text.size() - 2);
}

// The field at index i of a line split at every comma; ConvertError when missing.
std::string_view Field(const std::vector<std::string_view>& fields, size_t i) {
  if (i >= fields.size()) throw ConvertError("too few fields");
  return fields[i];
}

std::vector<std::string_view> SplitCommas(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    const size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

double Time12(int year, int month, int day) {
  double dt = 0;
  if (!EncodeBarTime(year, month, day, 12, 0, 0, dt)) throw ConvertError("no such date");
  return dt;
}

// Kind 1: YYYY-MM-DD,open,high,low,close,volume,... ; the volume counts only when a comma
// follows it.
TPriceBar ReadTickerLine(const std::string& line) {
  const auto f = SplitCommas(line);
  const std::string_view date = f[0];
  TPriceBar bar;
  bar.Time = Time12(Digits(Part(date, 0, 4)), Digits(Part(date, 5, 2)), Digits(Last2(date)));
  bar.Open = StrToFloatDot(Field(f, 1));
  bar.High = StrToFloatDot(Field(f, 2));
  bar.Low = StrToFloatDot(Field(f, 3));
  bar.Close = StrToFloatDot(Field(f, 4));
  bar.Volume = f.size() > 6 ? StrToFloatDot(f[5]) : 0;
  return bar;
}

// Kinds 3 and 8: YYYYMMDD,HH:MM:SS,volume,open,close,low,high (the high runs to the end).
TPriceBar ReadOwnLine(const std::string& line) {
  const auto f = SplitCommas(line);
  if (f.size() != 7) throw ConvertError("not 7 fields");
  const std::string_view date = f[0];
  const std::string_view time = f[1];
  TPriceBar bar;
  if (!EncodeBarTime(Digits(Part(date, 0, 4)), Digits(Part(date, 4, 2)), Digits(Last2(date)),
                     Digits(Part(time, 0, 2)), Digits(Part(time, 3, 2)), Digits(Last2(time)),
                     bar.Time))
    throw ConvertError("no such date or time");
  bar.Volume = StrToFloatDot(f[2]);
  bar.Open = StrToFloatDot(f[3]);
  bar.Close = StrToFloatDot(f[4]);
  bar.Low = StrToFloatDot(f[5]);
  bar.High = StrToFloatDot(f[6]);
  return bar;
}

// Kind 7: x,MM/DD/YY,open,high,low,close,volume. Two-digit years: below 20 in 2000..2019,
// from 20 on in the 1900s.
TPriceBar ReadLayout7Line(const std::string& line) {
  const auto f = SplitCommas(line);
  const std::string_view date = Field(f, 1);
  int year = Digits(Last2(date));
  year += year < 20 ? 2000 : 1900;
  TPriceBar bar;
  bar.Time = Time12(year, Digits(Part(date, 0, 2)), Digits(Part(date, 3, 2)));
  bar.Open = StrToFloatDot(Field(f, 2));
  bar.High = StrToFloatDot(Field(f, 3));
  bar.Low = StrToFloatDot(Field(f, 4));
  bar.Close = StrToFloatDot(Field(f, 5));
  bar.Volume = StrToFloatDot(Field(f, 6));
  return bar;
}

bool IsFlat(const TPriceBar& b) {
  return std::abs(b.Volume) <= 1e-12 && b.Open == b.Close && b.Low == b.High;
}

bool PricesValid(const TPriceBar& b) {
  return b.Open > 0 && b.High > 0 && b.Low > 0 && b.Close > 0 && std::isfinite(b.Open) &&
         std::isfinite(b.High) && std::isfinite(b.Low) && std::isfinite(b.Close) &&
         std::isfinite(b.Volume);
}

}  // namespace

bool ReadQuoteCsv(const std::string& file, const TInstrument& instrument,
                  const TProgressText& progress, TPriceBarA& bars, TProblemList& problems) {
  bars.clear();
  std::vector<std::string> lines;
  if (!std::filesystem::is_regular_file(file) || !ReadTextLines(file, lines)) return false;
  if (lines.size() < static_cast<size_t>(kMinQuoteFileLines)) return false;

  // Kind 7 has one header line, whatever its data lines begin with (counting lines without
  // a leading digit would take up to three bars off the array's size).
  size_t headers = 0;
  if (instrument.SourceKind == skQuoteLayout) {
    headers = 1;
  } else {
    for (size_t i = 0; i < 4 && i < lines.size(); ++i)
      if (!StartsWithDigit(lines[i])) ++headers;
  }
  const size_t capacity = lines.size() - headers;
  bars.reserve(capacity);

  const int kind = instrument.SourceKind;
  const bool ownLayout = kind == skNumbered || kind == skDealer;
  if (kind != skTicker && !ownLayout && kind != skQuoteLayout) return false;

  auto take = [&](size_t index) {
    const std::string& line = lines[index];
    const bool used = kind == skQuoteLayout
                          ? index >= 1 && !line.empty() && line.find(',') != std::string::npos
                          : StartsWithDigit(line) && line.find(',') != std::string::npos;
    if (!used || bars.size() >= capacity) return;
    TPriceBar bar;
    try {
      bar = kind == skTicker ? ReadTickerLine(line)
            : ownLayout      ? ReadOwnLine(line)
                             : ReadLayout7Line(line);
    } catch (const ConvertError&) {
      problems.Add("Line " + std::to_string(index + 1) + " cannot be read: " + QuoteCut(line));
      return;
    }
    if (kind != skQuoteLayout && IsFlat(bar)) return;
    if (!PricesValid(bar)) {
      problems.Add("Line " + std::to_string(index + 1) +
                   " holds a price of zero or below: " + QuoteCut(line));
      return;
    }
    if (!bars.empty() && !(bar.Time < bars.back().Time)) {
      problems.Add("Line " + std::to_string(index + 1) +
                   " is out of date order: " + QuoteCut(line));
      return;
    }
    bars.push_back(std::move(bar));
  };

  if (ownLayout) {
    for (size_t i = lines.size(); i-- > 0;) {
      take(i);
      if (progress && i % 20 == 0) progress("Loading " + std::to_string(i));
    }
  } else {
    for (size_t i = 0; i < lines.size(); ++i) {
      take(i);
      if (!progress) continue;
      if (kind == skQuoteLayout && i % 10 == 0)
        progress("Loading " + instrument.Code + "=" + std::to_string(i));
      else if (kind != skQuoteLayout && i % 20 == 0)
        progress("Loading " + std::to_string(i));
    }
  }
  if (progress) progress("");
  bars.shrink_to_fit();
  return !bars.empty();
}

std::string SaveBarsCsv(const TPriceBarA& bars, const std::string& file, uint8_t layout) {
  if (bars.empty()) return {};
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::path(file).parent_path();
  if (!folder.empty() && !fs::is_directory(folder, ec)) {
    fs::create_directory(folder, ec);
    if (ec) return "Cannot create the folder " + folder.string() + ": " + ec.message();
  }
  std::string text = std::string(kQuoteFileHeader) + "\r\n";
  if (layout == 3) {
    text.reserve(bars.size() * 64);
    for (size_t i = bars.size(); i-- > 0;) {
      const TPriceBar& b = bars[i];
      const TBarMoment m = DecodeBarTime(b.Time);
      text += FormatDot("%.4d%.2d%.2d,%.2d:%.2d:%.2d,0,", m.Year, m.Month, m.Day, m.Hour, m.Minute,
                        m.Second);
      text += FloatToStrDot(b.Open) + "," + FloatToStrDot(b.Close) + "," + FloatToStrDot(b.Low) +
              "," + FloatToStrDot(b.High) + "\r\n";
    }
  }
  return WriteFileAtomic(file, text);
}

}  // namespace kes
