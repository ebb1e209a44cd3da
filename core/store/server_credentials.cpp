#include "core/store/server_credentials.h"

#include "core/model/server_text.h"

namespace kes {

std::string SaveServerPassword(TCredentialStore& store, const TServer& server) {
  const std::string key = ServerSecretKey(server);
  if (server.Password.empty()) return store.Delete(kCredentialService, key);
  return store.Write(kCredentialService, key, server.Password);
}

std::string LoadServerPassword(TCredentialStore& store, TServer& server) {
  const TSecretRead read = store.Read(kCredentialService, ServerSecretKey(server));
  if (!read.Error.empty()) return read.Error;
  if (!read.Found) {
    return "Credentials: no password is stored for the server \"" + server.Name + "\"";
  }
  server.Password = read.Secret;
  return {};
}

}  // namespace kes
