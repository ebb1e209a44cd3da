// Credentials of the settings: servers, the dealer login and the mail account between the
// program ini, the private settings file and the credential store. Run twice: against a
// real Secret Service that the program starts, and without any session bus, where the store
// keeps its own private file (KES_SESSION_KIND).
#include "core/store/system_prefs.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"

#include "core/model/settings/server_text.h"
#include "core/model/state/trading_state.h"
#include "core/store/ini_file.h"
#include "core/store/server_credentials.h"
#include "tests/core/store/test_session.h"

namespace kes {
namespace {
namespace fs = std::filesystem;
using test::TTestSession;

// The session this run has: one program, run once for each kind of session.
const test::TSessionKind kSessionKind = test::SessionKindOfRun(test::skKeyring);

TTestSession* const kSession =
    static_cast<TTestSession*>(::testing::AddGlobalTestEnvironment(new TTestSession(kSessionKind)));

// Secrets no settings file may hold.
constexpr const char* kServerPassword = "srv-Pa55, \"word\"";
constexpr const char* kMailPassword = "почта-Secret/1";
constexpr const char* kGCIPassword = "gci=Secret;9";

using kes::test::ReadAll;

// A keyring module that cannot be loaded: the store reaches no keyring in either session.
constexpr const char* kNoKeyringModule = "libkes_no_such_keyring.so";

unsigned Mode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class SystemPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    folder_ = dir_.path().toStdString() + "/";
    private_ = folder_ + "secure_data.pvt";
    ini_ = TIniFile(folder_ + "kesper.ini");
    GCI = TGCI{};
    // The keyring lives as long as the session: start every test without the two secrets.
    TCredentialStore store(Fallback());
    store.Delete(kCredentialService, kMailSecretKey);
    store.Delete(kCredentialService, kGCISecretKey);
  }
  std::string Fallback() const { return CredentialFallbackFile(private_); }

  // Settings with a secret of every kind and texts that would break a comma-separated form.
  TPreferences Filled() {
    TPreferences p;
    TServer s;
    s.Name = "Smith, Jones & Co";
    s.Login = "j,smith";
    s.Password = kServerPassword;
    s.Address = "203.0.113.7";
    s.Port = "443";
    s.ServerType = stMBTrading;
    p.Servers.push_back(s);
    s.Name = "Брокер";
    s.Login = "иван";
    s.Password.clear();
    s.ServerType = stVisualTrader;
    p.Servers.push_back(s);
    p.EMail = {"smtp.example.org", "me@example.org", kMailPassword, 587};
    GCI = {"https://dealer.example/xml/", "dealer-login", kGCIPassword, "session"};
    return p;
  }

  void ExpectNoSecretIn(const std::string& bytes) {
    for (const char* secret : {kServerPassword, kMailPassword, kGCIPassword}) {
      EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    }
  }

  QTemporaryDir dir_;
  std::string folder_;
  std::string private_;
  TIniFile ini_;
};

TEST_F(SystemPrefsTest, WithThePrivateFileSecretsGoToTheStoreAndPlaceholdersToTheFiles) {
  std::ofstream(private_) << "[Mine]\nkeep=1\n";
  const TPreferences p = Filled();
  const TGCI gci = GCI;
  TCredentialStore store(Fallback());
  ASSERT_EQ(SaveSystemPrefs(ini_, private_, store, p), "");
  ASSERT_EQ(ini_.UpdateFile(), "");

  const std::string main = ReadAll(ini_.FileName());
  const std::string pvt = ReadAll(private_);
  ExpectNoSecretIn(main);
  ExpectNoSecretIn(pvt);
  EXPECT_EQ(Mode(private_), 0600u);
  EXPECT_EQ(pvt.rfind("[Mine]\nkeep=1\n", 0), 0u) << pvt;

  TIniFile file(private_);
  ASSERT_EQ(file.Load(), "");
  EXPECT_EQ(file.ReadString("Servers", "S0", ""), ServerToText(p.Servers[0]));
  EXPECT_NE(file.ReadString("Servers", "S0", "").find("%KEYRING%"), std::string::npos);
  EXPECT_EQ(file.ReadString("Servers", "S1", ""), ServerToText(p.Servers[1]));
  EXPECT_EQ(file.ReadString("System", "GCILogin", ""), "dealer-login");
  EXPECT_EQ(file.ReadString("System", "GCIPass", ""), "%KEYRING%");
  EXPECT_EQ(file.ReadString("EMail", "Host", ""), "smtp.example.org");
  EXPECT_EQ(file.ReadString("EMail", "Password", ""), "%KEYRING%");
  EXPECT_EQ(file.ReadString("EMail", "Port", ""), "587");

  EXPECT_FALSE(ini_.SectionExists("Servers")) << "server texts only in the private file";
  // The program ini holds the demo login in place of the real one, and no password at all.
  EXPECT_EQ(ini_.ReadString("System", "GCILogin", "x"), "demo");
  EXPECT_FALSE(ini_.ValueExists("System", "GCIPass"));
  EXPECT_EQ(ini_.ReadString("EMail", "Host", ""), "mail.example.invalid");
  EXPECT_EQ(ini_.ReadString("EMail", "Password", ""), "JgUmatdaev");
  EXPECT_EQ(ini_.ReadString("EMail", "UserName", ""), "MyUserName");
  EXPECT_EQ(GCI.Password, kGCIPassword) << "memory keeps the real values";

  if (kSessionKind == test::skKeyring) {
    EXPECT_EQ(test::SecretTool({"lookup", "server", "Kestrion", "user", "gci/password"}),
              kGCIPassword);
    EXPECT_FALSE(fs::exists(Fallback()));
  } else {
    EXPECT_EQ(Mode(Fallback()), 0600u);
    EXPECT_NE(Fallback(), private_);
  }

  // A fresh start reads everything back.
  GCI = TGCI{};
  TPreferences back;
  TIniFile main2(ini_.FileName());
  ASSERT_EQ(main2.Load(), "");
  TCredentialStore store2(Fallback());
  EXPECT_EQ(LoadSystemPrefs(main2, private_, store2, back), "");
  ASSERT_EQ(back.Servers.size(), 2u);
  EXPECT_EQ(back.Servers[0].Name, "Smith, Jones & Co");
  EXPECT_EQ(back.Servers[0].Login, "j,smith");
  EXPECT_EQ(back.Servers[0].Password, kServerPassword);
  EXPECT_EQ(back.Servers[0].ServerType, stMBTrading);
  EXPECT_EQ(back.Servers[1].Name, "Брокер");
  EXPECT_EQ(back.Servers[1].Password, "");
  EXPECT_EQ(back.EMail, p.EMail);
  EXPECT_EQ(GCI.Login, gci.Login);
  EXPECT_EQ(GCI.Password, gci.Password);
}

TEST_F(SystemPrefsTest, WithoutAnythingToKeepNoPrivateFileIsMade) {
  TPreferences p;
  TCredentialStore store(Fallback());
  ASSERT_EQ(LoadSystemPrefs(ini_, private_, store, p), "");
  EXPECT_TRUE(p.Servers.empty());
  // The dealer's demo login, its password a setting of the same value.
  EXPECT_EQ(GCI.Login, "demo");
  EXPECT_EQ(GCI.Password, "6173");
  EXPECT_EQ(p.EMail, (TEMail{"", "", "", 25}));
  EXPECT_FALSE(NeedsPrivateFile(p, GCI));

  EXPECT_EQ(SaveSystemPrefs(ini_, private_, store, p), "");
  ASSERT_EQ(ini_.UpdateFile(), "");
  EXPECT_FALSE(fs::exists(private_));
  EXPECT_EQ(ini_.ReadString("System", "GCILogin", "x"), "demo");
  EXPECT_EQ(ini_.ReadString("EMail", "Port", ""), "25");
  // The built-in password stays the setting's default: in no file, and nothing was stored.
  EXPECT_FALSE(ini_.ValueExists("System", "GCIPass"));
  EXPECT_EQ(ReadAll(ini_.FileName()).find("6173"), std::string::npos);
  EXPECT_FALSE(store.Read(kCredentialService, kGCISecretKey).Found);
  EXPECT_FALSE(fs::exists(Fallback()));
  GCI = TGCI{};
  ASSERT_EQ(LoadSystemPrefs(ini_, private_, store, p), "");
  EXPECT_EQ(GCI.Login, "demo");
  EXPECT_EQ(GCI.Password, "6173");

  // An older program's ini with the demo password in the clear: read, then no longer written.
  ini_.WriteString("System", "GCIPass", "6173");
  ASSERT_EQ(LoadSystemPrefs(ini_, private_, store, p), "");
  EXPECT_EQ(GCI.Password, "6173");
  EXPECT_EQ(SaveSystemPrefs(ini_, private_, store, p), "");
  EXPECT_FALSE(ini_.ValueExists("System", "GCIPass"));

  // Server texts in the program ini are not read: only the private file holds servers.
  ini_.WriteString("Servers", "S0", "john, pw, 1.2.3.4, 443, , , Broker, 0, 0");
  EXPECT_EQ(LoadSystemPrefs(ini_, private_, store, p), "");
  EXPECT_TRUE(p.Servers.empty());
}

TEST_F(SystemPrefsTest, EnteredSettingsCreateThePrivateFile) {
  TPreferences p;
  TServer s;
  s.Name = "Broker";
  s.Login = "john";
  p.Servers.push_back(s);
  p.EMail.Port = 25;
  TCredentialStore store(Fallback());
  EXPECT_EQ(SaveSystemPrefs(ini_, private_, store, p), "");
  ASSERT_TRUE(fs::exists(private_));
  EXPECT_EQ(Mode(private_), 0600u);

  TPreferences back;
  EXPECT_EQ(LoadSystemPrefs(ini_, private_, store, back), "");
  ASSERT_EQ(back.Servers.size(), 1u);
  EXPECT_EQ(back.Servers[0].Login, "john");
}

TEST_F(SystemPrefsTest, ClearPasswordsOfAnOlderFileMoveToTheStore) {
  std::ofstream(private_) << "[Servers]\nS0=john, oldpass, 1.2.3.4, 443, dev, 1, Broker, 0, 7\n"
                             "S1=\nS2=ann, x, 5.6.7.8, 80, , , Other, 0, 0\n"
                             "[System]\nGCILogin=me\nGCIPass=oldgci\n"
                             "[EMail]\nHost=mx\nPassword=oldmail\nUserName=u\nPort=2525\n";
  TPreferences p;
  TCredentialStore store(Fallback());
  const std::string problems = LoadSystemPrefs(ini_, private_, store, p);
  EXPECT_NE(problems.find("type 7 is unknown"), std::string::npos) << problems;
  ASSERT_EQ(p.Servers.size(), 1u) << "an empty S1 ends the list";
  EXPECT_EQ(p.Servers[0].Password, "oldpass");
  EXPECT_EQ(p.Servers[0].ServerType, stMetaTrader4);
  EXPECT_EQ(GCI.Login, "me");
  EXPECT_EQ(GCI.Password, "oldgci");
  EXPECT_EQ(p.EMail, (TEMail{"mx", "u", "oldmail", 2525}));

  EXPECT_EQ(SaveSystemPrefs(ini_, private_, store, p), "");
  const std::string pvt = ReadAll(private_);
  for (const char* old : {"oldpass", "oldgci", "oldmail", "S2="}) {
    EXPECT_EQ(pvt.find(old), std::string::npos) << old;
  }
  TPreferences back;
  GCI = TGCI{};
  EXPECT_EQ(LoadSystemPrefs(ini_, private_, store, back), "");
  EXPECT_EQ(back.Servers[0].Password, "oldpass");
  EXPECT_EQ(back.EMail.Password, "oldmail");
  EXPECT_EQ(GCI.Password, "oldgci");
}

TEST_F(SystemPrefsTest, APrivateFileWithoutServersGivesTheDefaultServer) {
  std::ofstream(private_) << "";
  TPreferences p;
  p.Servers.resize(2);
  TCredentialStore store(Fallback());
  EXPECT_EQ(LoadSystemPrefs(ini_, private_, store, p), "");
  ASSERT_EQ(p.Servers.size(), 1u);
  const TServer& s = p.Servers[0];
  EXPECT_EQ(s.Login, "cnpjg");
  EXPECT_EQ(s.Password, "dljg");
  EXPECT_EQ(s.Address, "1.3.3.6");
  EXPECT_EQ(s.Port, "326");
  EXPECT_EQ(s.DeveloperID, "LwdMH");
  EXPECT_EQ(s.ServerID, "1");
  EXPECT_EQ(s.Name, "ZmEkmrya");
  EXPECT_EQ(s.TimeZone, 0);
  EXPECT_EQ(s.ServerType, stVisualTrader);
  EXPECT_EQ(GCI.Login, "demo");
  EXPECT_EQ(GCI.Password, "6173");

  // Saved, the default server's password goes to the store like any other.
  EXPECT_EQ(SaveSystemPrefs(ini_, private_, store, p), "");
  ASSERT_EQ(ini_.UpdateFile(), "");
  for (const std::string& file : {private_, ini_.FileName()}) {
    const std::string bytes = ReadAll(file);
    EXPECT_EQ(bytes.find("dljg"), std::string::npos) << file;
    EXPECT_EQ(bytes.find("6173"), std::string::npos) << file;
  }
  TIniFile file(private_);
  ASSERT_EQ(file.Load(), "");
  EXPECT_NE(file.ReadString("Servers", "S0", "").find("%KEYRING%"), std::string::npos);
  TPreferences back;
  GCI = TGCI{};
  EXPECT_EQ(LoadSystemPrefs(ini_, private_, store, back), "");
  ASSERT_EQ(back.Servers.size(), 1u);
  EXPECT_EQ(back.Servers[0].Password, "dljg");
  EXPECT_EQ(GCI.Password, "6173");
}

TEST_F(SystemPrefsTest, APlaceholderWithoutItsSecretGivesTheDefault) {
  std::ofstream(private_) << "[System]\nGCIPass=%KEYRING%\n[EMail]\nPassword=%KEYRING%\n";
  TPreferences p;
  TCredentialStore store(Fallback());
  const std::string problems = LoadSystemPrefs(ini_, private_, store, p);
  if (kSessionKind == test::skKeyring) {
    // The keyring answered: the secrets are not stored.
    EXPECT_NE(problems.find("no dealer password is stored"), std::string::npos) << problems;
    EXPECT_NE(problems.find("no mail password is stored"), std::string::npos) << problems;
    EXPECT_EQ(GCI.Password, "6173");
    EXPECT_EQ(p.EMail.Password, "");
  } else {
    // Without a keyring nobody can tell: they may be in a keyring this start cannot reach.
    EXPECT_NE(problems.find("No keyring is reachable"), std::string::npos) << problems;
    EXPECT_TRUE(IsUnknownSecret(GCI.Password));
    EXPECT_TRUE(IsUnknownSecret(p.EMail.Password));
  }
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(SystemPrefsTest, AStartWithoutTheKeyringLosesNoStoredSecret) {
  const TPreferences p = Filled();
  const TGCI gci = GCI;
  {
    TCredentialStore store(Fallback());
    ASSERT_EQ(SaveSystemPrefs(ini_, private_, store, p), "");
  }
  const std::string savedPrivate = ReadAll(private_);
  // One start where the stored secrets cannot be reached: with a keyring, its answer comes
  // too late (an unlock prompt left past its time-out); without one, the secrets are in a
  // keyring this start has no bus to, as the private store's file does not hold them.
  const std::string away = Fallback() + ".away";
  if (kSessionKind != test::skKeyring) fs::rename(Fallback(), away);
  {
    TCredentialStore cut(Fallback(), std::chrono::milliseconds(0));
    GCI = TGCI{};
    TPreferences back;
    const std::string problems = LoadSystemPrefs(ini_, private_, cut, back);
    EXPECT_EQ(Occurrences(problems, "No keyring is reachable"), 1u) << problems;
    EXPECT_EQ(problems.find("no password is stored"), std::string::npos) << problems;
    ASSERT_EQ(back.Servers.size(), 2u);
    EXPECT_TRUE(IsUnknownSecret(back.Servers[0].Password)) << "unknown, not empty";
    EXPECT_EQ(back.Servers[1].Password, "") << "it never had one";
    EXPECT_TRUE(IsUnknownSecret(back.EMail.Password));
    EXPECT_TRUE(IsUnknownSecret(GCI.Password));
    EXPECT_EQ(SaveSystemPrefs(ini_, private_, cut, back), "");
  }
  EXPECT_EQ(ReadAll(private_), savedPrivate) << "the placeholders stay in the private file";
  if (kSessionKind == test::skKeyring) {
    EXPECT_EQ(test::SecretTool({"lookup", "server", "Kestrion", "user", "mail/password"}),
              kMailPassword);
  } else {
    fs::rename(away, Fallback());
  }

  // The next start that reaches the store has every secret back.
  TCredentialStore store(Fallback());
  GCI = TGCI{};
  TPreferences back;
  EXPECT_EQ(LoadSystemPrefs(ini_, private_, store, back), "");
  EXPECT_EQ(back.Servers[0].Password, kServerPassword);
  EXPECT_EQ(back.EMail.Password, kMailPassword);
  EXPECT_EQ(GCI.Password, gci.Password);

  // A secret the user clears is deleted.
  back.EMail.Password.clear();
  EXPECT_EQ(SaveSystemPrefs(ini_, private_, store, back), "");
  TIniFile file(private_);
  ASSERT_EQ(file.Load(), "");
  EXPECT_EQ(file.ReadString("EMail", "Password", "?"), "");
  EXPECT_FALSE(store.Read(kCredentialService, kMailSecretKey).Found);
}

// A store whose file of secrets is the private settings file itself: what the store writes
// into the file during the save stays in it (the save writes the file over what the store
// wrote, never the copy it read before), and the next start reads every secret back.
TEST_F(SystemPrefsTest, AStoreKeepingItsSecretsInThePrivateFileLosesNone) {
  const TPreferences p = Filled();
  const TGCI gci = GCI;
  {
    TCredentialStore store(private_);
    ASSERT_EQ(SaveSystemPrefs(ini_, private_, store, p), "");
  }
  EXPECT_EQ(Mode(private_), 0600u);
  TIniFile file(private_);
  ASSERT_EQ(file.Load(), "");
  EXPECT_EQ(file.ReadString("System", "GCIPass", ""), "%KEYRING%");
  GCI = TGCI{};
  TPreferences back;
  TCredentialStore store(private_);
  EXPECT_EQ(LoadSystemPrefs(ini_, private_, store, back), "");
  EXPECT_EQ(GCI.Password, gci.Password);
  EXPECT_EQ(back.EMail.Password, kMailPassword);
  ASSERT_EQ(back.Servers.size(), 2u);
  EXPECT_EQ(back.Servers[0].Password, kServerPassword);
  // Saved again unchanged, nothing is lost either.
  EXPECT_EQ(SaveSystemPrefs(ini_, private_, store, back), "");
  GCI = TGCI{};
  TPreferences again;
  EXPECT_EQ(LoadSystemPrefs(ini_, private_, store, again), "");
  EXPECT_EQ(GCI.Password, gci.Password);
  EXPECT_EQ(again.EMail.Password, kMailPassword);
}

// Whatever the password (one that reads like the files' placeholder or its escape too), it
// comes back at the next start: from the store that took it, or, where the store refused it,
// from the private settings file that kept it in its place, said at the save.
TEST_F(SystemPrefsTest, EveryPasswordComesBackWhetherTheStoreTakesItOrNot) {
  const std::string passwords[] = {"pa55-Word", "%KEYRING%", "%%KEYRING%", " %KEYRING% "};
  for (const bool refusing : {false, true}) {
    for (const std::string& password : passwords) {
      SCOPED_TRACE((refusing ? "a refusing store, " : "a store, ") + password);
      fs::remove_all(Fallback());
      fs::remove(private_);
      fs::remove(ini_.FileName());
      ini_ = TIniFile(folder_ + "kesper.ini");
      // Without a keyring, the store's own file a folder: every write to the store fails.
      if (refusing) fs::create_directory(Fallback());
      const std::string module = refusing ? kNoKeyringModule : kKeyringModuleName;
      TPreferences p;
      TServer s;
      s.Name = "Refuser";
      s.Login = "ann";
      s.Password = password;
      p.Servers.push_back(s);
      p.EMail = {"mx.example", "ann", password, 25};
      GCI = {"https://dealer.example/xml/", "me", password, ""};
      {
        TCredentialStore store(Fallback(), std::chrono::seconds(60), module);
        const std::string errors = SaveSystemPrefs(ini_, private_, store, p);
        if (refusing) {
          for (const char* what :
               {"The dealer password could not be moved", "The mail password could not be moved",
                "The password of the server \"Refuser\" could not be moved"}) {
            EXPECT_NE(errors.find(what), std::string::npos) << errors;
          }
          EXPECT_NE(errors.find(private_), std::string::npos) << errors;
          EXPECT_EQ(Mode(private_), 0600u);
        } else {
          EXPECT_EQ(errors, "");
          ExpectNoSecretIn(ReadAll(private_));
        }
        ASSERT_EQ(ini_.UpdateFile(), "");
      }
      EXPECT_FALSE(ini_.ValueExists("System", "GCIPass"));
      GCI = TGCI{};
      TPreferences back;
      TIniFile main(ini_.FileName());
      ASSERT_EQ(main.Load(), "");
      TCredentialStore store(Fallback(), std::chrono::seconds(60), module);
      EXPECT_EQ(LoadSystemPrefs(main, private_, store, back), "");
      EXPECT_EQ(GCI.Password, password);
      EXPECT_EQ(back.EMail.Password, password);
      ASSERT_EQ(back.Servers.size(), 1u);
      EXPECT_EQ(back.Servers[0].Password, password);
      EXPECT_FALSE(IsUnknownSecret(GCI.Password)) << "sent as it is";
    }
  }
  fs::remove_all(Fallback());
  TCredentialStore(Fallback()).Delete(kCredentialService, "server/Refuser,ann");
}

// The password an older program left in the program ini, where the store refuses it at the
// exit: it goes into the private settings file (mode 0600) rather than behind a placeholder,
// and moves into the store at the first exit that can write it.
TEST_F(SystemPrefsTest, AClearPasswordTheStoreRefusesIsNotLost) {
  std::ofstream(ini_.FileName()) << "[System]\nGCILogin=dealer-login\nGCIPass=" << kGCIPassword
                                 << "\n";
  fs::create_directory(Fallback());
  const auto start = [&](const std::string& module, std::string& errors) {
    GCI = TGCI{};
    TPreferences p;
    TIniFile main(ini_.FileName());
    EXPECT_EQ(main.Load(), "");
    TCredentialStore store(Fallback(), std::chrono::seconds(60), module);
    EXPECT_EQ(LoadSystemPrefs(main, private_, store, p), "");
    EXPECT_EQ(GCI.Password, kGCIPassword);
    errors = SaveSystemPrefs(main, private_, store, p);
    EXPECT_EQ(main.UpdateFile(), "");
  };
  std::string errors;
  start(kNoKeyringModule, errors);
  EXPECT_NE(errors.find("The dealer password could not be moved into the credential store"),
            std::string::npos)
      << errors;
  TIniFile file(private_);
  ASSERT_EQ(file.Load(), "");
  EXPECT_EQ(file.ReadString("System", "GCIPass", ""), kGCIPassword);
  EXPECT_EQ(Mode(private_), 0600u);
  EXPECT_EQ(ReadAll(ini_.FileName()).find(kGCIPassword), std::string::npos);

  // The store can be written again: the password moves into it.
  fs::remove(Fallback());
  start(kKeyringModuleName, errors);
  EXPECT_EQ(errors, "");
  ASSERT_EQ(file.Load(), "");
  EXPECT_EQ(file.ReadString("System", "GCIPass", ""), "%KEYRING%");
  ExpectNoSecretIn(ReadAll(private_));
  start(kKeyringModuleName, errors);
}

// A folder of an earlier version that had lost passwords already (placeholders in the private
// settings file, the secrets in no store, no keyring reachable): the start names each password
// and where to type it again, once; the default server's password is its default again.
TEST_F(SystemPrefsTest, PasswordsAnEarlierVersionLostAreToldOnce) {
  std::ofstream(private_)
      << "[Servers]\nS0=cnpjg, %KEYRING%, 1.3.3.6, 326, LwdMH, 1, ZmEkmrya, 0, 1\n"
         "S1=ann, %KEYRING%, 5.6.7.8, 80, , , Other, 0, 0\n"
         "[System]\nGCILogin=me\nGCIPass=%KEYRING%\n"
         "[EMail]\nHost=mx\nPassword=%KEYRING%\n";
  const auto start = [&](std::string& problems) {
    GCI = TGCI{};
    TPreferences p;
    TIniFile main(ini_.FileName());
    main.Load();
    TCredentialStore store(Fallback(), std::chrono::seconds(60), kNoKeyringModule);
    problems = LoadSystemPrefs(main, private_, store, p);
    EXPECT_EQ(SaveSystemPrefs(main, private_, store, p), "");
    EXPECT_EQ(main.UpdateFile(), "");
    return p;
  };
  std::string problems;
  TPreferences p = start(problems);
  for (const std::string& part : std::vector<std::string>{
           "The dealer password could not be read", "GCIPass in section [System]",
           "The mail password could not be read", "Password in section [EMail]",
           "The password of the server \"Other\" could not be read",
           "the second field of S1 in section [Servers]", "\"" + private_ + "\"",
           "No keyring is reachable",
           "The default server \"ZmEkmrya\" has its default password again"}) {
    EXPECT_NE(problems.find(part), std::string::npos) << part << "\n" << problems;
  }
  ASSERT_EQ(p.Servers.size(), 2u);
  EXPECT_EQ(p.Servers[0].Password, "dljg");
  EXPECT_TRUE(IsUnknownSecret(p.Servers[1].Password));
  EXPECT_TRUE(IsUnknownSecret(GCI.Password));

  // The next start says nothing: the default server's password is stored, the rest was told.
  p = start(problems);
  EXPECT_EQ(problems, "");
  EXPECT_EQ(p.Servers[0].Password, "dljg");
  EXPECT_TRUE(IsUnknownSecret(p.Servers[1].Password));

  // The dealer password typed into the private file as the box said: taken, nothing said.
  TIniFile file(private_);
  ASSERT_EQ(file.Load(), "");
  file.WriteString("System", "GCIPass", "typed-again");
  ASSERT_EQ(file.UpdateFile(), "");
  start(problems);
  EXPECT_EQ(problems, "");
  EXPECT_EQ(GCI.Password, "typed-again");
  start(problems);
  EXPECT_EQ(problems, "");
  EXPECT_EQ(GCI.Password, "typed-again");
  ASSERT_EQ(file.Load(), "");
  EXPECT_EQ(file.ReadString("System", "GCIPass", ""), "%KEYRING%");
}

// The dealer's demo password beside other secrets: written into no file at all (nor the
// store's own), and a later start that reaches no keyring still has it to log on with.
TEST_F(SystemPrefsTest, TheDefaultDealerPasswordIsInNoFileAndServesWithoutAKeyring) {
  const TPreferences p = Filled();
  GCI.Password = std::string(kGCIPasswordDefault);
  {
    TCredentialStore store(Fallback());
    ASSERT_EQ(SaveSystemPrefs(ini_, private_, store, p), "");
    ASSERT_EQ(ini_.UpdateFile(), "");
  }
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder_)) {
    if (e.is_regular_file()) {
      EXPECT_EQ(ReadAll(e.path().string()).find("6173"), std::string::npos) << e.path();
    }
  }
  // With a keyring, its answer comes too late; without one, the store's own file serves.
  TCredentialStore cut(Fallback(), std::chrono::milliseconds(0));
  GCI = TGCI{};
  TPreferences back;
  TIniFile main(ini_.FileName());
  ASSERT_EQ(main.Load(), "");
  LoadSystemPrefs(main, private_, cut, back);
  EXPECT_EQ(GCI.Login, "dealer-login");
  EXPECT_EQ(GCI.Password, "6173");
}

TEST_F(SystemPrefsTest, AnUnreadablePrivateFileIsNotOverwritten) {
  fs::create_directory(private_);
  TPreferences p = Filled();
  TCredentialStore store(Fallback());
  EXPECT_NE(LoadSystemPrefs(ini_, private_, store, p), "");
  const std::string err = SaveSystemPrefs(ini_, private_, store, Filled());
  EXPECT_NE(err.find("not overwritten"), std::string::npos) << err;
  EXPECT_TRUE(fs::is_directory(private_));
  ExpectNoSecretIn(ini_.Text());
}

}  // namespace
}  // namespace kes
