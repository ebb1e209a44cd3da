#include "core/store/system_prefs.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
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

QString SystemPrefsTr(const char* text) {
  return QCoreApplication::translate("LoadSystemPrefs", text);
}

QString SystemPrefsQ(const std::string& text) {
  return QString::fromStdString(text);
}

// A secret of the settings as the messages name it: what it is, where a user types it again
// (the private settings file holds the clear value a save then moves into the store), and
// what a start says when the keyring shows it is not stored.
struct TSecretName {
  std::string Key;    // in the credential store
  std::string What;   // "The dealer password", ...
  std::string Where;  // "GCIPass in section [System]", ...
  std::string Lost;
};

std::string SystemPrefsTr3(const char* text, const std::string& a, const std::string& b,
                           const std::string& c) {
  return SystemPrefsTr(text).arg(SystemPrefsQ(a), SystemPrefsQ(b), SystemPrefsQ(c)).toStdString();
}

// The line of a secret the store refused, kept in the private file in the clear.
std::string KeptInClear(const std::string& what, const std::string& err,
                        const std::string& privateFile) {
  return SystemPrefsTr3(
      "%1 could not be moved into the credential store (%2); it is kept in \"%3\"", what, err,
      privateFile);
}

TSecretName DealerSecret(const std::string& privateFile) {
  TSecretName n{std::string(kGCISecretKey),
                SystemPrefsTr("The dealer password").toStdString(),
                SystemPrefsTr("GCIPass in section [System]").toStdString(),
                {}};
  n.Lost = QCoreApplication::translate("LoadSystemPrefs",
                                       "Credentials: no dealer password is stored in the "
                                       "keyring; the default password is used until it is typed "
                                       "again as %1 of \"%2\"")
               .arg(SystemPrefsQ(n.Where), SystemPrefsQ(privateFile))
               .toStdString();
  return n;
}

TSecretName MailSecret(const std::string& privateFile) {
  TSecretName n{std::string(kMailSecretKey),
                SystemPrefsTr("The mail password").toStdString(),
                SystemPrefsTr("Password in section [EMail]").toStdString(),
                {}};
  n.Lost = QCoreApplication::translate("LoadSystemPrefs",
                                       "Credentials: no mail password is stored in the keyring; "
                                       "type it again as %1 of \"%2\"")
               .arg(SystemPrefsQ(n.Where), SystemPrefsQ(privateFile))
               .toStdString();
  return n;
}

TSecretName ServerSecret(const TServer& server, size_t index, const std::string& privateFile) {
  TSecretName n{
      ServerSecretKey(server),
      QCoreApplication::translate("LoadSystemPrefs", "The password of the server \"%1\"")
          .arg(SystemPrefsQ(server.Name))
          .toStdString(),
      QCoreApplication::translate("LoadSystemPrefs", "the second field of %1 in section [Servers]")
          .arg(SystemPrefsQ(ServerKey(index)))
          .toStdString(),
      {}};
  n.Lost = SystemPrefsTr3(
      "Credentials: no password is stored for the server \"%1\"; type it again as %2 of "
      "\"%3\"",
      server.Name, n.Where, privateFile);
  return n;
}

// The secrets whose placeholder the store could not answer for at a start are told once: the
// program ini keeps a short hash of each told secret's key (never the key, which may hold a
// login), and a later start that still cannot read them says nothing more.
std::string ToldKeyHash(std::string_view key) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (const char c : key) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(8, '0');
  for (int i = 7; i >= 0; --i, h >>= 4) out[static_cast<size_t>(i)] = kHex[h & 15u];
  return out;
}

constexpr const char* kToldKey = "UnreadPasswordsTold";

TSettingTable ToldKeys(std::string& told) {
  TSettingTable t;
  t.Add(kSystemSection, kToldKey, told, "");
  return t;
}

std::set<std::string> ToldHashes(std::string_view text) {
  std::set<std::string> hashes;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) hashes.emplace(text.substr(at, end - at));
    at = end + 1;
  }
  return hashes;
}

// How a secret read from a settings file came out.
enum class TSecretState : uint8_t { ssKnown, ssLost, ssUnread };

// A secret read from a settings file: the placeholder is replaced from the store; an escaped
// clear value is decoded; an older file's clear value is taken as it is (the next save moves it
// to the store). A secret the store shows is not stored takes the default (lost); one it cannot
// read stays unknown (unread), its error in problems.
TSecretState ResolveSecret(TCredentialStore& store, std::string_view key, std::string& secret,
                           std::string_view def, std::string& problems) {
  if (!IsSecretPlaceholder(secret)) {
    secret = SecretFromText(secret);
    return TSecretState::ssKnown;
  }
  const TSecretRead read = store.Read(kCredentialService, key);
  if (read.Found) {
    secret = read.Secret;
    return TSecretState::ssKnown;
  }
  if (store.ShowsNotStored(read)) {
    secret = std::string(def);
    return TSecretState::ssLost;
  }
  secret = std::string(kUnknownSecret);
  AddLine(problems, read.Error);
  return TSecretState::ssUnread;
}

// The value a settings file gets for a secret: the placeholder once the store holds it (or
// while the secret is unknown, which leaves the store alone), empty for no secret. A secret
// the store refused stays in the private settings file in the clear (escaped), rather than
// being lost behind a placeholder: said in errors.
std::string StoreSecret(TCredentialStore& store, const TSecretName& name, const std::string& secret,
                        const std::string& privateFile, std::string& errors) {
  if (IsUnknownSecret(secret)) return std::string(kServerPasswordPlaceholder);
  if (secret.empty()) {
    AddLine(errors, store.Delete(kCredentialService, name.Key));
    return {};
  }
  const std::string err = store.Write(kCredentialService, name.Key, secret);
  if (err.empty()) return std::string(kServerPasswordPlaceholder);
  if (StoreHolds(store, name.Key, secret)) {
    AddLine(errors, err);
    return std::string(kServerPasswordPlaceholder);
  }
  AddLine(errors, KeptInClear(name.What, err, privateFile));
  return ClearSecretText(secret);
}

// The first server a private file without "S0" gives.
const TServer& DefaultServer() {
  static const TServer server = [] {
    TServer s;
    TextToServer(kDefaultServerText, s);
    return s;
  }();
  return server;
}

bool IsDefaultServer(const TServer& s) {
  const TServer& d = DefaultServer();
  return s.Name == d.Name && s.Address == d.Address && s.Port == d.Port && s.Login == d.Login &&
         s.DeveloperID == d.DeveloperID && s.ServerID == d.ServerID && s.TimeZone == d.TimeZone &&
         s.ServerType == d.ServerType;
}

void LoadServers(const TIniFile& file, const std::string& privateFile, TCredentialStore& store,
                 TServerA& servers, std::vector<TSecretName>& unread, std::string& problems) {
  servers.clear();
  for (size_t i = 0;; ++i) {
    const std::string text =
        file.ReadString(kServerSection, ServerKey(i), i == 0 ? kDefaultServerText : "");
    if (Trim(text).empty()) break;
    TServer server;
    if (TextToServer(text, server)) {
      std::string placeholder(kServerPasswordPlaceholder);
      const TSecretState state =
          ResolveSecret(store, ServerSecretKey(server), placeholder, "", problems);
      server.Password = placeholder;
      if (state != TSecretState::ssKnown && IsDefaultServer(server)) {
        // Its password is the built-in one the first start gave it.
        server.Password = DefaultServer().Password;
        AddLine(problems,
                QCoreApplication::translate(
                    "LoadSystemPrefs", "The default server \"%1\" has its default password again")
                    .arg(SystemPrefsQ(server.Name))
                    .toStdString());
      } else if (state == TSecretState::ssLost) {
        AddLine(problems, ServerSecret(server, i, privateFile).Lost);
      } else if (state == TSecretState::ssUnread) {
        unread.push_back(ServerSecret(server, i, privateFile));
      }
    }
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
                                            const std::string& privateFile, std::string& errors) {
  if (password == kGCIPasswordDefault) {
    AddLine(errors, store.Delete(kCredentialService, kGCISecretKey));
    return std::nullopt;
  }
  return StoreSecret(store, DealerSecret(privateFile), password, privateFile, errors);
}

struct TPrivateSave {
  std::string Errors;
  bool Written = false;
};

TPrivateSave SavePrivateFile(const std::string& path, TCredentialStore& store,
                             const TPreferences& prefs, const TGCI& gci) {
  TPrivateSave result;
  std::string& errors = result.Errors;
  TIniFile file(path);
  // A file that cannot be read is not replaced, and nothing goes to the store for it.
  if (std::string err = LoadForUpdate(file); !err.empty()) {
    errors = "SaveSystemPrefs: " + err;
    return result;
  }

  // The secrets first: the store may keep them in a file, this one included, which is read
  // again below so that the file written holds what the store wrote. A secret the store
  // refused goes into this file in the clear.
  std::vector<bool> inClear(prefs.Servers.size(), false);
  for (size_t i = 0; i < prefs.Servers.size(); ++i) {
    const TServer& server = prefs.Servers[i];
    bool stored = true;
    const std::string err = SaveServerPassword(store, server, &stored);
    if (stored) {
      AddLine(errors, err);
      continue;
    }
    inClear[i] = true;
    AddLine(errors, KeptInClear(ServerSecret(server, i, path).What, err, path));
  }
  TEMail mail = prefs.EMail;
  mail.Password = StoreSecret(store, MailSecret(path), prefs.EMail.Password, path, errors);
  const std::optional<std::string> gciPassword =
      StoreGCIPassword(store, gci.Password, path, errors);
  if (std::string err = LoadForUpdate(file); !err.empty()) {
    AddLine(errors, "SaveSystemPrefs: " + err);
    return result;
  }

  for (const std::string& key : file.ReadSection(kServerSection)) {
    if (IsServerKey(key)) file.DeleteKey(kServerSection, key);
  }
  for (size_t i = 0; i < prefs.Servers.size(); ++i) {
    file.WriteString(kServerSection, ServerKey(i), ServerToText(prefs.Servers[i], inClear[i]));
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
  } else {
    result.Written = true;
  }
  return result;
}

// The keys of the secrets the settings hold unread, as the program ini keeps them told.
std::string ToldText(const TPreferences& prefs, const TGCI& gci) {
  std::set<std::string> hashes;
  if (IsUnknownSecret(gci.Password)) hashes.insert(ToldKeyHash(kGCISecretKey));
  if (IsUnknownSecret(prefs.EMail.Password)) hashes.insert(ToldKeyHash(kMailSecretKey));
  for (const TServer& s : prefs.Servers) {
    if (IsUnknownSecret(s.Password)) hashes.insert(ToldKeyHash(ServerSecretKey(s)));
  }
  std::string text;
  for (const std::string& h : hashes) text += (text.empty() ? "" : " ") + h;
  return text;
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
  std::string told;
  AddLine(problems, LoadSettings(ini, ToldKeys(told)));
  std::vector<TSecretName> unread;
  prefs.Servers.clear();
  if (FileExists(privateFile)) {
    TIniFile file(privateFile);
    bool readable = true;
    AddLine(problems, LoadPrivate(file, readable));
    if (readable) {
      LoadServers(file, privateFile, store, prefs.Servers, unread, problems);
      AddLine(problems, LoadSettings(file, CredentialKeys(prefs.EMail, GCI)));
    }
  }
  const std::tuple<TSecretName, std::string*, std::string_view> singles[] = {
      {MailSecret(privateFile), &prefs.EMail.Password, ""},
      {DealerSecret(privateFile), &GCI.Password, kGCIPasswordDefault}};
  for (const auto& [name, secret, def] : singles) {
    switch (ResolveSecret(store, name.Key, *secret, def, problems)) {
      case TSecretState::ssLost:
        AddLine(problems, name.Lost);
        break;
      case TSecretState::ssUnread:
        unread.push_back(name);
        break;
      case TSecretState::ssKnown:
        break;
    }
  }
  // Secrets the store could not answer for (no keyring reachable, nothing in its own file):
  // told once, each with where to type it again, and not at the starts after.
  const std::set<std::string> toldBefore = ToldHashes(told);
  std::string lines;
  for (const TSecretName& name : unread) {
    if (toldBefore.contains(ToldKeyHash(name.Key))) continue;
    AddLine(lines, SystemPrefsTr3(
                       "%1 could not be read: if it is lost, type it again as %2 of \"%3\" (the "
                       "program moves it into the credential store when it ends)",
                       name.What, name.Where, privateFile));
  }
  if (!lines.empty()) {
    if (!store.KeyringProblem().empty()) {
      AddLine(lines, store.KeyringProblem() +
                         SystemPrefsTr(". Passwords kept in the keyring could not be read; "
                                       "they stay stored as they are, and the passwords named "
                                       "here are not asked for again at later starts")
                             .toStdString());
    }
    AddLine(problems, lines);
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
  bool privateWritten = true;
  if (FileExists(privateFile) || NeedsPrivateFile(prefs, GCI)) {
    TPrivateSave saved = SavePrivateFile(privateFile, store, prefs, GCI);
    AddLine(errors, saved.Errors);
    privateWritten = saved.Written;
  }
  if (privateWritten) {
    SaveCredentialKeys(ini, privateFile, prefs);
  } else {
    // The credentials the program ini holds stay as they are: they may be the only copy of a
    // password an older program wrote there.
    SaveToldSecrets(ini, prefs);
  }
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
  SaveToldSecrets(ini, prefs);
}

bool SaveToldSecrets(TIniFile& ini, const TPreferences& prefs) {
  std::string told = ToldText(prefs, GCI);
  std::string before;
  LoadSettings(ini, ToldKeys(before));
  if (told == before) return false;
  // The key only while some secret is unread: a file that never met one keeps no such key.
  if (told.empty()) {
    ini.DeleteKey(kSystemSection, kToldKey);
  } else {
    SaveSettings(ini, ToldKeys(told));
  }
  return true;
}

}  // namespace kes
