#include "core/store/server_credentials.h"

#include "core/model/settings/server_text.h"
#include "core/model/text/percent_text.h"
#include "core/model/text/text_edit.h"

namespace kes {

namespace {

constexpr std::string_view kEscapedSecret = "%%";

}  // namespace

bool StoreHolds(TCredentialStore& store, std::string_view key, std::string_view secret) {
  const TSecretRead read = store.Read(kCredentialService, key);
  return read.Found && read.Secret == secret;
}

bool IsUnknownSecret(std::string_view secret) {
  return secret == kUnknownSecret;
}

std::string ClearSecretText(std::string_view secret) {
  const bool escape =
      IsSecretPlaceholder(secret) || secret.starts_with(kEscapedSecret) || Trim(secret) != secret;
  if (!escape) return std::string(secret);
  return std::string(kEscapedSecret) + PercentEncode(secret, "");
}

bool IsSecretPlaceholder(std::string_view value) {
  return Trim(value) == kServerPasswordPlaceholder;
}

std::string SecretFromText(std::string_view value) {
  if (value.starts_with(kEscapedSecret)) return PercentDecode(value.substr(kEscapedSecret.size()));
  return std::string(value);
}

std::string SaveServerPassword(TCredentialStore& store, const TServer& server, bool* stored) {
  if (stored) *stored = true;
  if (IsUnknownSecret(server.Password)) return {};
  const std::string key = ServerSecretKey(server);
  if (server.Password.empty()) return store.Delete(kCredentialService, key);
  std::string err = store.Write(kCredentialService, key, server.Password);
  if (stored) *stored = err.empty() || StoreHolds(store, key, server.Password);
  return err;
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
  server.Password = std::string(kUnknownSecret);
  return read.Error;
}

}  // namespace kes
