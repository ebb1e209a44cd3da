// Trading and data servers of the settings, and the dealer login.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kes {

// Server-type index of the servers dialog.
enum TServerType : int32_t {
  stMetaTrader4 = 0,
  stVisualTrader = 1,
  stMBTrading = 2,
};
inline constexpr int32_t kServerTypeCount = 3;

struct TServer {
  std::string Name;     // server or broker name
  std::string Address;  // IP address or URL
  std::string Port;
  std::string Login;                   // written in the server's text form
  std::string Password;                // secret: kept in the keyring, never in a settings file
  std::string DeveloperID;             // MB Trading developer identifier
  std::string ServerID;                // Visual Trader server: "0" demo, "1" live
  int32_t TimeZone = 0;                // hours of the server's data
  int32_t ServerType = stMetaTrader4;  // TServerType; values read back must be checked
};

using TServerA = std::vector<TServer>;

// The dealer login (settings GCIURL, GCILogin, GCIPass).
struct TGCI {
  std::string URL;       // base address of the dealer's interface, ending in "/"
  std::string Login;     // kept in the private settings file, never in the program ini
  std::string Password;  // secret: kept in the keyring, never in a settings file
  std::string Session;   // session id of the open session; never stored
};

}  // namespace kes
