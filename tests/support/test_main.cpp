// Every test program starts from the same state: no ephemeris path from the environment, the
// base folder's ephemeris files set, and the "C" locale unless a test switches it itself.
#include <clocale>
#include <cstdlib>

#include <gtest/gtest.h>

#include "numeron.h"
#include "tests/support/test_paths.h"

int main(int argc, char** argv) {
  unsetenv("SE_EPHE_PATH");
  TShortString err;
  SetEphePath(&err, kes::test::EphemerisDir().c_str());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
