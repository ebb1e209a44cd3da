#include "core/formula/float_picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/model/text/number_text.h"

namespace kes {
namespace {

// A number >= 0 as decimal digits: Digits[0].Digits[1...] x 10^Exp; no digits for 0.
struct TDecimal {
  std::string Digits;
  int Exp = 0;
};

TDecimal DecimalOf(double a) {
  TDecimal d;
  if (a == 0) return d;
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  const std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
  const size_t e = s.find('e');
  for (const char c : s.substr(0, e)) {
    if (c != '.') d.Digits.push_back(c);
  }
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), d.Exp);
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  return d;
}

// Keeps the first keep digits, rounding half away from zero.
void RoundAt(TDecimal& d, int keep) {
  if (d.Digits.empty() || keep >= static_cast<int>(d.Digits.size())) return;
  if (keep < 0) {
    d.Digits.clear();
    return;
  }
  const bool up = d.Digits[static_cast<size_t>(keep)] >= '5';
  d.Digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.Digits[static_cast<size_t>(i)] == '9')
      d.Digits[static_cast<size_t>(i--)] = '0';
    if (i < 0) {
      d.Digits.insert(d.Digits.begin(), '1');
      ++d.Exp;
    } else {
      ++d.Digits[static_cast<size_t>(i)];
    }
  }
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
}

enum class TPart { Literal, IntDigit, Point, DecDigit, Exponent };

struct TToken {
  TPart Part;
  std::string Text;  // a literal's text, the exponent's letter
};

struct TSection {
  std::vector<TToken> Tokens;
  int IntPlaces = 0;
  int MinInt = 0;
  int DecPlaces = 0;
  int MinDec = 0;
  bool Thousands = false;
  bool Scientific = false;
  bool ExpPlus = false;
  int ExpDigits = 0;
};

std::vector<std::string> SplitSections(std::string_view picture) {
  std::vector<std::string> sections(1);
  char quote = 0;
  for (const char c : picture) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.emplace_back();
      continue;
    }
    sections.back().push_back(c);
  }
  return sections;
}

TSection ParseSection(std::string_view s) {
  TSection sec;
  bool point = false;
  int firstZero = -1;
  const auto literal = [&](std::string_view text) {
    if (!sec.Tokens.empty() && sec.Tokens.back().Part == TPart::Literal) {
      sec.Tokens.back().Text.append(text);
    } else {
      sec.Tokens.push_back({TPart::Literal, std::string(text)});
    }
  };
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\'' || c == '"') {
      const size_t end = s.find(c, i + 1);
      const size_t stop = end == std::string_view::npos ? s.size() : end;
      literal(s.substr(i + 1, stop - i - 1));
      i = stop;
    } else if ((c == '0' || c == '#') && !point) {
      if (c == '0' && firstZero < 0) firstZero = sec.IntPlaces;
      ++sec.IntPlaces;
      sec.Tokens.push_back({TPart::IntDigit, {}});
    } else if (c == '0' || c == '#') {
      ++sec.DecPlaces;
      if (c == '0') sec.MinDec = sec.DecPlaces;
      sec.Tokens.push_back({TPart::DecDigit, {}});
    } else if (c == '.' && !point && !sec.Scientific) {
      point = true;
      sec.Tokens.push_back({TPart::Point, {}});
    } else if (c == ',') {
      if (!point) sec.Thousands = true;
    } else if ((c == 'E' || c == 'e') && !sec.Scientific && i + 1 < s.size() &&
               (s[i + 1] == '+' || s[i + 1] == '-')) {
      sec.Scientific = true;
      sec.ExpPlus = s[i + 1] == '+';
      i += 2;
      while (i < s.size() && s[i] == '0') {
        ++sec.ExpDigits;
        ++i;
      }
      --i;
      sec.Tokens.push_back({TPart::Exponent, std::string(1, c)});
    } else {
      literal(s.substr(i, 1));
    }
  }
  sec.MinInt = firstZero < 0 ? 0 : sec.IntPlaces - firstZero;
  return sec;
}

std::string FormatSection(const TSection& sec, double a, bool negative) {
  TDecimal d = DecimalOf(a);
  int exponent = 0;
  if (sec.Scientific) {
    const int lead = std::max(sec.IntPlaces, 1);
    if (!d.Digits.empty()) {
      RoundAt(d, lead + sec.DecPlaces);
      exponent = d.Exp - (lead - 1);
      d.Exp = lead - 1;
    }
  } else {
    RoundAt(d, d.Exp + 1 + sec.DecPlaces);
  }
  std::string whole;
  std::string fraction;
  if (!d.Digits.empty()) {
    if (d.Exp >= 0) {
      const auto n = static_cast<size_t>(d.Exp) + 1;
      whole = d.Digits.substr(0, std::min(n, d.Digits.size()));
      whole.resize(n, '0');
      if (d.Digits.size() > n) fraction = d.Digits.substr(n);
    } else {
      fraction = std::string(static_cast<size_t>(-d.Exp - 1), '0') + d.Digits;
    }
  }
  if (static_cast<int>(whole.size()) < sec.MinInt) {
    whole.insert(0, static_cast<size_t>(sec.MinInt) - whole.size(), '0');
  }
  const int shown = std::max(sec.MinDec, static_cast<int>(fraction.size()));
  fraction.resize(static_cast<size_t>(shown), '0');

  const bool anyDigit = whole.find_first_not_of('0') != std::string::npos ||
                        fraction.find_first_not_of('0') != std::string::npos;
  std::string out = negative && anyDigit ? "-" : "";
  const int places = sec.IntPlaces;
  const int length = static_cast<int>(whole.size());
  const auto digit = [&](int i) {
    out.push_back(whole[static_cast<size_t>(i)]);
    const int rest = length - 1 - i;
    if (sec.Thousands && rest > 0 && rest % 3 == 0) out.push_back(',');
  };
  int intIndex = 0;
  int decIndex = 0;
  for (const TToken& t : sec.Tokens) {
    switch (t.Part) {
      case TPart::Literal:
        out += t.Text;
        break;
      case TPart::IntDigit: {
        // The first placeholder takes the digits the picture has no place for.
        if (intIndex == 0) {
          for (int i = 0; i < length - places; ++i) digit(i);
        }
        const int at = length >= places ? length - places + intIndex : intIndex - (places - length);
        if (at >= 0) digit(at);
        ++intIndex;
        break;
      }
      case TPart::Point:
        if (places == 0) {
          for (int i = 0; i < length; ++i) digit(i);
        }
        if (shown > 0) out.push_back('.');
        break;
      case TPart::DecDigit:
        if (decIndex < shown) out.push_back(fraction[static_cast<size_t>(decIndex)]);
        ++decIndex;
        break;
      case TPart::Exponent: {
        out += t.Text;
        if (exponent < 0) {
          out.push_back('-');
        } else if (sec.ExpPlus) {
          out.push_back('+');
        }
        std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
        if (static_cast<int>(e.size()) < sec.ExpDigits) {
          e.insert(0, static_cast<size_t>(sec.ExpDigits) - e.size(), '0');
        }
        out += e;
        break;
      }
    }
  }
  return out;
}

}  // namespace

std::string FormatFloatPicture(std::string_view picture, double value) {
  if (!std::isfinite(value)) throw std::domain_error("no number to format");
  const std::vector<std::string> sections = SplitSections(picture);
  size_t chosen = 0;
  bool sign = value < 0;
  if (value < 0 && sections.size() > 1 && !sections[1].empty()) {
    chosen = 1;
    sign = false;
  } else if (value == 0 && sections.size() > 2 && !sections[2].empty()) {
    chosen = 2;
  }
  if (sections[chosen].empty()) return FloatToStrDot(value == 0 ? 0.0 : value);
  return FormatSection(ParseSection(sections[chosen]), std::fabs(value), sign);
}

}  // namespace kes
