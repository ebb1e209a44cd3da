// The keyring module: one QtKeychain job per call, waited for in a local event loop.
#include "core/store/credentials_keyring.h"

#include <qt6keychain/keychain.h>
#include <QDBusConnection>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <cstdlib>
#include <cstring>

#define KES_KEYRING_EXPORT __attribute__((visibility("default")))

namespace {

QString ToQString(KesKeyringText t) {
  return QString::fromUtf8(t.data, static_cast<qsizetype>(t.size));
}

char* Copy(const QByteArray& bytes, size_t& size) {
  size = static_cast<size_t>(bytes.size());
  auto* copy = static_cast<char*>(std::malloc(size + 1));
  if (!copy) {
    size = 0;
    return nullptr;
  }
  std::memcpy(copy, bytes.constData(), size);
  copy[size] = '\0';
  return copy;
}

int StatusOf(QKeychain::Error error) {
  switch (error) {
    case QKeychain::NoError:
      return kesKeyringDone;
    case QKeychain::EntryNotFound:
      return kesKeyringEntryNotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
      return kesKeyringUnreachable;
    default:
      return kesKeyringRefused;
  }
}

}  // namespace

extern "C" {

KES_KEYRING_EXPORT int KesKeyringSessionBus(void) {
  return QDBusConnection::sessionBus().isConnected() ? 1 : 0;
}

// The job deletes itself when it finishes, also after a time-out, when nobody waits for it
// any more.
KES_KEYRING_EXPORT void KesKeyringRun(int job, KesKeyringText service, KesKeyringText key,
                                      KesKeyringText secret, long long timeoutMs,
                                      KesKeyringResult* result) {
  *result = KesKeyringResult{};
  QKeychain::Job* j = nullptr;
  if (job == kesKeyringRead) {
    j = new QKeychain::ReadPasswordJob(ToQString(service));
  } else if (job == kesKeyringWrite) {
    auto* write = new QKeychain::WritePasswordJob(ToQString(service));
    write->setTextData(ToQString(secret));
    j = write;
  } else {
    j = new QKeychain::DeletePasswordJob(ToQString(service));
  }
  j->setAutoDelete(true);
  // Never the library's own fallback: it writes secrets in clear into a settings file.
  j->setInsecureFallback(false);
  j->setKey(ToQString(key));

  QEventLoop loop;
  // The loop is the context: once it is gone, a late finish reaches nothing here.
  QObject::connect(j, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
    result->finished = 1;
    result->status = StatusOf(done->error());
    result->errorText = Copy(done->errorString().toUtf8(), result->errorSize);
    if (const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done)) {
      result->secret = Copy(read->textData().toUtf8(), result->secretSize);
    }
    loop.quit();
  });
  QTimer::singleShot(std::chrono::milliseconds(timeoutMs), &loop, &QEventLoop::quit);
  j->start();
  if (!result->finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
}

KES_KEYRING_EXPORT void KesKeyringFree(KesKeyringResult* result) {
  std::free(result->errorText);
  std::free(result->secret);
  *result = KesKeyringResult{};
}
}
