#include "tests/support/test_paths.h"

namespace kes::test {

std::filesystem::path BaseDir() {
  return KES_BASE_DIR;
}
std::filesystem::path EphemerisDir() {
  return BaseDir() / "EPH";
}

}  // namespace kes::test
