// Length-prefixed texts of the library's interface.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "numeron.h"

namespace numeron {

// Writes text into out, cut to its first 255 characters, and returns out.
inline TShortString* WriteShortString(TShortString* out, std::string_view text) {
  const auto n = std::min<size_t>(text.size(), 255);
  out->Text[0] = static_cast<uint8_t>(n);
  std::memcpy(out->Text + 1, text.data(), n);
  return out;
}

inline std::string_view ReadShortString(const TShortString& s) {
  return {reinterpret_cast<const char*>(s.Text + 1), s.Text[0]};
}

}  // namespace numeron
