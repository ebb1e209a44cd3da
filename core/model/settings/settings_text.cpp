#include "core/model/settings/settings_text.h"

#include <algorithm>
#include <charconv>

#include "core/model/base/errors.h"
#include "core/model/text/number_text.h"
#include "core/model/text/text_edit.h"
#include "core/model/text/utf8.h"

namespace kes {

int32_t StrToInt32(std::string_view text) {
  const std::string_view t = Trim(text);
  const char* first = t.data();
  const char* last = t.data() + t.size();
  // from_chars takes "-" but not "+".
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range) {
    throw RangeError("'" + std::string(text) + "' does not fit a 32-bit integer");
  }
  // "12abc" must fail as a whole, not give 12.
  if (t.empty() || ec != std::errc() || end != last) {
    throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
  }
  return value;
}

std::string FlagsToText(const TBoolA& flags) {
  std::string out;
  out.reserve(flags.size());
  for (const bool f : flags) out += f ? '1' : '0';
  return out;
}

TBoolA TextToFlags(std::string_view text) {
  TBoolA flags;
  for (size_t pos = 0; pos < text.size();) flags.push_back(NextCodePoint(text, pos) == U'1');
  return flags;
}

std::string StarFlagsToText(const TStars& stars) {
  std::string out;
  out.reserve(stars.size());
  for (const TStar& s : stars) out += s.Shown ? '1' : '0';
  return out;
}

void TextToStarFlags(std::string_view text, TStars& stars) {
  const TBoolA flags = TextToFlags(text);
  if (stars.size() + 1 < flags.size()) return;
  for (size_t i = 0; i < stars.size(); ++i) stars[i].Shown = i < flags.size() && flags[i];
}

void PadFlagString(std::string& text, size_t length) {
  if (CodePointCount(text) >= length) return;
  text.assign(length, '0');
  std::fill_n(text.begin(), std::min<size_t>(10, length), '1');
}

std::string IntsToText(std::span<const int32_t> values, char separator) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += separator;
    out += std::to_string(values[i]);
  }
  return out;
}

TIntA TextToInts(std::string_view text, char separator) {
  TIntA values;
  std::string_view rest = Trim(text);
  if (rest.empty()) return values;
  for (;;) {
    const size_t at = rest.find(separator);
    values.push_back(StrToInt32(rest.substr(0, at)));
    if (at == std::string_view::npos) return values;
    rest.remove_prefix(at + 1);
  }
}

std::string FloatArrayToText(std::span<const double> values, int decimals) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ' ';
    out += FormatDot("%.*f", decimals, values[i]);
  }
  return out;
}

TFloatA TextToFloatArray(std::string_view text) {
  TFloatA values;
  values.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), ' ')) + 1);
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(' ', from);
    values.push_back(StrToFloatDot(text.substr(from, at - from)));
    if (at == std::string_view::npos) return values;
    from = at + 1;
  }
}

std::string RectToText(const TRect& rect) {
  const int32_t edges[] = {rect.Left, rect.Top, rect.Right, rect.Bottom};
  return IntsToText(edges, ' ');
}

TRect TextToRect(std::string_view text) {
  const TIntA v = TextToInts(text, ' ');
  if (v.size() < 4) {
    throw RangeError("'" + std::string(text) + "' is not a rectangle: it needs four values");
  }
  return TRect{v[0], v[1], v[2], v[3]};
}

}  // namespace kes
