// Where the tests find what the build made and the sources and settings it was made from.
//
// The test programs' own code holds no path or setting of a build: these come from the support
// library, compiled in each build, so that the sanitizer build can link the test programs' code
// that the plain build compiled (KES_TEST_OBJECTS_FROM, HACKING.md).
#pragma once

#include <filesystem>
#include <string>

namespace kes::test {

// The ready-to-run base folder that the build assembles, and its ephemeris folder.
std::filesystem::path BaseDir();
std::filesystem::path EphemerisDir();
// The build's top folder, and the source tree it was configured from.
std::filesystem::path BuildDir();
std::filesystem::path SourceDir();
// The sample pictures for people to look at (samples/ in the build), made on first use.
std::filesystem::path SamplesDir();
// Debian's Swiss Ephemeris data files (sefstars.txt and the ephemeris files).
std::filesystem::path SweDataDir();
// The file a target of the build makes, by the target's name ("kesper", "numeron",
// "make_stars_db"): the targets the tests run or read are listed in tests/CMakeLists.txt. An
// unknown name throws std::invalid_argument.
std::filesystem::path TargetFile(const std::string& target);
// The build's settings: the version stored in its binaries ("0.1.0.0") and the variant code.
std::string FileVersion();
std::string VariantCode();
// The CMake and Ninja programs the build was configured with.
std::string CMakeCommand();
std::string MakeProgram();

}  // namespace kes::test
