#include "updater/updater_settings.h"

#include "core/store/credentials.h"
#include "core/store/ini_file.h"
#include "core/store/settings_binder.h"

namespace kes {

bool IsHostName(std::string_view text) {
  if (text.empty() || text.size() > 253) return false;
  for (const char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}

std::string LoadServerSettings(const std::string& programDir, TServerSettings& settings) {
  const TServerSettings defaults;
  TSettingTable table;
  table.Add("Server", "Host", settings.Host, defaults.Host).Accepting(IsHostName);
  table.Add("Server", "Port", settings.Port, std::to_string(defaults.Port)).Range(1, 65535);
  table.Add("Server", "User", settings.User, defaults.User).Accepting([](std::string_view user) {
    return !user.empty() && user.find_first_of(":@/\r\n") == std::string_view::npos;
  });
  TIniFile ini(programDir + std::string(kUpdaterIniName));
  std::string problems = ini.Load();
  const std::string keys = LoadSettings(ini, table);
  if (!keys.empty()) problems += (problems.empty() ? "" : "\r\n") + keys;
  return problems;
}

std::string LoadServerPassword(TCredentialStore& store, TServerSettings& settings) {
  const TSecretRead read = store.Read(kCredentialService, kUpdatePasswordKey);
  settings.Password = read.Found ? read.Secret : kDefaultUpdatePassword;
  return read.Error;
}

}  // namespace kes
