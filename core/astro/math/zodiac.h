// Zodiac signs of a longitude, sign arithmetic and the texts of zodiac positions. Signs are
// numbered 1..12, Aries 1; longitudes are degrees.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kes {

// Sign 1..12 of lon, any finite value (-10 gives 12, 360 gives 1). RangeError when lon is
// not finite.
uint8_t SignOf(double lon);

// Degrees of lon within its sign, 0 <= x < 30. RangeError when lon is not finite.
double DegInSign(double lon);

// The sign after sign: 12 gives 1, otherwise sign + 1. RangeError for a value outside 0..254.
uint8_t NextSign(int sign);

// The sign reached by counting count signs from sign (1..12), sign itself being the first:
// SignPlus(11, 3) = 1, SignPlus(2, -3) = 12; |count| < 2 gives sign. RangeError for a sign
// outside 1..12.
int SignPlus(int sign, int count);

// The part 1..parts of a sign that deg (degrees within the sign) falls in. RangeError for
// parts < 1 or deg not finite.
int DivisionPart(int parts, double deg);

// lon as a text by a picture; tokens, replaced in this order: "dd" degrees within the sign,
// "zg" the sign's glyph (symbol font), "za" its two-letter code, "zs" a blank and its name
// (Russian in the genitive), "zb" three blanks, "mm" minutes, "ss" seconds (with "ss" the
// value is rounded to seconds, else to minutes). A rounding that fills the sign carries into
// the next one: 29°59'50" Aries by "dd za mm" is "00 TA 00". A language without texts of
// its own writes English. RangeError when lon is not finite.
std::string FormatZodiac(std::string_view picture, int language, double lon);

}  // namespace kes
