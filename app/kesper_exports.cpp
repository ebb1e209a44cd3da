// The C form of the program's exports whose routines take or give C++ texts. Nothing in the
// system imports them; kesper.dynlist lists every export.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>

#include "core/model/names/short_labels.h"

extern "C" {

// Writes the charset note of the language's HTML output (" charset= windows-1252") into
// buffer, at most size - 1 characters and a terminating zero; returns the note's length, or
// -1 (and an empty text) for a language beyond the last.
__attribute__((visibility("default"))) int32_t HTMLCharSet(uint8_t lang, char* buffer,
                                                           int32_t size) {
  if (buffer == nullptr || size <= 0) return -1;
  buffer[0] = '\0';
  try {
    const std::string note = kes::HTMLCharSet(lang);
    const size_t n = std::min(note.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, note.data(), n);
    buffer[n] = '\0';
    return static_cast<int32_t>(note.size());
  } catch (const std::exception&) {
    return -1;
  }
}

}  // extern "C"
