// The credential store where no keyring is reachable: run twice, once without any D-Bus
// session bus and once with a bus on which no Secret Service runs (KES_SESSION_KIND).
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/store/credentials.h"
#include "tests/core/store/test_session.h"

namespace kes {
namespace {
namespace fs = std::filesystem;
using test::TTestSession;

// The session this run has: one program, run once for each kind of session.
const test::TSessionKind kSessionKind = test::SessionKindOfRun(test::skNoBus);

TTestSession* const kSession =
    static_cast<TTestSession*>(::testing::AddGlobalTestEnvironment(new TTestSession(kSessionKind)));

TEST(NoKeyring, SecretsGoToThePrivateFile) {
  const std::string path = kSession->Home() + "/private.pvt";
  TCredentialStore store(path, std::chrono::seconds(20));
  ASSERT_EQ(store.Write(kCredentialService, "server/Broker,john", "Tr0ub4dor, &3"), "");

  const std::string& problem = store.KeyringProblem();
  EXPECT_EQ(problem.rfind("No keyring is reachable (", 0), 0u) << problem;
  EXPECT_NE(problem.find(path), std::string::npos) << problem;
  EXPECT_EQ(problem.find("Tr0ub4dor"), std::string::npos);
  EXPECT_EQ(problem.find("john"), std::string::npos);

  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  const TSecretRead r = TCredentialStore(path).Read(kCredentialService, "server/Broker,john");
  EXPECT_EQ(r.Error, "");
  EXPECT_TRUE(r.Found);
  EXPECT_EQ(r.Secret, "Tr0ub4dor, &3");

  EXPECT_EQ(store.Delete(kCredentialService, "server/Broker,john"), "");
  EXPECT_FALSE(store.Read(kCredentialService, "server/Broker,john").Found);
}

TEST(NoKeyring, TheReasonIsNamed) {
  TCredentialStore store(kSession->Home() + "/private.pvt", std::chrono::seconds(20));
  EXPECT_EQ(store.KeyringProblem(), "");  // nothing asked yet
  store.Read(kCredentialService, "k");
  if (kSessionKind == test::skNoBus) {
    EXPECT_NE(store.KeyringProblem().find("no D-Bus session bus"), std::string::npos)
        << store.KeyringProblem();
  } else {
    EXPECT_NE(store.KeyringProblem().find("org.freedesktop.secrets"), std::string::npos)
        << store.KeyringProblem();
  }
}

// Whether the process has loaded a shared object whose file name holds name.
bool Loaded(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find(name) != std::string::npos) return true;
  }
  return false;
}

// Without a session bus the keyring module (QtKeychain, D-Bus and their TLS) is not loaded at
// all: the missing bus is seen from the environment.
TEST(NoKeyring, WithoutASessionBusTheKeyringModuleIsNotLoaded) {
  if (kSessionKind != test::skNoBus) GTEST_SKIP() << "a bus runs";
  TCredentialStore store(kSession->Home() + "/private.pvt", std::chrono::seconds(20));
  store.Read(kCredentialService, "k");
  EXPECT_NE(store.KeyringProblem().find("no D-Bus session bus"), std::string::npos)
      << store.KeyringProblem();
  EXPECT_FALSE(Loaded("libkes_keyring")) << "the module was loaded";
}

// A keyring module that cannot be had is a keyring that cannot be reached: the secret goes to
// the private file, and the problem names the module and why (where a bus runs to ask for it).
TEST(NoKeyring, AKeyringModuleThatCannotBeHadIsNamed) {
  struct Case {
    const char* module;
    std::vector<std::string> holds;
  } const cases[] = {
      {"libkes_keyring-absent.so",
       {"the keyring module libkes_keyring-absent.so cannot be loaded (",
        "libkes_keyring-absent.so: cannot open"}},
      {"libz.so.1", {"the keyring module libz.so.1 lacks one of its functions"}},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    const std::string path = kSession->Home() + "/module" + std::to_string(++round) + ".pvt";
    TCredentialStore store(path, std::chrono::seconds(20), c.module);
    ASSERT_EQ(store.Write(kCredentialService, "mail/someone", "s3cret"), "");
    const std::string& problem = store.KeyringProblem();
    EXPECT_EQ(problem.rfind("No keyring is reachable (", 0), 0u) << problem;
    if (kSessionKind == test::skNoBus) {
      EXPECT_NE(problem.find("no D-Bus session bus"), std::string::npos) << problem;
      continue;
    }
    for (const std::string& part : c.holds)
      EXPECT_NE(problem.find(part), std::string::npos) << problem;
    const TSecretRead r = TSecretFile(path).Read(kCredentialService, "mail/someone");
    EXPECT_TRUE(r.Found);
    EXPECT_EQ(r.Secret, "s3cret");
  }
}

}  // namespace
}  // namespace kes
