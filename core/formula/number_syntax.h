// The number texts of the formula language, read whatever the process locale: "." is the
// decimal separator, "," never is.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kes {

// A whole text of the float grammar: digits, then optionally "." and digits, then optionally
// "e" or "E", a sign and digits; or "." followed by digits and the optional exponent. No
// sign, no blanks. Nothing for any other text or a value beyond a double.
std::optional<double> ParseFloatText(std::string_view s);

// A whole text of decimal digits up to 2147483647, or "$" and hexadecimal digits up to
// $FFFFFFFF (read as 32 bits, so $80000000 is -2147483648). No sign, no blanks.
std::optional<int32_t> ParseIntegerText(std::string_view s);

// A number a text stands for where the language needs one: blanks (characters up to 32)
// around, an optional sign, then an integer or a float as above.
struct TNumberText {
  bool IsInteger = false;
  int32_t Integer = 0;  // when IsInteger
  double Value = 0;     // always
};
std::optional<TNumberText> ReadNumberText(std::u32string_view s);

}  // namespace kes
