// The Internet connection state that the download commands test before they start: 0 when
// the computer has no connection, 2 when it has one (callers treat every state other than 0
// as connected). The system's network information answers; a test sets its own probe.
#pragma once

#include <cstdint>
#include <functional>

namespace kes {

inline constexpr int32_t kNotConnected = 0;
inline constexpr int32_t kConnectedLan = 2;

// A probe of the connection state; empty stands for the system's.
using TConnectionProbe = std::function<int32_t()>;

int32_t GetConnectionState();

// The system's answer: the network information's reachability, 2 for a connection of any
// reach, 0 when it reports none. With no network information at all (its module
// libkes_network_state.so, loaded at the first question, included), or while it does not
// know, the state is 2: a missing probe never blocks a download, which reports its own
// failure.
int32_t SystemConnectionState();

// Puts a probe in place for its lifetime (tests).
class TScopedConnectionProbe {
 public:
  explicit TScopedConnectionProbe(TConnectionProbe probe);
  ~TScopedConnectionProbe();
  TScopedConnectionProbe(const TScopedConnectionProbe&) = delete;
  TScopedConnectionProbe& operator=(const TScopedConnectionProbe&) = delete;

 private:
  TConnectionProbe previous_;
};

}  // namespace kes
