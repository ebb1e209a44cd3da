// The ephemeris folder as the library set it (the Swiss Ephemeris has no getter).
#pragma once

#include <cstddef>
#include <string>

namespace numeron {

// The folder last set by SetEphePath, with its trailing '/'; empty before.
const std::string& EphemerisFolder();

// The longest folder list the Swiss Ephemeris takes, in bytes: it silently puts its built-in
// folder in place of a longer one.
constexpr size_t MaxPathListLength() {
  return 242;
}

}  // namespace numeron
