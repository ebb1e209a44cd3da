#include "core/formula/value.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/astro/time/calendar.h"
#include "core/astro/time/date_time.h"
#include "core/formula/formula_errors.h"
#include "core/formula/number_syntax.h"
#include "core/model/text/number_text.h"
#include "core/model/text/utf8.h"

namespace kes {
namespace {

std::u32string Latin1ToText(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  for (const char c : bytes) out.push_back(static_cast<unsigned char>(c));
  return out;
}

std::u32string AsciiToText(std::string_view s) {
  return Latin1ToText(s);
}

// The day and time of a date-time, "yyyy-mm-dd hh:nn:ss"; the time is left out at midnight.
std::string DateTimeText(double days) {
  if (!std::isfinite(days)) ThrowVariantConvert(vkDateTime, vkString);
  TDayAndTime t{};
  try {
    t = SplitJD(DateTimeToJD(days), false, 86400);
  } catch (const std::exception&) {
    ThrowVariantConvert(vkDateTime, vkString);
  }
  char buf[64];
  const char* yearFormat = t.Year < 0 ? "-%04d-%02d-%02d" : "%04d-%02d-%02d";
  int n = std::snprintf(buf, sizeof buf, yearFormat, t.Year < 0 ? -t.Year : t.Year, t.Month, t.Day);
  if (t.Units != 0) {
    const int64_t s = t.Units;
    n += std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), " %02d:%02d:%02d",
                       static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                       static_cast<int>(s % 60));
  }
  return std::string(buf, static_cast<size_t>(n));
}

bool EqualsAsciiNoCase(std::u32string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char32_t c = a[i];
    if (c >= U'a' && c <= U'z') c -= 32;
    char d = b[i];
    if (d >= 'a' && d <= 'z') d = static_cast<char>(d - 32);
    if (c != static_cast<char32_t>(static_cast<unsigned char>(d))) return false;
  }
  return true;
}

std::u32string_view TrimBlanks(std::u32string_view s) {
  while (!s.empty() && s.front() <= 32) s.remove_prefix(1);
  while (!s.empty() && s.back() <= 32) s.remove_suffix(1);
  return s;
}

// The number a text stands for; EVariantConvertError, naming to, for any other text.
TNumberText TextNumber(const TValue& v, TValueKind to) {
  const auto n = v.Kind() == vkString ? ReadNumberText(Latin1ToText(v.AsString()))
                                      : ReadNumberText(v.AsWideString());
  if (!n) ThrowVariantConvert(v.Kind(), to);
  return *n;
}

int32_t RoundToInteger(double d, TValueKind from) {
  const double r = std::nearbyint(d);
  if (!(r >= INT32_MIN && r <= INT32_MAX)) ThrowVariantConvert(from, vkInteger);
  return static_cast<int32_t>(r);
}

}  // namespace

const char* ValueKindName(TValueKind kind) {
  switch (kind) {
    case vkNull:
      return "Null";
    case vkBoolean:
      return "Boolean";
    case vkInteger:
      return "Integer";
    case vkDouble:
      return "Double";
    case vkDateTime:
      return "Date";
    case vkString:
      return "String";
    case vkWideString:
      return "WideString";
  }
  return "Unknown";
}

void ThrowVariantConvert(TValueKind from, TValueKind to) {
  throw EVariantConvertError(std::string("Could not convert variant of type (") +
                             ValueKindName(from) + ") into type (" + ValueKindName(to) + ")");
}

TValue TValue::Text(std::u32string_view text) {
  for (const char32_t c : text) {
    if (c > 255) return WideString(std::u32string(text));
  }
  std::string bytes;
  bytes.reserve(text.size());
  for (const char32_t c : text) bytes.push_back(static_cast<char>(c));
  return String(std::move(bytes));
}

TValue TValue::Utf8(std::string_view text) {
  std::u32string points;
  points.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) points.push_back(NextCodePoint(text, pos));
  return Text(points);
}

double ToDouble(const TValue& v) {
  switch (v.Kind()) {
    case vkBoolean:
      return v.AsBoolean() ? -1 : 0;
    case vkInteger:
      return v.AsInteger();
    case vkDouble:
      return v.AsDouble();
    case vkDateTime:
      return v.AsDateTime();
    case vkString:
    case vkWideString:
      return TextNumber(v, vkDouble).Value;
    case vkNull:
      break;
  }
  ThrowVariantConvert(v.Kind(), vkDouble);
}

int32_t ToInteger(const TValue& v) {
  switch (v.Kind()) {
    case vkBoolean:
      return v.AsBoolean() ? -1 : 0;
    case vkInteger:
      return v.AsInteger();
    case vkDouble:
      return RoundToInteger(v.AsDouble(), vkDouble);
    case vkDateTime:
      return RoundToInteger(v.AsDateTime(), vkDateTime);
    case vkString:
    case vkWideString: {
      const TNumberText n = TextNumber(v, vkInteger);
      return n.IsInteger ? n.Integer : RoundToInteger(n.Value, v.Kind());
    }
    case vkNull:
      break;
  }
  ThrowVariantConvert(v.Kind(), vkInteger);
}

bool ToBoolean(const TValue& v) {
  switch (v.Kind()) {
    case vkBoolean:
      return v.AsBoolean();
    case vkInteger:
      return v.AsInteger() != 0;
    case vkDouble:
      return v.AsDouble() != 0;
    case vkDateTime:
      return v.AsDateTime() != 0;
    case vkString:
    case vkWideString: {
      const std::u32string text =
          v.Kind() == vkString ? Latin1ToText(v.AsString()) : v.AsWideString();
      const std::u32string_view t = TrimBlanks(text);
      if (EqualsAsciiNoCase(t, "TRUE")) return true;
      if (EqualsAsciiNoCase(t, "FALSE")) return false;
      return TextNumber(v, vkBoolean).Value != 0;
    }
    case vkNull:
      break;
  }
  ThrowVariantConvert(v.Kind(), vkBoolean);
}

std::u32string ToText(const TValue& v) {
  switch (v.Kind()) {
    case vkBoolean:
      return v.AsBoolean() ? U"True" : U"False";
    case vkInteger:
      return AsciiToText(std::to_string(v.AsInteger()));
    case vkDouble:
      if (!std::isfinite(v.AsDouble())) ThrowVariantConvert(vkDouble, vkString);
      return AsciiToText(FloatToStrDot(v.AsDouble()));
    case vkDateTime:
      return AsciiToText(DateTimeText(v.AsDateTime()));
    case vkString:
      return Latin1ToText(v.AsString());
    case vkWideString:
      return v.AsWideString();
    case vkNull:
      break;
  }
  ThrowVariantConvert(v.Kind(), vkString);
}

std::string ToUtf8(const TValue& v) {
  std::string out;
  for (const char32_t c : ToText(v)) AppendUtf8(out, c);
  return out;
}

void PrintTo(const TValue& v, std::ostream* os) {
  *os << ValueKindName(v.Kind());
  if (v.IsNull()) return;
  if (v.Kind() == vkDouble) {
    char buf[40];
    std::snprintf(buf, sizeof buf, " %.17g", v.AsDouble());
    *os << buf;
    return;
  }
  try {
    *os << " '" << ToUtf8(v) << "'";
  } catch (const std::exception&) {
    *os << " (no text)";
  }
}

}  // namespace kes
