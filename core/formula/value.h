// TValue: one value of the formula language, a variant of seven kinds, with the conversions
// of its value model. Strings are kept as the language has them: 8-bit strings whose bytes
// are Latin-1 code points, and wide strings of Unicode code points. A date-time is a day
// count from 30 December 1899 00:00 (the fraction is the time of day).
//
// The model, applied by every operator and function:
// - numbers: a Boolean counts as -1 (True) or 0 (False); a date-time as its day count; a text
//   that holds a number ("12", " -1.5e3 ", "$FF"; "." is the decimal separator) as that
//   number; Null and any other text fail with EVariantConvertError;
// - integers: doubles and date-times round half to even, and fail beyond 32 bits;
// - Booleans: numbers are True unless 0; the texts "True" and "False" in any case;
// - texts: integers in decimal, doubles with up to 15 significant digits, date-times as
//   "yyyy-mm-dd hh:nn:ss" (the time left out at midnight), Booleans "True" or "False";
//   Null has no text.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

namespace kes {

enum TValueKind : uint8_t {
  vkNull,
  vkBoolean,
  vkInteger,
  vkDouble,
  vkDateTime,
  vkString,
  vkWideString
};

// Name of a kind in conversion messages: "Null", "Boolean", "Integer", "Double", "Date",
// "String", "WideString".
const char* ValueKindName(TValueKind kind);

class TValue {
 public:
  TValue() = default;  // Null

  static TValue Boolean(bool b) { return TValue(b); }
  static TValue Integer(int32_t i) { return TValue(i); }
  static TValue Double(double d) { return TValue(d); }
  static TValue DateTime(double days) { return TValue(TDays{days}); }
  // An 8-bit string of Latin-1 bytes.
  static TValue String(std::string bytes) { return TValue(std::move(bytes)); }
  static TValue WideString(std::u32string text) { return TValue(std::move(text)); }
  // A text of code points: an 8-bit string when every character fits a byte, else wide.
  static TValue Text(std::u32string_view text);
  // The same from UTF-8.
  static TValue Utf8(std::string_view text);

  TValueKind Kind() const { return static_cast<TValueKind>(v_.index()); }
  bool IsNull() const { return Kind() == vkNull; }
  bool IsText() const { return Kind() == vkString || Kind() == vkWideString; }

  // The stored value of the kind itself; std::bad_variant_access for another kind.
  bool AsBoolean() const { return std::get<bool>(v_); }
  int32_t AsInteger() const { return std::get<int32_t>(v_); }
  double AsDouble() const { return std::get<double>(v_); }
  double AsDateTime() const { return std::get<TDays>(v_).Days; }
  const std::string& AsString() const { return std::get<std::string>(v_); }
  const std::u32string& AsWideString() const { return std::get<std::u32string>(v_); }

  // Same kind and same stored value.
  bool operator==(const TValue&) const = default;

 private:
  struct TDays {
    double Days = 0;
    bool operator==(const TDays&) const = default;
  };
  explicit TValue(bool b) : v_(b) {}
  explicit TValue(int32_t i) : v_(i) {}
  explicit TValue(double d) : v_(d) {}
  explicit TValue(TDays t) : v_(t) {}
  explicit TValue(std::string s) : v_(std::move(s)) {}
  explicit TValue(std::u32string s) : v_(std::move(s)) {}

  std::variant<std::monostate, bool, int32_t, double, TDays, std::string, std::u32string> v_;
};

// Conversions of the model (above); EVariantConvertError when impossible.
double ToDouble(const TValue& v);
int32_t ToInteger(const TValue& v);
bool ToBoolean(const TValue& v);
std::u32string ToText(const TValue& v);
// The text form in UTF-8: what the calculator shows for a result.
std::string ToUtf8(const TValue& v);

// Raises EVariantConvertError for a value of kind from that cannot become kind to.
[[noreturn]] void ThrowVariantConvert(TValueKind from, TValueKind to);

// For test messages: the kind and the text form ("Integer 5", "Null").
void PrintTo(const TValue& v, std::ostream* os);

}  // namespace kes
