// The program's error types. Callers of an operation turn them into a message for the user.
#pragma once

#include <stdexcept>
#include <string>

namespace kes {

// An index or a number outside the range its use allows (a table lookup, a narrowing
// conversion). Derives from std::out_of_range so that .at() failures are caught alike.
class RangeError : public std::out_of_range {
 public:
  explicit RangeError(const std::string& what) : std::out_of_range(what) {}
};

// A text that is not the value it should hold (a number, a date).
class ConvertError : public std::invalid_argument {
 public:
  explicit ConvertError(const std::string& what) : std::invalid_argument(what) {}
};

}  // namespace kes
