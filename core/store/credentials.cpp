#include "core/store/credentials.h"

#include <qt6keychain/keychain.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QEventLoop>
#include <QString>
#include <QTimer>

namespace kes {
namespace {

struct TJobResult {
  bool finished = false;
  QKeychain::Error error = QKeychain::NoError;
  std::string errorText;
  std::string secret;
};

// Runs one keyring job and waits for it in a local event loop. The job deletes itself when
// it finishes, also after a time-out, when nobody waits for it any more.
TJobResult RunJob(QKeychain::Job* job, std::string_view key, std::chrono::milliseconds timeout) {
  job->setAutoDelete(true);
  // Never the library's own fallback: it writes secrets in clear into a settings file.
  job->setInsecureFallback(false);
  job->setKey(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));

  TJobResult result;
  QEventLoop loop;
  // The loop is the context: once it is gone, a late finish reaches nothing here.
  QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
    result.finished = true;
    result.error = done->error();
    result.errorText = done->errorString().toStdString();
    if (const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done)) {
      result.secret = read->textData().toStdString();
    }
    loop.quit();
  });
  QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
  job->start();
  if (!result.finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
  return result;
}

QString ToQString(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Errors that say no keyring answers (no backend, no Secret Service on the bus, a broken
// connection), as against a keyring that refused.
bool MeansUnreachable(const TJobResult& r) {
  return !r.finished || r.error == QKeychain::NoBackendAvailable ||
         r.error == QKeychain::NotImplemented || r.error == QKeychain::OtherError;
}

std::string Reason(const TJobResult& r, std::chrono::milliseconds timeout) {
  if (!r.finished) {
    return "it gave no answer within " + std::to_string(timeout.count() / 1000) + " s";
  }
  return r.errorText;
}

}  // namespace

TCredentialStore::TCredentialStore(std::string fallbackFile, std::chrono::milliseconds timeout)
    : file_(std::move(fallbackFile)), timeout_(timeout) {}

void TCredentialStore::MarkUnreachable(const std::string& reason) {
  state_ = TKeyringState::ksUnreachable;
  keyringProblem_ = "No keyring is reachable (" + reason +
                    "); the credentials are kept in the private file \"" + file_.Path() + "\"";
}

bool TCredentialStore::KeyringUsable() {
  if (state_ == TKeyringState::ksUnknown) {
    if (!QCoreApplication::instance()) {
      MarkUnreachable("no application runs the keyring's requests");
    } else if (!QDBusConnection::sessionBus().isConnected()) {
      MarkUnreachable("no D-Bus session bus");
    } else {
      state_ = TKeyringState::ksReachable;
    }
  }
  return state_ == TKeyringState::ksReachable;
}

TSecretRead TCredentialStore::Read(std::string_view service, std::string_view key) {
  if (service.empty() || key.empty()) return file_.Read(service, key);  // its error text
  if (KeyringUsable()) {
    const TJobResult r = RunJob(new QKeychain::ReadPasswordJob(ToQString(service)), key, timeout_);
    if (r.finished && r.error == QKeychain::NoError) return {true, r.secret, {}};
    if (MeansUnreachable(r)) {
      MarkUnreachable(Reason(r, timeout_));
    } else if (r.error != QKeychain::EntryNotFound) {
      return {false, {}, "Credentials: the keyring refused to read: " + r.errorText};
    }
  }
  return file_.Read(service, key);
}

std::string TCredentialStore::Write(std::string_view service, std::string_view key,
                                    std::string_view secret) {
  if (service.empty() || key.empty()) return file_.Write(service, key, secret);
  if (KeyringUsable()) {
    auto* job = new QKeychain::WritePasswordJob(ToQString(service));
    job->setTextData(ToQString(secret));
    const TJobResult r = RunJob(job, key, timeout_);
    if (r.finished && r.error == QKeychain::NoError) {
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
    const TJobResult r =
        RunJob(new QKeychain::DeletePasswordJob(ToQString(service)), key, timeout_);
    if (MeansUnreachable(r)) {
      MarkUnreachable(Reason(r, timeout_));
    } else if (r.error != QKeychain::NoError && r.error != QKeychain::EntryNotFound) {
      err = "Credentials: the keyring refused to delete: " + r.errorText;
    }
  }
  const std::string fileErr = file_.Delete(service, key);
  if (err.empty()) return fileErr;
  return fileErr.empty() ? err : err + "\r\n" + fileErr;
}

}  // namespace kes
