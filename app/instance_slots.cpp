#include "app/instance_slots.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/ui/message_dlg.h"

namespace kes {
namespace {

QString SystemError(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

// The socket address of path; false when the path does not fit one.
bool SocketAddress(const QString& path, sockaddr_un& address) {
  const QByteArray bytes = QFile::encodeName(path);
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (bytes.isEmpty() || static_cast<size_t>(bytes.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
  return true;
}

// Waits until fd is ready for events; false on time-out or error.
bool WaitFor(int fd, short events, int timeoutMs) {
  pollfd p{fd, events, 0};
  int n = 0;
  do {
    n = ::poll(&p, 1, timeoutMs);
  } while (n < 0 && errno == EINTR);
  return n == 1 && (p.revents & events) != 0;
}

}  // namespace

TInstanceSlots::TInstanceSlots(QString folder, QString name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

TInstanceSlots::~TInstanceSlots() {
  for (const auto& [fd, notifier] : clients_) {
    notifier->setEnabled(false);
    ::close(fd);
  }
  serverNotifier_.reset();
  if (server_ >= 0) {
    ::close(server_);
    // Still under the slot's lock: nobody else can have put a socket of its own there.
    ::unlink(QFile::encodeName(SocketName(slot_)).constData());
  }
  if (lock_ >= 0) ::close(lock_);  // lets the slot go
}

QString TInstanceSlots::RuntimeFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  QDir().mkpath(folder);
  return folder;
}

QString TInstanceSlots::LockFileName(int slot) const {
  return QDir(folder_).filePath(QStringLiteral("%1-%2.lock").arg(name_).arg(slot));
}

QString TInstanceSlots::SocketName(int slot) const {
  return QDir(folder_).filePath(QStringLiteral("%1-%2.socket").arg(name_).arg(slot));
}

bool TInstanceSlots::Acquire(QString* error) {
  if (slot_ != 0) return true;
  QStringList problems;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    // The lock file is never removed: a copy that opened it before a removal would lock a
    // file nobody else sees.
    const int fd = ::open(QFile::encodeName(LockFileName(slot)).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      problems << QStringLiteral("%1 cannot be locked").arg(LockFileName(slot));
      continue;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK) {
        problems << QStringLiteral("%1 cannot be locked").arg(LockFileName(slot));
      }
      ::close(fd);
      continue;
    }
    slot_ = slot;
    lock_ = fd;
    if (const QString why = Listen(slot); !why.isEmpty()) {
      problems << QStringLiteral("%1: %2").arg(SocketName(slot), why);
    }
    if (error) *error = problems.join(QStringLiteral("\r\n"));
    return true;
  }
  if (error) *error = problems.join(QStringLiteral("\r\n"));
  return false;
}

QString TInstanceSlots::Listen(int slot) {
  sockaddr_un address;
  if (!SocketAddress(SocketName(slot), address)) return QStringLiteral("the name is too long");
  ::unlink(address.sun_path);  // left by a copy that crashed
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return SystemError(errno);
  // The runtime folder is the user's own; the socket is made the user's alone as well.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
    const int why = errno;
    ::close(fd);
    ::unlink(address.sun_path);
    return SystemError(why);
  }
  server_ = fd;
  serverNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(serverNotifier_.get(), &QSocketNotifier::activated, this, &TInstanceSlots::Accept);
  return {};
}

void TInstanceSlots::Accept() {
  for (;;) {
    const int client = ::accept4(server_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client < 0) {
      if (errno == EINTR) continue;
      return;  // none waiting any more
    }
    auto* notifier = new QSocketNotifier(client, QSocketNotifier::Read, this);
    clients_[client] = notifier;
    connect(notifier, &QSocketNotifier::activated, this, [this, client] { ReadRequest(client); });
  }
}

void TInstanceSlots::ReadRequest(int client) {
  char buffer[64];
  ssize_t n = 0;
  do {
    n = ::recv(client, buffer, sizeof buffer, 0);
  } while (n < 0 && errno == EINTR);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // nothing yet
  const QByteArray request(buffer, n > 0 ? static_cast<qsizetype>(n) : 0);
  if (request.startsWith(QByteArray(kRaiseRequest).trimmed()) && raise_) {
    raise_();
    // The asking start goes on once the window is up: its box then comes over the window.
    const size_t size = std::strlen(kRaisedAnswer);
    while (::send(client, kRaisedAnswer, size, MSG_NOSIGNAL) < 0 && errno == EINTR) {
    }
  }
  CloseClient(client);
}

void TInstanceSlots::CloseClient(int client) {
  const auto it = clients_.find(client);
  if (it == clients_.end()) return;
  it->second->setEnabled(false);
  it->second->deleteLater();  // it may be the sender of the signal being handled
  clients_.erase(it);
  ::close(client);
}

bool TInstanceSlots::AskFirstToRaise(int timeoutMs) {
  sockaddr_un address;
  if (!SocketAddress(SocketName(1), address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  bool sent = false;
  int done = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  if (done != 0 && (errno == EINPROGRESS || errno == EAGAIN) && WaitFor(fd, POLLOUT, timeoutMs)) {
    int result = 0;
    socklen_t length = sizeof result;
    done = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &result, &length) == 0 && result == 0 ? 0 : -1;
  }
  if (done == 0) {
    const size_t size = std::strlen(kRaiseRequest);
    size_t at = 0;
    while (at < size) {
      const ssize_t n = ::send(fd, kRaiseRequest + at, size - at, MSG_NOSIGNAL);
      if (n > 0) {
        at += static_cast<size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
                 WaitFor(fd, POLLOUT, timeoutMs)) {
        continue;
      } else {
        break;
      }
    }
    sent = at == size;
  }
  if (sent) {
    // The first copy answers once its window is up, or closes without an answer (a copy
    // busy in a box of its own answers after it): waited for within the time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char answer[16];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !WaitFor(fd, POLLIN, static_cast<int>(left.count()))) break;
      const ssize_t n = ::recv(fd, answer, sizeof answer, 0);
      if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      break;  // the answer, or the end of the connection
    }
  }
  ::close(fd);  // what was sent still reaches the first copy
  return sent;
}

QString AnotherInstanceText() {
  return QCoreApplication::translate(
      "TInstanceSlots",
      "Another Kestrion instance is running.\r\n"
      "If now a program window will not appear, close the running\r\n"
      "Kestrion windows, or end the kesper processes in the system "
      "monitor");
}

void RefuseThirdInstance(TInstanceSlots& instances) {
  // The first copy's window comes up, the warning over it; once the warning is closed that
  // window is brought to the front again (restored when it was put away meanwhile).
  instances.AskFirstToRaise();
  MessageDlg(AnotherInstanceText(), mtWarning, {mbOK});
  instances.AskFirstToRaise();
}

}  // namespace kes
