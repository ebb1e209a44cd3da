// Numbers as display texts by the program's pictures: angles (12°34'), hours (+05:30) and
// fixed-point numbers. Every routine writes "." as the decimal separator whatever the
// locale, except FloatToStrN. Rounding is half to even throughout.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kes {

// An angle by a picture of the tokens DD, MM, SS (degrees, minutes, seconds), NS and EW (the
// hemisphere letter in place of a sign) and NO (one blank in place of the sign), in any
// case; every other character is copied (letters upper-cased). Degrees have at least
// degreeDigits digits. Without MM the value is rounded to whole degrees; seconds or minutes
// that round up to 60 carry into the degrees. "DD°MM'" of -12.5 gives "-12°30'", "DD°MM'NS"
// gives "12°30'S". Raises RangeError for a value that is not finite or too large.
std::string FormatDegrees(std::string_view picture, uint8_t degreeDigits, double value);

// "51°30' N, 00°07' W". The hemispheres' letters after the angles, north, south, east and west ("
// N" ...), or a language's own (" с.ш." ...).
std::string FormatLatLon(double latitude, double longitude,
                         const std::array<std::string_view, 4>& hemispheres = {" N", " S", " E",
                                                                               " W"});

// Hours by a case-sensitive picture of the tokens hh, mm, ss and "+" (the sign: "-" for a
// negative time, else "+", also for a time that rounds to zero; without "+" no sign at
// all). The fraction is rounded once, to the smallest unit of the picture. "+hh:mm" of 5.5
// gives "+05:30", of 0 "+00:00"; a time that rounds up to a full hour wraps at 24 ("+hh:mm"
// of 23.9999 gives "+00:00"), other hours of 24 and more are shown as they are. Raises
// RangeError for a value that is not finite or has more than 255 whole hours.
std::string FormatHours(std::string_view picture, double value);

// Fixed point with the given decimals, at least 3 characters wide above 9, else 2, padded
// with blanks on the left: 5 with 0 decimals gives " 5".
std::string FloatToStrW(double value, uint8_t decimals);
std::string FloatToStrW4(double value);

// Fixed point with the locale's decimal separator (texts for the user's eyes only); a
// negative count of decimals is taken as 0.
std::string FloatToStrN(double value, int decimals);

}  // namespace kes
