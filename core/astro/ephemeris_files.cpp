#include "core/astro/ephemeris_files.h"

#include <filesystem>
#include <system_error>

#include "numeron.h"

namespace kes {

std::string LibraryEphemerisFolder() {
  TShortString buf;
  get_ephe_path(&buf);
  return std::string(reinterpret_cast<const char*>(buf.Text + 1), buf.Text[0]);
}

bool EphemerisFileExists(std::string_view fileName) {
  const std::string folder = LibraryEphemerisFolder();
  if (folder.empty() || fileName.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(folder) / fileName, ec);
}

}  // namespace kes
