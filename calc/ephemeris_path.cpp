#include "ephemeris_path.h"

#include <cstring>
#include <string>

#include <swephexp.h>

#include "numeron.h"
#include "short_string.h"
#include "star_file.h"

namespace numeron {
namespace {

// The Swiss Ephemeris silently ignores a folder given with this many bytes or more; it
// appends the '/' after its check, so the longest folder it takes is 242 bytes as given.
constexpr size_t kMaxPathLength = 243;

std::string& Folder() {
  static std::string folder;
  return folder;
}

}  // namespace

const std::string& EphemerisFolder() {
  return Folder();
}

size_t MaxFolderLength() {
  // The list holds the library's own folder and ':' before the folder and its '/'.
  const size_t own = SwissPathList("/").size() - 1;
  return kMaxPathLength - 1 - own - 1;
}

}  // namespace numeron

using numeron::WriteShortString;

TShortString* SetEphePath(TShortString* err, const char* folder) {
  if (err == nullptr) return nullptr;
  std::string path = folder ? folder : "";
  if (!path.empty() && path.back() != '/') path += '/';
  const std::string list = numeron::SwissPathList(path);
  if (list.size() >= numeron::kMaxPathLength) {
    return WriteShortString(err, "SetEphePath(): the ephemeris folder name is longer than " +
                                     std::to_string(numeron::MaxFolderLength()) + " characters");
  }
  if (path.find_first_of(":;") != std::string::npos) {
    return WriteShortString(err,
                            "SetEphePath(): the ephemeris folder name must not contain ':' or ';'");
  }
  numeron::Folder() = path;
  numeron::ResetStarFile();
  swe_set_ephe_path(list.empty() ? nullptr : list.c_str());
  return WriteShortString(err, "");
}

TShortString* get_ephe_path(TShortString* buf) {
  if (buf == nullptr) return nullptr;
  return WriteShortString(buf, numeron::EphemerisFolder());
}
