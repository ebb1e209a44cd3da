// Kills a child process in the middle of its work, at a chosen call: a forked copy of the test
// runs the work and stops itself just before the n-th call that changes a name on disk or
// makes data durable (rename, link, unlink, remove, fsync, fdatasync and their *at forms);
// the test, its parent, then ends it with SIGKILL, as a user's kill or a power cut would.
// The calls are counted by definitions of those functions in the test program, which pass
// every call on to the C library; they count only in such a child.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace kes::test {

struct TKillPoint {
  // The function to count ("rename", "fsync", ...); empty for every one of them.
  std::string Call;
  // Stop before its n-th call, counting from 1; 0: never (the work runs to its end).
  int N = 1;
};

// A child stopped at its kill point, alive until Kill (or the object's end).
class TStoppedChild {
 public:
  TStoppedChild() = default;
  TStoppedChild(TStoppedChild&& other) noexcept;
  TStoppedChild& operator=(TStoppedChild&& other) noexcept;
  ~TStoppedChild();  // kills it
  TStoppedChild(const TStoppedChild&) = delete;
  TStoppedChild& operator=(const TStoppedChild&) = delete;

  // False when the work ended before reaching the kill point (the child is then gone).
  bool Stopped() const { return pid_ > 0; }
  // The child's exit status when it ended by itself: 0 when the work returned.
  int ExitStatus() const { return exitStatus_; }
  // SIGKILL and wait for it.
  void Kill();

 private:
  friend TStoppedChild RunUntil(const TKillPoint& point, const std::function<void()>& work);
  pid_t pid_ = -1;
  int exitStatus_ = -1;
};

// Forks; the child runs work and ends with _exit(0) (no destructors, no atexit handlers, as a
// process that is killed later keeps nothing of its own either). Returns once the child has
// stopped at the kill point or ended.
TStoppedChild RunUntil(const TKillPoint& point, const std::function<void()>& work);

// The same, and the stopped child killed at once. True when it was killed, false when the
// work ended before the kill point.
bool RunKilledAt(const TKillPoint& point, const std::function<void()>& work);

}  // namespace kes::test
