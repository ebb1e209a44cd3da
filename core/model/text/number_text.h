// Numbers as texts with "." as the decimal separator, whatever the process locale.
// Files, the ini and queries always use these; readers also accept ",".
#pragma once

#include <string>
#include <string_view>

namespace kes {

// Parses a decimal number written with "." or "," (one separator), surrounding blanks
// allowed; an empty text is 0. Raises ConvertError for anything else.
double StrToFloatDot(std::string_view s);

// Shortest readable text of x: up to 15 significant digits, "." as separator (next to the
// largest double, where 15 digits would round beyond it, the shortest exact form).
std::string FloatToStrDot(double x);

// x rounded to the given decimals (halves to even), then written as FloatToStrDot does;
// never "-0".
std::string RoundToStr(int decimals, double x);

// printf-style formatting with "." as separator, independent of the locale.
std::string FormatDot(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kes
