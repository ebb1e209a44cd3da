#include "tests/support/kill_points.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string_view>
#include <utility>

namespace kes::test {
namespace {

// Set in a child of RunUntil only.
bool counting = false;
std::string countedCall;
int stopAt = 0;
int seen = 0;

void BeforeCall(std::string_view name) {
  if (!counting || (!countedCall.empty() && countedCall != name)) return;
  if (++seen == stopAt) std::raise(SIGSTOP);  // the parent kills it here
}

pid_t WaitFor(pid_t pid, int& status, int options) {
  for (;;) {
    const pid_t got = ::waitpid(pid, &status, options);
    if (got >= 0 || errno != EINTR) return got;
  }
}

}  // namespace

TStoppedChild::TStoppedChild(TStoppedChild&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), exitStatus_(other.exitStatus_) {}

TStoppedChild& TStoppedChild::operator=(TStoppedChild&& other) noexcept {
  if (this != &other) {
    Kill();
    pid_ = std::exchange(other.pid_, -1);
    exitStatus_ = other.exitStatus_;
  }
  return *this;
}

TStoppedChild::~TStoppedChild() {
  Kill();
}

void TStoppedChild::Kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  WaitFor(pid_, status, 0);
  pid_ = -1;
}

TStoppedChild RunUntil(const TKillPoint& point, const std::function<void()>& work) {
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t pid = ::fork();
  if (pid == 0) {
    countedCall = point.Call;
    stopAt = point.N;
    seen = 0;
    counting = true;
    work();
    ::_exit(0);
  }
  TStoppedChild child;
  if (pid < 0) return child;
  int status = 0;
  if (WaitFor(pid, status, WUNTRACED) < 0) return child;
  if (WIFSTOPPED(status)) {
    child.pid_ = pid;
  } else {
    child.exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return child;
}

bool RunKilledAt(const TKillPoint& point, const std::function<void()>& work) {
  TStoppedChild child = RunUntil(point, work);
  const bool stopped = child.Stopped();
  child.Kill();
  return stopped;
}

}  // namespace kes::test

// The counted calls: each is counted, then passed on to the next definition (the C library's).
#define KES_PASS_ON(name, ...)                                                             \
  static const auto real = reinterpret_cast<decltype(&::name)>(::dlsym(RTLD_NEXT, #name)); \
  kes::test::BeforeCall(#name);                                                            \
  return real(__VA_ARGS__)

extern "C" {

int rename(const char* from, const char* to) noexcept {
  KES_PASS_ON(rename, from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
  KES_PASS_ON(renameat, fromDir, from, toDir, to);
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) noexcept {
  KES_PASS_ON(renameat2, fromDir, from, toDir, to, flags);
}
int link(const char* from, const char* to) noexcept {
  KES_PASS_ON(link, from, to);
}
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) noexcept {
  KES_PASS_ON(linkat, fromDir, from, toDir, to, flags);
}
int unlink(const char* path) noexcept {
  KES_PASS_ON(unlink, path);
}
int unlinkat(int dir, const char* path, int flags) noexcept {
  KES_PASS_ON(unlinkat, dir, path, flags);
}
int remove(const char* path) noexcept {
  KES_PASS_ON(remove, path);
}
int fsync(int fd) {
  KES_PASS_ON(fsync, fd);
}
int fdatasync(int fd) {
  KES_PASS_ON(fdatasync, fd);
}

}  // extern "C"
