// The connection state: a probe put in place answers for its lifetime; the system's answer
// is one of the two states callers know. The program's own modules, loaded at first use, are
// found where the build puts them.
#include <gtest/gtest.h>

#include "core/store/own_module.h"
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

TEST(OwnModules, LoadWithTheirFunctionsOrSayWhyNot) {
  struct Case {
    const char* file;
    const char* function;
    bool loads;
  } const cases[] = {
      {"libkes_network_state.so", "KesNetworkReachability", true},
      {"libkes_keyring.so", "KesKeyringRun", true},
      {"libkes_absent.so", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const TModuleLoad load = LoadOwnModule(c.file);
    EXPECT_EQ(load.handle != nullptr, c.loads) << load.error;
    EXPECT_EQ(load.error.empty(), c.loads) << load.error;
    if (c.loads) {
      EXPECT_NE(ModuleFunction(load.handle, c.function), nullptr);
      EXPECT_EQ(ModuleFunction(load.handle, "NoSuchFunction"), nullptr);
    } else {
      EXPECT_NE(load.error.find(std::string(c.file) + ": cannot open"), std::string::npos)
          << load.error;
    }
  }
}

}  // namespace
}  // namespace kes
