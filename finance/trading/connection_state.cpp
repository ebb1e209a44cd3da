#include "finance/trading/connection_state.h"

#include <QNetworkInformation>

namespace kes {
namespace {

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
  if (!QNetworkInformation::instance() &&
      !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
    return kConnectedLan;
  }
  const QNetworkInformation* info = QNetworkInformation::instance();
  return info && info->reachability() == QNetworkInformation::Reachability::Disconnected
             ? kNotConnected
             : kConnectedLan;
}

TScopedConnectionProbe::TScopedConnectionProbe(TConnectionProbe probe)
    : previous_(std::move(Probe())) {
  Probe() = std::move(probe);
}

TScopedConnectionProbe::~TScopedConnectionProbe() {
  Probe() = std::move(previous_);
}

}  // namespace kes
