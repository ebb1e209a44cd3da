#include "core/store/credentials.h"

#include <QCoreApplication>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "core/store/credentials_keyring.h"
#include "core/store/own_module.h"

namespace kes {
namespace {

// The keyring's state as a user reads it (the reasons the system gives stay as they are).
QString CredentialsTr(const char* text) {
  return QCoreApplication::translate("TCredentialStore", text);
}

struct TJobResult {
  bool finished = false;
  int status = kesKeyringDone;
  std::string errorText;
  std::string secret;
};

// A value of a D-Bus address with its %XX escapes decoded.
std::string UnescapedAddressValue(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '%' && i + 2 < value.size() &&
        std::isxdigit(static_cast<unsigned char>(value[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(value[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(value.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += value[i];
    }
  }
  return out;
}

// Whether a D-Bus session bus may be there, seen from the environment without loading D-Bus:
// an address the environment names (a socket file that exists, or an address of another
// kind), else the user's bus in XDG_RUNTIME_DIR. Without either D-Bus would at most start a
// bus of its own, on which no keyring runs.
bool SessionBusMayExist() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') {
    std::string_view rest(address);
    while (!rest.empty()) {
      const size_t end = rest.find(';');
      const std::string_view entry = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      if (entry.empty()) continue;
      if (entry.substr(0, 5) != "unix:") return true;
      const size_t path = entry.find("path=");
      if (path == std::string_view::npos || (path != 5 && entry[path - 1] != ',')) return true;
      const std::string_view value = entry.substr(path + 5, entry.find(',', path) - path - 5);
      std::error_code ec;
      if (std::filesystem::exists(UnescapedAddressValue(value), ec)) return true;
    }
    return false;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return runtime != nullptr && *runtime != '\0' &&
         std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

}  // namespace

// The keyring module's functions, looked up at the first request; error says why there are
// none.
struct TKeyringModule {
  KesKeyringSessionBusFn sessionBus = nullptr;
  KesKeyringRunFn run = nullptr;
  KesKeyringFreeFn free = nullptr;
  std::string error;
};

namespace {

TKeyringModule LoadKeyringModule(const std::string& fileName) {
  TKeyringModule m;
  const TModuleLoad load = LoadOwnModule(fileName.c_str());
  if (!load.handle) {
    m.error = "the keyring module " + fileName + " cannot be loaded (" + load.error + ")";
    return m;
  }
  m.sessionBus =
      reinterpret_cast<KesKeyringSessionBusFn>(ModuleFunction(load.handle, "KesKeyringSessionBus"));
  m.run = reinterpret_cast<KesKeyringRunFn>(ModuleFunction(load.handle, "KesKeyringRun"));
  m.free = reinterpret_cast<KesKeyringFreeFn>(ModuleFunction(load.handle, "KesKeyringFree"));
  if (!m.sessionBus || !m.run || !m.free) {
    m = TKeyringModule{};
    m.error = "the keyring module " + fileName + " lacks one of its functions";
  }
  return m;
}

// Each module is loaded once, at the first request of a store that names it.
const TKeyringModule& KeyringModule(const std::string& fileName) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<const TKeyringModule>> modules;
  const std::lock_guard<std::mutex> lock(mutex);
  std::unique_ptr<const TKeyringModule>& m = modules[fileName];
  if (!m) m = std::make_unique<const TKeyringModule>(LoadKeyringModule(fileName));
  return *m;
}

KesKeyringText Text(std::string_view s) {
  return {s.data(), s.size()};
}

// Runs one keyring job through the module and waits for it.
TJobResult RunJob(const TKeyringModule& m, int job, std::string_view service, std::string_view key,
                  std::string_view secret, std::chrono::milliseconds timeout) {
  KesKeyringResult r{};
  m.run(job, Text(service), Text(key), Text(secret), timeout.count(), &r);
  TJobResult result;
  result.finished = r.finished != 0;
  result.status = r.status;
  if (r.errorText) result.errorText.assign(r.errorText, r.errorSize);
  if (r.secret) result.secret.assign(r.secret, r.secretSize);
  m.free(&r);
  return result;
}

// Errors that say no keyring answers (no backend, no Secret Service on the bus, a broken
// connection), as against a keyring that refused.
bool MeansUnreachable(const TJobResult& r) {
  return !r.finished || r.status == kesKeyringUnreachable;
}

std::string Reason(const TJobResult& r, std::chrono::milliseconds timeout) {
  if (!r.finished) {
    return CredentialsTr("it gave no answer within %1 s")
        .arg(static_cast<qint64>(timeout.count() / 1000))
        .toStdString();
  }
  return r.errorText;
}

}  // namespace

std::string CredentialFallbackFile(const std::string& privateFile) {
  return (std::filesystem::path(privateFile).parent_path() / "keyring.pvt").string();
}

TCredentialStore::TCredentialStore(std::string fallbackFile, std::chrono::milliseconds timeout,
                                   std::string keyringModule)
    : file_(std::move(fallbackFile)), timeout_(timeout), moduleName_(std::move(keyringModule)) {}

void TCredentialStore::MarkUnreachable(const std::string& reason) {
  state_ = TKeyringState::ksUnreachable;
  keyringProblem_ = CredentialsTr(
                        "No keyring is reachable (%1); the credentials are kept in the "
                        "private file \"%2\"")
                        .arg(QString::fromStdString(reason), QString::fromStdString(file_.Path()))
                        .toStdString();
}

bool TCredentialStore::KeyringUsable() {
  if (state_ == TKeyringState::ksUnknown) {
    if (!QCoreApplication::instance()) {
      MarkUnreachable("no application runs the keyring's requests");
    } else if (!SessionBusMayExist()) {
      // Asked before the module is loaded: QtKeychain, D-Bus and their TLS cost a start
      // that has no bus to reach a keyring through.
      MarkUnreachable(CredentialsTr("no D-Bus session bus").toStdString());
    } else if (const TKeyringModule& m = KeyringModule(moduleName_); !m.run) {
      MarkUnreachable(m.error);
    } else if (!m.sessionBus()) {
      MarkUnreachable(CredentialsTr("no D-Bus session bus").toStdString());
    } else {
      state_ = TKeyringState::ksReachable;
      module_ = &m;
    }
  }
  return state_ == TKeyringState::ksReachable;
}

TSecretRead TCredentialStore::Read(std::string_view service, std::string_view key) {
  if (service.empty() || key.empty()) return file_.Read(service, key);  // its error text
  if (KeyringUsable()) {
    const TJobResult r = RunJob(*module_, kesKeyringRead, service, key, {}, timeout_);
    if (r.finished && r.status == kesKeyringDone) return {true, r.secret, {}};
    if (MeansUnreachable(r)) {
      MarkUnreachable(Reason(r, timeout_));
    } else if (r.status != kesKeyringEntryNotFound) {
      return {false, {}, "Credentials: the keyring refused to read: " + r.errorText};
    }
  }
  return file_.Read(service, key);
}

std::string TCredentialStore::Write(std::string_view service, std::string_view key,
                                    std::string_view secret) {
  if (service.empty() || key.empty()) return file_.Write(service, key, secret);
  if (KeyringUsable()) {
    const TJobResult r = RunJob(*module_, kesKeyringWrite, service, key, secret, timeout_);
    if (r.finished && r.status == kesKeyringDone) {
      const std::string err = file_.Delete(service, key);
      return err.empty() ? err
                         : err + " (the secret is in the keyring; an older copy stays in the file)";
    }
    if (!MeansUnreachable(r)) return "Credentials: the keyring refused to store: " + r.errorText;
    MarkUnreachable(Reason(r, timeout_));
  }
  return file_.Write(service, key, secret);
}

std::string TCredentialStore::Delete(std::string_view service, std::string_view key) {
  if (service.empty() || key.empty()) return file_.Delete(service, key);
  std::string err;
  if (KeyringUsable()) {
    const TJobResult r = RunJob(*module_, kesKeyringDelete, service, key, {}, timeout_);
    if (MeansUnreachable(r)) {
      MarkUnreachable(Reason(r, timeout_));
    } else if (r.status != kesKeyringDone && r.status != kesKeyringEntryNotFound) {
      err = "Credentials: the keyring refused to delete: " + r.errorText;
    }
  }
  const std::string fileErr = file_.Delete(service, key);
  if (err.empty()) return fileErr;
  return fileErr.empty() ? err : err + "\r\n" + fileErr;
}

}  // namespace kes
