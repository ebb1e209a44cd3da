// Numbers formatted by a picture, "." the decimal point and "," the thousands separator
// whatever the locale.
//
// A picture has up to three sections separated by ";": positive numbers, negative numbers
// (written without their sign) and zero; a missing or empty section falls back to the first,
// which writes a "-" before negative numbers. In a section: "0" a digit that is always
// written, "#" a digit written only when it counts, the first "." the decimal point, ","
// anywhere among the digits groups the whole part by thousands, "E+" or "E-" (or "e+",
// "e-") followed by "0"s writes the number in scientific form with at least that many
// exponent digits ("E+" always signs the exponent); text in single or double quotes and any
// other character are written as they stand. Halves round away from zero on the shortest
// decimal form of the number (1.005 by "0.00" is 1.01). An empty picture writes the number
// with up to 15 significant digits.
#pragma once

#include <string>
#include <string_view>

namespace kes {

// picture and result are UTF-8. std::domain_error for a value that is not finite.
std::string FormatFloatPicture(std::string_view picture, double value);

}  // namespace kes
