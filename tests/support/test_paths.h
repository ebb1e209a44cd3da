// Where the tests find the ready-to-run base folder that the build assembles.
#pragma once

#include <filesystem>

namespace kes::test {

std::filesystem::path BaseDir();
std::filesystem::path EphemerisDir();

}  // namespace kes::test
