// Every test program starts from the same state: no ephemeris path from the environment, the
// base folder's ephemeris files set, and the "C" locale unless a test switches it itself.
#include <clocale>
#include <cstdlib>

#include <gtest/gtest.h>

#include "numeron.h"
#include "tests/support/test_paths.h"

namespace {

// A program run as one shard of several (the sanitizer build's CTest tests) has chosen its
// tests before the first environment is set up; the shard's variables are then dropped, so
// that a test that runs the program again in a child for one of its own tests finds it there.
class ShardVariablesDropped : public ::testing::Environment {
 public:
  void SetUp() override {
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
  }
};

}  // namespace

int main(int argc, char** argv) {
  unsetenv("SE_EPHE_PATH");
  TShortString err;
  SetEphePath(&err, kes::test::EphemerisDir().c_str());
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new ShardVariablesDropped);
  return RUN_ALL_TESTS();
}
