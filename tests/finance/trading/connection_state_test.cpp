// The connection state: a probe put in place answers for its lifetime; the system's answer
// is one of the two states callers know.
#include <gtest/gtest.h>

#include "finance/trading/connection_state.h"

namespace kes {
namespace {

TEST(ConnectionState, ProbeAnswersForItsLifetime) {
  const int32_t system = SystemConnectionState();
  EXPECT_TRUE(system == kNotConnected || system == kConnectedLan) << system;
  {
    TScopedConnectionProbe off([] { return kNotConnected; });
    EXPECT_EQ(GetConnectionState(), kNotConnected);
    {
      TScopedConnectionProbe on([] { return kConnectedLan; });
      EXPECT_EQ(GetConnectionState(), kConnectedLan);
    }
    EXPECT_EQ(GetConnectionState(), kNotConnected);
  }
  EXPECT_EQ(GetConnectionState(), system);
}

}  // namespace
}  // namespace kes
