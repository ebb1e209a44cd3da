#include "core/astro/ephemeris/ephemeris_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/astro/ephemeris/file_presence_cache.h"
#include "numeron.h"

namespace kes {

std::string LibraryEphemerisFolder() {
  TShortString buf;
  get_ephe_path(&buf);
  return std::string(reinterpret_cast<const char*>(buf.Text + 1), buf.Text[0]);
}

namespace {

// Every cast asks for the files of its moment: the answers are kept while the folder stays as
// it is.
TFilePresenceCache& Presence() {
  thread_local TFilePresenceCache presence;
  return presence;
}

}  // namespace

bool EphemerisFileExists(std::string_view fileName) {
  const std::string folder = LibraryEphemerisFolder();
  if (folder.empty() || fileName.empty()) return false;
  return Presence().IsRegularFile(folder, fileName);
}

bool EphemerisFilesExist(const TEphemerisFilePair& files) {
  const std::string folder = LibraryEphemerisFolder();
  if (folder.empty() || files.Planets.empty() || files.Moon.empty()) return false;
  return Presence().AreRegularFiles(folder, {files.Planets, files.Moon});
}

TEphemerisFilePair EphemerisFilesOfYear(int year) {
  // libswe's rule: the year's century, rounded down (-1 is in century -1), then down to a
  // multiple of six. "_18" for 1800..2399, "_00" for 0..599, "m06" for -600..-1.
  const long long century = year >= 0 ? year / 100 : -((-static_cast<long long>(year) + 99) / 100);
  const long long span = century >= 0 ? century / 6 * 6 : -((-century + 5) / 6 * 6);
  char nn[32];
  std::snprintf(nn, sizeof nn, "%s%02lld.se1", span >= 0 ? "_" : "m", std::llabs(span));
  return {std::string("sepl") + nn, std::string("semo") + nn};
}

std::string AsteroidFileOfYear(int year) {
  long long century = year >= 0 ? year / 100 : -((-static_cast<long long>(year) + 99) / 100);
  while (century % 6 != 0) --century;
  char name[32];
  std::snprintf(name, sizeof name, "seas%s%02lld.se1", century < 0 ? "m" : "_",
                std::llabs(century));
  return name;
}

}  // namespace kes
