// The credential store against a real Secret Service that this program starts.
#include "core/store/credentials.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/model/settings/server_text.h"
#include "core/store/server_credentials.h"
#include "tests/core/store/test_session.h"

namespace kes {
namespace {
namespace fs = std::filesystem;
using test::TTestSession;

TTestSession* const kSession = static_cast<TTestSession*>(
    ::testing::AddGlobalTestEnvironment(new TTestSession(test::skKeyring)));

class KeyringTest : public ::testing::Test {
 protected:
  std::string fallback_ = kSession->Home() + "/private.pvt";
};

// What the keyring itself holds for a key, asked without our code.
std::string InKeyring(const std::string& key) {
  return test::SecretTool({"lookup", "server", QString::fromUtf8(kCredentialService.data()), "user",
                           QString::fromStdString(key)});
}

TEST_F(KeyringTest, WriteReadDelete) {
  struct Case {
    const char* key;
    const char* secret;
  } const cases[] = {
      {"server/Broker,john", "p, w"},
      {"server/broker,john", "  blanks  "},
      {"mail/Пользователь", "пароль%25"},
      {"gci/demo", "two\nlines"},
  };
  TCredentialStore store(fallback_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.Write(kCredentialService, c.key, c.secret), "");
    EXPECT_EQ(InKeyring(c.key), c.secret);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const TSecretRead r = TCredentialStore(fallback_).Read(kCredentialService, c.key);
    EXPECT_EQ(r.Error, "");
    EXPECT_TRUE(r.Found);
    EXPECT_EQ(r.Secret, c.secret);
  }
  EXPECT_EQ(store.KeyringProblem(), "");
  EXPECT_FALSE(fs::exists(fallback_)) << "nothing goes to the file while the keyring serves";

  EXPECT_EQ(store.Delete(kCredentialService, "gci/demo"), "");
  EXPECT_EQ(InKeyring("gci/demo"), "");
  const TSecretRead gone = store.Read(kCredentialService, "gci/demo");
  EXPECT_FALSE(gone.Found);
  EXPECT_EQ(gone.Error, "");
  EXPECT_EQ(store.Delete(kCredentialService, "gci/demo"), "");
}

TEST_F(KeyringTest, SecretsKeptWhileNoKeyringWasReachableMoveToTheKeyring) {
  TSecretFile file(fallback_);
  ASSERT_EQ(file.Write(kCredentialService, "mail/old", "from-the-file"), "");
  ASSERT_EQ(file.Write(kCredentialService, "mail/other", "stays"), "");

  TCredentialStore store(fallback_);
  const TSecretRead old = store.Read(kCredentialService, "mail/old");
  EXPECT_TRUE(old.Found);
  EXPECT_EQ(old.Secret, "from-the-file");

  EXPECT_EQ(store.Write(kCredentialService, "mail/old", "new"), "");
  EXPECT_EQ(InKeyring("mail/old"), "new");
  EXPECT_FALSE(file.Read(kCredentialService, "mail/old").Found) << "no copy left in the file";
  EXPECT_TRUE(file.Read(kCredentialService, "mail/other").Found);
}

TEST_F(KeyringTest, ServerPasswordsBehindTheTextForm) {
  TServer server;
  server.Name = "Smith, Jones & Co";
  server.Login = "j,smith";
  server.Password = "s3cr3t, with comma ";
  server.Address = "203.0.113.7";

  TCredentialStore store(fallback_);
  ASSERT_EQ(SaveServerPassword(store, server), "");
  const std::string text = ServerToText(server);
  EXPECT_EQ(text.find("s3cr3t"), std::string::npos);

  TServer back;
  ASSERT_TRUE(TextToServer(text, back));
  EXPECT_EQ(LoadServerPassword(store, back), "");
  EXPECT_EQ(back.Password, server.Password);

  // A password taken away is removed from the keyring, not left behind.
  server.Password.clear();
  EXPECT_EQ(SaveServerPassword(store, server), "");
  EXPECT_NE(LoadServerPassword(store, back), "");
}

}  // namespace
}  // namespace kes
