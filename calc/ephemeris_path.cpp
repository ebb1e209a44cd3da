#include "ephemeris_path.h"

#include <cstring>
#include <string>

#include <swephexp.h>

#include "numeron.h"
#include "short_string.h"

namespace numeron {
namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

}  // namespace

const std::string& EphemerisFolder() {
  return Folder();
}

}  // namespace numeron

using numeron::WriteShortString;

TShortString* SetEphePath(TShortString* err, const char* folder) {
  if (err == nullptr) return nullptr;
  // Handed over as given: the Swiss Ephemeris adds the '/' itself after its length check.
  const std::string given = folder ? folder : "";
  if (given.size() > numeron::MaxPathListLength()) {
    // The limit is the Swiss Ephemeris' own: the folder cannot be handed over at all.
    // (The folder itself does not fit the 255 characters of the text.)
    return WriteShortString(err, "SetEphePath(): the ephemeris folder name is " +
                                     std::to_string(given.size()) +
                                     " characters long; the Swiss Ephemeris takes at most " +
                                     std::to_string(numeron::MaxPathListLength()));
  }
  if (given.find_first_of(":;") != std::string::npos) {
    return WriteShortString(err,
                            "SetEphePath(): the ephemeris folder name must not contain ':' or ';'");
  }
  std::string path = given;
  if (!path.empty() && path.back() != '/') path += '/';
  numeron::Folder() = path;
  // The folder alone: the default catalogue again (a choice of SetStarFile ends here).
  swe_set_ephe_path(given.empty() ? nullptr : given.c_str());
  return WriteShortString(err, "");
}

TShortString* get_ephe_path(TShortString* buf) {
  if (buf == nullptr) return nullptr;
  return WriteShortString(buf, numeron::EphemerisFolder());
}
