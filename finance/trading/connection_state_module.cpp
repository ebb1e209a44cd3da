// The network-state module (libkes_network_state.so): Qt's network information behind one
// plain C function, so that the program links Qt Network and its libraries (Kerberos, the
// proxy library) only when a download first asks for the connection state.
#include <QNetworkInformation>

extern "C" {

// -1 when no network information backend can be had, 0 when it reports no connection, 1
// otherwise (a connection of any reach, or a state it does not know).
__attribute__((visibility("default"))) int KesNetworkReachability(void) {
  if (!QNetworkInformation::instance() &&
      !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
    return -1;
  }
  const QNetworkInformation* info = QNetworkInformation::instance();
  if (!info) return -1;
  return info->reachability() == QNetworkInformation::Reachability::Disconnected ? 0 : 1;
}
}
