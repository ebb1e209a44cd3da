// Secrets (server passwords, the dealer login, the mail account) by service and key, kept in
// the system keyring (the Secret Service, through QtKeychain in the keyring module, which is
// loaded at the first request: credentials_keyring.h). When no keyring is reachable
// they go to a private file instead, created with mode 0600 and written in one step. No
// secret and no key ever appears in a message: keys may hold login names.
//
// The keyring is asked through asynchronous jobs; each call waits for its job in a local
// event loop (user input is held back meanwhile), so a QCoreApplication must exist. Once the
// keyring has been found unreachable (a module that cannot be loaded included), the store uses the
// private file for the rest of its life and KeyringProblem() says why.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "core/store/secret_file.h"

namespace kes {

// The keyring service under which the program keeps its secrets.
inline constexpr std::string_view kCredentialService = "Kestrion";

// The keyring module's file name (credentials_keyring.h).
inline constexpr const char* kKeyringModuleName = "libkes_keyring.so";

// The store's private file beside the private settings file privateFile (which the
// settings' save rewrites whole, so the store keeps a file of its own): "keyring.pvt" in the
// same folder. The program and the updater both keep their secrets there.
std::string CredentialFallbackFile(const std::string& privateFile);

struct TKeyringModule;

class TCredentialStore {
 public:
  // fallbackFile: the private file (UTF-8 path) used when no keyring is reachable. timeout:
  // how long one keyring request may take, a prompt to unlock the keyring included.
  // keyringModule: the file name of the keyring module, loaded at the first request.
  explicit TCredentialStore(std::string fallbackFile,
                            std::chrono::milliseconds timeout = std::chrono::seconds(60),
                            std::string keyringModule = kKeyringModuleName);

  // From the keyring; a key the keyring does not hold is looked for in the private file,
  // where it was kept while no keyring was reachable.
  TSecretRead Read(std::string_view service, std::string_view key);
  // Into the keyring, removing an older copy from the private file; error text, empty on
  // success.
  std::string Write(std::string_view service, std::string_view key, std::string_view secret);
  // From the keyring and the private file; deleting a missing key is no error.
  std::string Delete(std::string_view service, std::string_view key);

  // Whether a read that found nothing shows the secret is not stored at all: only when the
  // keyring answered. Without a reachable keyring the private file cannot tell what the
  // keyring holds, so the secret is unknown rather than absent.
  bool ShowsNotStored(const TSecretRead& read) const {
    return !read.Found && read.Error.empty() && keyringProblem_.empty();
  }

  // Why the private file is used instead of the keyring; empty while the keyring serves.
  const std::string& KeyringProblem() const { return keyringProblem_; }
  const std::string& FallbackFile() const { return file_.Path(); }

 private:
  enum class TKeyringState { ksUnknown, ksReachable, ksUnreachable };

  bool KeyringUsable();
  void MarkUnreachable(const std::string& reason);

  TSecretFile file_;
  std::chrono::milliseconds timeout_;
  std::string moduleName_;
  const TKeyringModule* module_ = nullptr;  // set while the keyring serves
  TKeyringState state_ = TKeyringState::ksUnknown;
  std::string keyringProblem_;
};

}  // namespace kes
