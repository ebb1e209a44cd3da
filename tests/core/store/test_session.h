// A private desktop session for one test program: a temporary home, and, as the program
// asks, no D-Bus session bus at all, a bus without any keyring, or a bus with a Secret
// Service (gnome-keyring-daemon, unlocked with a test password). Nothing reaches the user's
// own bus or keyring. Register one per program:
//   const auto* kSession = ::testing::AddGlobalTestEnvironment(new TTestSession(skKeyring));
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace kes::test {

enum TSessionKind { skNoBus, skBusOnly, skKeyring };

// The kind of session a run of the program asks for: the environment variable
// KES_SESSION_KIND ("NoBus", "BusOnly" or "Keyring"), which each test of the program sets;
// fallback without one.
TSessionKind SessionKindOfRun(TSessionKind fallback);

class TTestSession : public ::testing::Environment {
 public:
  explicit TTestSession(TSessionKind kind) : kind_(kind) {}

  void SetUp() override;
  void TearDown() override;

  // The temporary home folder, for files the tests write.
  std::string Home() const;

 private:
  void StartBus();
  void StartKeyring();

  TSessionKind kind_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<QCoreApplication> app_;
  std::unique_ptr<QProcess> bus_;
  std::unique_ptr<QProcess> keyring_;
  int argc_ = 1;
  char name_[9] = "kes_test";
  char* argv_[2] = {name_, nullptr};
};

// Runs secret-tool with the arguments in the test session; its standard output.
std::string SecretTool(const QStringList& arguments);

}  // namespace kes::test
