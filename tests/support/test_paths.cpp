#include "tests/support/test_paths.h"

#include <map>
#include <stdexcept>
#include <system_error>

namespace kes::test {

std::filesystem::path BaseDir() {
  return KES_BASE_DIR;
}
std::filesystem::path EphemerisDir() {
  return BaseDir() / "EPH";
}
std::filesystem::path BuildDir() {
  return KES_BUILD_DIR;
}
std::filesystem::path SourceDir() {
  return KES_SOURCE_DIR;
}
std::filesystem::path SamplesDir() {
  const std::filesystem::path dir = BuildDir() / "samples";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}
std::filesystem::path SweDataDir() {
  return KES_SWE_DATA_DIR;
}

std::filesystem::path TargetFile(const std::string& target) {
  // {"<target>", "<file>"}, written by tests/CMakeLists.txt for this build.
  static const std::map<std::string, std::string> files = {
#include "target_files.inc"
  };
  const auto it = files.find(target);
  if (it == files.end()) {
    throw std::invalid_argument("no file of the build's target " + target +
                                " is known to the tests (tests/CMakeLists.txt)");
  }
  return it->second;
}

std::string FileVersion() {
  return KES_FILE_VERSION;
}
std::string VariantCode() {
  return KES_VARIANT_CODE;
}
std::string CMakeCommand() {
  return KES_CMAKE_COMMAND;
}
std::string MakeProgram() {
  return KES_MAKE_PROGRAM;
}

}  // namespace kes::test
