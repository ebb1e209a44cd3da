#include "core/model/text/number_text.h"

#include <locale.h>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <system_error>

#include "core/model/base/errors.h"

namespace kes {
namespace {

std::string_view TrimBlanks(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The "C" locale for the calling thread, for the duration of one formatting call.
class ScopedCLocale {
 public:
  ScopedCLocale() : previous_(uselocale(CLocale())) {}
  ~ScopedCLocale() { uselocale(previous_); }
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  static locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
  }
  locale_t previous_;
};

}  // namespace

double StrToFloatDot(std::string_view s) {
  const std::string_view trimmed = TrimBlanks(s);
  if (trimmed.empty()) return 0.0;

  std::string text(trimmed);
  if (const auto comma = text.find(','); comma != std::string::npos) {
    if (text.find('.') != std::string::npos || text.find(',', comma + 1) != std::string::npos) {
      throw ConvertError("'" + std::string(s) + "' is not a valid number");
    }
    text[comma] = '.';
  }
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+' && last - first > 1 && first[1] != '-') ++first;

  double value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  // Infinities and NaN are no values a file or a user may hand us.
  if (ec != std::errc() || end != last || !std::isfinite(value)) {
    throw ConvertError("'" + std::string(s) + "' is not a valid number");
  }
  return value;
}

std::string FloatToStrDot(double x) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
  if (ec != std::errc()) return {};
  // Next to the largest double, 15 digits round up beyond it ("1.79769313486232e+308"),
  // which no reader takes: there the shortest exact form is written.
  double back = 0;
  if (std::isfinite(x) && std::from_chars(buf, end, back).ec != std::errc()) {
    end = std::to_chars(buf, buf + sizeof buf, x).ptr;
  }
  return std::string(buf, end);
}

std::string RoundToStr(int decimals, double x) {
  const double scale = std::pow(10.0, decimals);
  // A value too large to scale has no decimals left to round: "inf" is no number to write.
  if (!std::isfinite(x * scale)) return FloatToStrDot(x);
  double r = std::nearbyint(x * scale) / scale;
  if (r == 0) r = 0;  // drops the sign of -0
  return FloatToStrDot(r);
}

std::string FormatDot(const char* format, ...) {
  ScopedCLocale c;
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    out.resize(static_cast<size_t>(n));
    std::vsnprintf(out.data(), out.size() + 1, format, args);
  }
  va_end(args);
  return out;
}

}  // namespace kes
