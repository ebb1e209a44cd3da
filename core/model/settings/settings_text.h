// Text forms of settings values as the ini files store them: flag lists, integer lists and
// rectangles. Numbers are written and read without regard to the process locale. Readers
// raise ConvertError for a field that is not a number and RangeError for a value outside
// its type or a list too short; both derive from std::logic_error, so a settings loader can
// catch them per key and keep that key's default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/chart/astro_chart.h"
#include "core/model/settings/star.h"

namespace kes {

using TBoolA = std::vector<bool>;
using TIntA = std::vector<int32_t>;
using TFloatA = std::vector<double>;

// The whole text (blanks around it allowed) as a decimal 32-bit integer with an optional
// sign. ConvertError when it is empty or not an integer, RangeError beyond 32 bits.
int32_t StrToInt32(std::string_view text);

// One character per flag: "1" for true, "0" for false.
std::string FlagsToText(const TBoolA& flags);
// One flag per character (code point) of the text, true where it is "1".
TBoolA TextToFlags(std::string_view text);

// "1" or "0" per star, from its on/off flag.
std::string StarFlagsToText(const TStars& stars);
// When the list has at least (characters - 1) stars, star i is switched on where character
// i is "1" and off elsewhere, stars beyond the text included. A shorter list stays as it is.
void TextToStarFlags(std::string_view text, TStars& stars);

// A flag list shorter than length characters becomes length characters "0" of which the
// first 10 are "1"; a list of at least length characters stays as it is.
void PadFlagString(std::string& text, size_t length);

// The values in decimal with the separator between them (none after the last one).
std::string IntsToText(std::span<const int32_t> values, char separator);
// The values between separators; an empty or blank text gives no values. ConvertError for a
// field that is not an integer, an empty field between two separators included.
TIntA TextToInts(std::string_view text, char separator);

// Number lists (orb sets, element weights): each value fixed-point with the given decimals,
// "." whatever the locale, one blank between values.
std::string FloatArrayToText(std::span<const double> values, int decimals);
// The numbers between single blanks ("." or ","); an empty part reads as 0, so an empty text
// gives one value 0. ConvertError for a part that is not a number.
TFloatA TextToFloatArray(std::string_view text);

// "left top right bottom".
std::string RectToText(const TRect& rect);
// The first four values of a blank-separated list; RangeError when there are fewer.
TRect TextToRect(std::string_view text);

}  // namespace kes
