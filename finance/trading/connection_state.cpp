#include "finance/trading/connection_state.h"

#include "core/store/own_module.h"

namespace kes {
namespace {

constexpr const char* kNetworkStateModule = "libkes_network_state.so";

using TReachabilityFn = int (*)();

// The module's function, loaded at the first question; null when the module cannot be had.
TReachabilityFn Reachability() {
  static const TReachabilityFn function = [] {
    const TModuleLoad load = LoadOwnModule(kNetworkStateModule);
    return reinterpret_cast<TReachabilityFn>(ModuleFunction(load.handle, "KesNetworkReachability"));
  }();
  return function;
}

TConnectionProbe& Probe() {
  static TConnectionProbe probe;
  return probe;
}

}  // namespace

int32_t GetConnectionState() {
  const TConnectionProbe& probe = Probe();
  return probe ? probe() : SystemConnectionState();
}

int32_t SystemConnectionState() {
  const TReachabilityFn reachability = Reachability();
  return reachability && reachability() == 0 ? kNotConnected : kConnectedLan;
}

TScopedConnectionProbe::TScopedConnectionProbe(TConnectionProbe probe)
    : previous_(std::move(Probe())) {
  Probe() = std::move(probe);
}

TScopedConnectionProbe::~TScopedConnectionProbe() {
  Probe() = std::move(previous_);
}

}  // namespace kes
