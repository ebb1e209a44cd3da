#include "core/store/server_credentials.h"

#include "core/model/settings/server_text.h"

namespace kes {

bool IsUnknownSecret(std::string_view secret) {
  return secret == kServerPasswordPlaceholder;
}

std::string SaveServerPassword(TCredentialStore& store, const TServer& server) {
  if (IsUnknownSecret(server.Password)) return {};
  const std::string key = ServerSecretKey(server);
  if (server.Password.empty()) return store.Delete(kCredentialService, key);
  return store.Write(kCredentialService, key, server.Password);
}

std::string LoadServerPassword(TCredentialStore& store, TServer& server) {
  const TSecretRead read = store.Read(kCredentialService, ServerSecretKey(server));
  if (read.Found) {
    server.Password = read.Secret;
    return {};
  }
  if (store.ShowsNotStored(read)) {
    return "Credentials: no password is stored for the server \"" + server.Name + "\"";
  }
  server.Password = std::string(kServerPasswordPlaceholder);
  return read.Error;
}

}  // namespace kes
