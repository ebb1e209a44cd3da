#include "core/formula/number_syntax.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kes {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The float grammar, checked before from_chars, which would also take "inf", "nan" and
// hexadecimal floats.
bool IsFloatSyntax(std::string_view s) {
  size_t i = 0;
  const auto digits = [&] {
    const size_t from = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i - from;
  };
  const size_t whole = digits();
  size_t fraction = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    fraction = digits();
  }
  if (whole == 0 && fraction == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == s.size();
}

}  // namespace

std::optional<double> ParseFloatText(std::string_view s) {
  if (!IsFloatSyntax(s)) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<int32_t> ParseIntegerText(std::string_view s) {
  if (s.empty()) return std::nullopt;
  if (s[0] == '$') {
    if (s.size() == 1) return std::nullopt;
    uint64_t value = 0;
    for (size_t i = 1; i < s.size(); ++i) {
      const int d = HexDigit(s[i]);
      if (d < 0) return std::nullopt;
      value = value * 16 + static_cast<uint64_t>(d);
      if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(value));
  }
  int64_t value = 0;
  for (const char c : s) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > INT32_MAX) return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

std::optional<TNumberText> ReadNumberText(std::u32string_view s) {
  while (!s.empty() && s.front() <= 32) s.remove_prefix(1);
  while (!s.empty() && s.back() <= 32) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == U'+' || s.front() == U'-')) {
    negative = s.front() == U'-';
    s.remove_prefix(1);
  }
  std::string ascii;
  ascii.reserve(s.size());
  for (const char32_t c : s) {
    if (c > 127) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  if (ascii.empty()) return std::nullopt;
  const auto whole = [](int64_t v) {
    TNumberText out;
    out.Value = static_cast<double>(v);
    out.IsInteger = v >= INT32_MIN && v <= INT32_MAX;
    if (out.IsInteger) out.Integer = static_cast<int32_t>(v);
    return out;
  };
  if (ascii[0] == '$') {
    const auto hex = ParseIntegerText(ascii);
    if (!hex) return std::nullopt;
    return whole(negative ? -int64_t{*hex} : int64_t{*hex});
  }
  if (ascii.find_first_not_of("0123456789") == std::string::npos && ascii.size() <= 18) {
    int64_t v = 0;
    for (const char c : ascii) v = v * 10 + (c - '0');
    return whole(negative ? -v : v);
  }
  TNumberText out;
  const auto value = ParseFloatText(ascii);
  if (!value) return std::nullopt;
  out.Value = negative ? -*value : *value;
  return out;
}

}  // namespace kes
