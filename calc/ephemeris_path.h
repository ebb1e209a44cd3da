// The ephemeris folder as the library set it (the Swiss Ephemeris has no getter).
#pragma once

#include <string>

namespace numeron {

const std::string& EphemerisFolder();

}  // namespace numeron
