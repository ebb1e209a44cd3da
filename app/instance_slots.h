// Two running copies of the program at most: each holds one of two lock-file slots in the
// user's runtime folder and listens on a local socket of its slot. A third start finds both
// slots held, asks the copy of slot 1 to bring its window up, says in a warning that another
// copy runs, brings that window to the front again once the warning is closed, and ends.
//
// A slot is held by a lock on its file (flock), which the system lets go when the process
// ends however it ends: a copy that died frees its slot. The socket a crash left behind is
// removed only by the process that holds the slot's lock. Plain system calls rather than a
// network library: the slots are taken before the first window, and nothing here may make
// the start wait for the disk.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;

namespace kes {

class TInstanceSlots : public QObject {
 public:
  static constexpr int kSlotCount = 2;
  // What a later start sends to the copy of slot 1, and what that copy answers once its
  // window is up.
  static constexpr const char* kRaiseRequest = "raise\n";
  static constexpr const char* kRaisedAnswer = "raised\n";

  // folder: where the lock files "<name>-1.lock", "<name>-2.lock" and the sockets
  // "<name>-1.socket", "<name>-2.socket" live.
  explicit TInstanceSlots(QString folder, QString name = QStringLiteral("kesper"));
  ~TInstanceSlots() override;
  TInstanceSlots(const TInstanceSlots&) = delete;
  TInstanceSlots& operator=(const TInstanceSlots&) = delete;

  // The user's runtime folder (XDG_RUNTIME_DIR, or Qt's own fallback under the temporary
  // folder), created when missing.
  static QString RuntimeFolder();

  // Takes the first free slot and listens on its socket. False when every slot is held (or
  // none could be locked); an error text then says why when it was not for being held.
  bool Acquire(QString* error = nullptr);
  // The slot held, 1 or 2; 0 before Acquire succeeded.
  int Slot() const { return slot_; }

  // Sends the raise request to the copy of slot 1 and waits, up to the time, for its answer
  // that the window is up; true when the request was delivered.
  bool AskFirstToRaise(int timeoutMs = 2000);

  // Called, in this process's event loop, when a later start asks for the window.
  void SetRaiseHandler(std::function<void()> handler) { raise_ = std::move(handler); }

  QString LockFileName(int slot) const;
  QString SocketName(int slot) const;

 private:
  // Listens on the slot's socket; the error text, empty on success.
  QString Listen(int slot);
  void Accept();
  void ReadRequest(int client);
  void CloseClient(int client);

  QString folder_;
  QString name_;
  int slot_ = 0;
  int lock_ = -1;    // the slot's lock file, locked while open
  int server_ = -1;  // the listening socket
  std::unique_ptr<QSocketNotifier> serverNotifier_;
  std::map<int, QSocketNotifier*> clients_;  // accepted connections, by descriptor
  std::function<void()> raise_;
};

// The warning of a refused start.
QString AnotherInstanceText();

// A third start: asks the copy of slot 1 to bring its window up, shows the warning (one OK
// button), then asks again, so that the window is in front (restored if it was minimized).
void RefuseThirdInstance(TInstanceSlots& instances);

}  // namespace kes
