#include "core/store/system_prefs.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/model/settings/server_text.h"
#include "core/model/state/trading_state.h"
#include "core/model/text/text_edit.h"
#include "core/store/atomic_file.h"
#include "core/store/ini_file.h"
#include "core/store/preference_keys.h"
#include "core/store/server_credentials.h"
#include "core/store/system_facts.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEMail = "EMail";
constexpr const char* kServerSection = "Servers";
constexpr auto kPrivateMode = fs::perms::owner_read | fs::perms::owner_write;

void AddLine(std::string& text, const std::string& line) {
  if (line.empty()) return;
  if (!text.empty()) text += "\r\n";
  text += line;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::string ServerKey(size_t i) {
  std::string key = "S";  // built by appends: GCC 12 warns falsely on "S" + std::string
  return key.append(std::to_string(i));
}

bool IsServerKey(std::string_view key) {
  return key.size() > 1 && (key[0] == 'S' || key[0] == 's') &&
         key.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

// Reads a file that may hold secrets from an older program version: its malformed lines are
// counted, never quoted.
std::string LoadPrivate(TIniFile& file, bool& readable) {
  readable = true;
  std::string problems = file.Load();
  if (problems.empty()) return {};
  if (problems.rfind("Cannot read", 0) == 0) {
    readable = false;
    return problems;
  }
  return "\"" + file.FileName() + "\": " + std::to_string(file.ProblemCount()) +
         " malformed line(s) kept as they are";
}

// A secret read from a file: the placeholder is replaced from the store; an older file's
// clear value is taken as it is (the next save moves it to the store). A secret the store
// shows is not stored takes the default; one it cannot read stays unknown (the placeholder).
void ResolveSecret(TCredentialStore& store, std::string_view key, std::string& secret,
                   std::string_view def, std::string_view what, std::string& problems) {
  if (Trim(secret) != kServerPasswordPlaceholder) return;
  secret = kServerPasswordPlaceholder;
  const TSecretRead read = store.Read(kCredentialService, key);
  if (read.Found) {
    secret = read.Secret;
  } else if (store.ShowsNotStored(read)) {
    secret = std::string(def);
    AddLine(problems, "Credentials: no " + std::string(what) + " is stored in the keyring");
  } else {
    AddLine(problems, read.Error);
  }
}

// The value a settings file gets for a secret: the placeholder once the store holds it (or
// while the secret is unknown, which leaves the store alone), empty for no secret. Errors go
// to errors.
std::string StoreSecret(TCredentialStore& store, std::string_view key, const std::string& secret,
                        std::string& errors) {
  if (IsUnknownSecret(secret)) return secret;
  if (secret.empty()) {
    AddLine(errors, store.Delete(kCredentialService, key));
    return {};
  }
  AddLine(errors, store.Write(kCredentialService, key, secret));
  return std::string(kServerPasswordPlaceholder);
}

void LoadServers(const TIniFile& file, TCredentialStore& store, TServerA& servers,
                 std::string& problems) {
  servers.clear();
  for (size_t i = 0;; ++i) {
    const std::string text =
        file.ReadString(kServerSection, ServerKey(i), i == 0 ? kDefaultServerText : "");
    if (Trim(text).empty()) break;
    TServer server;
    if (TextToServer(text, server)) AddLine(problems, LoadServerPassword(store, server));
    if (server.ServerType < 0 || server.ServerType >= kServerTypeCount) {
      AddLine(problems, "Server \"" + server.Name + "\": type " +
                            std::to_string(server.ServerType) +
                            " is unknown; MetaTrader 4 is used");
      server.ServerType = stMetaTrader4;
    }
    servers.push_back(std::move(server));
  }
}

// The dealer password into the store: at its default nothing is stored (a file without the
// key gives the default) and nothing (empty) is the key's value; otherwise as StoreSecret.
std::optional<std::string> StoreGCIPassword(TCredentialStore& store, const std::string& password,
                                            std::string& errors) {
  if (password == kGCIPasswordDefault) {
    AddLine(errors, store.Delete(kCredentialService, kGCISecretKey));
    return std::nullopt;
  }
  return StoreSecret(store, kGCISecretKey, password, errors);
}

std::string SavePrivateFile(const std::string& path, TCredentialStore& store,
                            const TPreferences& prefs, const TGCI& gci) {
  std::string errors;
  TIniFile file(path);
  // A file that cannot be read is not replaced, and nothing goes to the store for it.
  if (std::string err = LoadForUpdate(file); !err.empty()) return "SaveSystemPrefs: " + err;

  // The secrets first: the store may keep them in a file, this one included, which is read
  // again below so that the file written holds what the store wrote.
  for (const TServer& server : prefs.Servers) AddLine(errors, SaveServerPassword(store, server));
  TEMail mail = prefs.EMail;
  mail.Password = StoreSecret(store, kMailSecretKey, prefs.EMail.Password, errors);
  const std::optional<std::string> gciPassword = StoreGCIPassword(store, gci.Password, errors);
  if (std::string err = LoadForUpdate(file); !err.empty()) {
    AddLine(errors, "SaveSystemPrefs: " + err);
    return errors;
  }

  for (const std::string& key : file.ReadSection(kServerSection)) {
    if (IsServerKey(key)) file.DeleteKey(kServerSection, key);
  }
  for (size_t i = 0; i < prefs.Servers.size(); ++i) {
    file.WriteString(kServerSection, ServerKey(i), ServerToText(prefs.Servers[i]));
  }
  TGCI login = gci;
  SaveSettings(file, CredentialKeys(mail, login));
  if (gciPassword) {
    file.WriteString(kSystemSection, "GCIPass", *gciPassword);
  } else {
    file.DeleteKey(kSystemSection, "GCIPass");
  }

  if (std::string err = WriteFileAtomic(path, file.Text(), kPrivateMode); !err.empty()) {
    AddLine(errors, "SaveSystemPrefs: " + err);
  }
  return errors;
}

}  // namespace

TSettingTable CredentialKeys(TEMail& mail, TGCI& gci) {
  TSettingTable t;
  t.Add(kEMail, "Host", mail.Host, "");
  t.Add(kEMail, "Password", mail.Password, "");
  t.Add(kEMail, "UserName", mail.UserName, "");
  t.Add(kEMail, "Port", mail.Port, std::to_string(kMailPortDefault));
  t.Add(kSystemSection, "GCILogin", gci.Login, std::string(kGCILoginDefault));
  t.Add(kSystemSection, "GCIPass", gci.Password, std::string(kGCIPasswordDefault));
  return t;
}

std::string LoadSystemPrefs(const TIniFile& ini, const std::string& privateFile,
                            TCredentialStore& store, TPreferences& prefs) {
  WindowsDir = GetWindowsDir();
  std::string problems = LoadSettings(ini, CredentialKeys(prefs.EMail, GCI));
  prefs.Servers.clear();
  if (FileExists(privateFile)) {
    TIniFile file(privateFile);
    bool readable = true;
    AddLine(problems, LoadPrivate(file, readable));
    if (readable) {
      LoadServers(file, store, prefs.Servers, problems);
      AddLine(problems, LoadSettings(file, CredentialKeys(prefs.EMail, GCI)));
    }
  }
  ResolveSecret(store, kMailSecretKey, prefs.EMail.Password, "", "mail password", problems);
  ResolveSecret(store, kGCISecretKey, GCI.Password, kGCIPasswordDefault, "dealer password",
                problems);
  // Said once, however many secrets it kept from being read.
  const bool unknown = IsUnknownSecret(prefs.EMail.Password) || IsUnknownSecret(GCI.Password) ||
                       std::any_of(prefs.Servers.begin(), prefs.Servers.end(),
                                   [](const TServer& s) { return IsUnknownSecret(s.Password); });
  if (unknown && !store.KeyringProblem().empty()) {
    AddLine(problems, store.KeyringProblem() +
                          ". Passwords kept in the keyring could not be read; they stay stored "
                          "as they are");
  }
  return problems;
}

bool NeedsPrivateFile(const TPreferences& prefs, const TGCI& gci) {
  const TEMail& m = prefs.EMail;
  return !prefs.Servers.empty() || !m.Host.empty() || !m.UserName.empty() || !m.Password.empty() ||
         m.Port != kMailPortDefault || gci.Login != kGCILoginDefault ||
         gci.Password != kGCIPasswordDefault;
}

std::string SaveSystemPrefs(TIniFile& ini, const std::string& privateFile, TCredentialStore& store,
                            const TPreferences& prefs) {
  std::string errors;
  if (FileExists(privateFile) || NeedsPrivateFile(prefs, GCI)) {
    AddLine(errors, SavePrivateFile(privateFile, store, prefs, GCI));
  }
  SaveCredentialKeys(ini, privateFile, prefs);
  return errors;
}

void SaveCredentialKeys(TIniFile& ini, const std::string& privateFile, const TPreferences& prefs) {
  TEMail mail = prefs.EMail;
  TGCI login = GCI;
  if (FileExists(privateFile) || NeedsPrivateFile(prefs, GCI)) {
    mail.Host = kMailHostPlaceholder;
    mail.UserName = kMailUserPlaceholder;
    mail.Password = kMailPasswordPlaceholder;
    login.Login = kGCILoginDefault;
    login.Password = kGCIPasswordDefault;
  }
  // Without the private file there is nothing to keep: no secret, only the defaults, which
  // go to the program ini as they are, but for the dealer's demo password: it stays the
  // setting's default and is written nowhere.
  SaveSettings(ini, CredentialKeys(mail, login));
  ini.DeleteKey(kSystemSection, "GCIPass");
}

}  // namespace kes
