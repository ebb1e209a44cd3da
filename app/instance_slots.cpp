#include "app/instance_slots.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

#include "core/ui/message_dlg.h"

namespace kes {

TInstanceSlots::TInstanceSlots(QString folder, QString name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

TInstanceSlots::~TInstanceSlots() {
  if (server_) server_->close();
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
    auto lock = std::make_unique<QLockFile>(LockFileName(slot));
    lock->setStaleLockTime(0);  // only a dead process frees a slot, never the lock's age
    if (!lock->tryLock(0)) {
      if (lock->error() != QLockFile::LockFailedError) {
        problems << QStringLiteral("%1 cannot be locked").arg(LockFileName(slot));
      }
      continue;
    }
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(SocketName(slot));  // left by a copy that crashed
    if (!server->listen(SocketName(slot))) {
      problems << QStringLiteral("%1: %2").arg(SocketName(slot), server->errorString());
    } else {
      connect(server.get(), &QLocalServer::newConnection, this, &TInstanceSlots::Accept);
    }
    slot_ = slot;
    lock_ = std::move(lock);
    server_ = std::move(server);
    if (error) *error = problems.join(QStringLiteral("\r\n"));
    return true;
  }
  if (error) *error = problems.join(QStringLiteral("\r\n"));
  return false;
}

void TInstanceSlots::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      const QByteArray request = socket->readAll();
      if (request.startsWith(QByteArray(kRaiseRequest).trimmed()) && raise_) raise_();
      socket->disconnectFromServer();
    });
  }
}

bool TInstanceSlots::AskFirstToRaise(int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(SocketName(1));
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(kRaiseRequest);
  const bool sent = socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
  return sent;
}

QString AnotherInstanceText() {
  return QStringLiteral(
      "Another Kestrion instance is running.\r\n"
      "If now a program window will not appear, close the running\r\n"
      "Kestrion windows, or end the kesper processes in the system monitor");
}

void RefuseThirdInstance(TInstanceSlots& instances) {
  instances.AskFirstToRaise();
  MessageDlg(AnotherInstanceText(), mtWarning, {mbOK});
}

}  // namespace kes
