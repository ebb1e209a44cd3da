// Dates as texts: the program's date pictures, fixed date styles, printf-style integer
// formats, and the 14-digit date-time text of quote files and replies.
#pragma once

#include <string>
#include <string_view>

#include "core/astro/time/calendar.h"

namespace kes {

// A Julian day by a date picture, with the names of the given language (a language without
// names of its own writes English). Tokens, replaced in this order: "oo" month in two digits,
// "yyyy" year in four, "yy" its last two; "MM" month name, else "MG" genitive month name,
// else the first "M" the month abbreviation (unless the text holds "MON"); "dowf" weekday
// name, else "dow" its abbreviation, else "DOW" the name; "dd" day in two digits, else the
// first "d" the day without leading zero; "hh", "mm", "ss". A name inserted earlier is
// searched by the later steps. Letters the picture does not use stay as they are; a blank
// picture gives "Empty format string".
std::string FormatJD(std::string_view picture, int language, bool julian, double jd);

// FormatJD of a date-time, Gregorian.
std::string FormatDateTimePic(std::string_view picture, int language, double dt);

// Gregorian, month names of the interface language: style 1 "03-21-2004", 2 "2004 March 21",
// 3 "21 March 2004" (the month in the genitive: "21 марта 2004"), any other "2004-03-21".
std::string FormatJDStyle(uint8_t style, double jd);

// A printf-style format of integer conversions (%d, %u, %x, %X with "-", "0", width and
// precision; "%%") filled in order with year, month, day, hour, minute, second of the
// Gregorian date of jd. A format with another conversion, or more conversions than values,
// raises ConvertError.
std::string FormatJDParts(std::string_view format, double jd);
// The same with year, month, day of a date-time.
std::string FormatDateYMD(std::string_view format, double dt);
// The same with year, month, day, hour, minute, second, millisecond of a date-time.
std::string FormatDateTimeYMD(std::string_view format, double dt);

// A text of up to 14 digits read from the right: seconds, minutes, hours, day, month in two
// digits each, the rest the year ("20040321153000"). A missing or unreadable field takes
// 0 seconds, 0 minutes, 12 hours, day 1, month 1, year 2000.
TCalendarMoment ParseDateTime14(std::string_view text);
// The date-time of ParseDateTime14 of the trimmed text; an empty text, or an impossible date
// or time, raises ConvertError.
double DateTime14ToDateTime(std::string_view text);

}  // namespace kes
