// A program for the kill tests: applies an update to a program folder, or recovers one cut
// short, and is killed with SIGKILL just before its n-th change to the file system
// (KES_KILL_AT=n; 0 or unset: never). Every call that renames, links, makes or removes a
// name is counted here, where the program's own definitions stand in for the C library's
// and hand on to them; on a normal end the count is printed, so that a test knows how many
// points there are to kill at. With KES_NO_LINKS=1 a second name for a file fails as on a
// file system without links (EPERM); the name given to an unnamed file (O_TMPFILE, which such
// a file system does not offer either, and which the atomic writes then do without) is left
// as it is.
//
//   update_kill_driver apply <program folder> <archive> <backup folder> <key, 64 hex digits>
//   update_kill_driver recover <program folder>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/store/update_journal.h"
#include "core/store/updater_swap.h"
#include "updater/update_apply.h"

namespace {

long killAt = 0;
long changes = 0;
bool noLinks = false;

void Change() {
  ++changes;
  if (killAt > 0 && changes >= killAt) ::raise(SIGKILL);
}

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int rename(const char* from, const char* to) {
  Change();
  static const auto next = Next<int (*)(const char*, const char*)>("rename");
  return next(from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
  Change();
  static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
  return next(fromDir, from, toDir, to);
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  Change();
  static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  return next(fromDir, from, toDir, to, flags);
}
int link(const char* from, const char* to) {
  Change();
  if (noLinks) {
    errno = EPERM;
    return -1;
  }
  static const auto next = Next<int (*)(const char*, const char*)>("link");
  return next(from, to);
}
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  Change();
  if (noLinks && !(flags & AT_EMPTY_PATH) && std::string(from).rfind("/proc/self/fd/", 0) != 0) {
    errno = EPERM;
    return -1;
  }
  static const auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
  return next(fromDir, from, toDir, to, flags);
}
int mkdir(const char* path, mode_t mode) {
  Change();
  static const auto next = Next<int (*)(const char*, mode_t)>("mkdir");
  return next(path, mode);
}
int mkdirat(int dir, const char* path, mode_t mode) {
  Change();
  static const auto next = Next<int (*)(int, const char*, mode_t)>("mkdirat");
  return next(dir, path, mode);
}
char* mkdtemp(char* pattern) {
  Change();
  static const auto next = Next<char* (*)(char*)>("mkdtemp");
  return next(pattern);
}
int unlink(const char* path) {
  Change();
  static const auto next = Next<int (*)(const char*)>("unlink");
  return next(path);
}
int unlinkat(int dir, const char* path, int flags) {
  Change();
  static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
  return next(dir, path, flags);
}
int rmdir(const char* path) {
  Change();
  static const auto next = Next<int (*)(const char*)>("rmdir");
  return next(path);
}
int remove(const char* path) {
  Change();
  static const auto next = Next<int (*)(const char*)>("remove");
  return next(path);
}

}  // extern "C"

int main(int argc, char** argv) {
  if (const char* at = std::getenv("KES_KILL_AT")) killAt = std::atol(at);
  noLinks =
      std::getenv("KES_NO_LINKS") != nullptr && std::string(std::getenv("KES_NO_LINKS")) == "1";
  const std::string command = argc > 1 ? argv[1] : "";
  std::string error;
  if (command == "apply" && argc == 6) {
    const std::optional<kes::TUpdateKey> key = kes::UpdateKeyFromHex(argv[5]);
    error = kes::ApplyUpdate(argv[2], argv[3], key, argv[4]).Error;
  } else if (command == "recover" && argc == 3) {
    error = kes::RecoverInterruptedUpdate(argv[2]).Problems;
  } else {
    std::fprintf(stderr, "usage: see the head of update_kill_driver.cpp\n");
    return 2;
  }
  std::printf("%ld\n", changes);
  if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
  return error.empty() ? 0 : 1;
}
