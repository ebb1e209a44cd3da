// Running the kill driver (update_kill_driver.cpp) from a test, and what the
// kill tests compare.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/updater_swap.h"
#include "tests/support/test_paths.h"
#include "tests/updater/update_fixture.h"

extern char** environ;

namespace kes::test {

struct TDriverRun {
  bool Killed = false;  // ended by SIGKILL
  int Exit = -1;        // the exit code of a normal end
  long Changes = 0;     // the changes it made, counted on a normal end
  std::string Error;    // what it wrote to standard error
};

// Runs the driver with args, killed before its killAt-th change to the file system (0: not
// killed); with noLinks, on a file system without links.
inline TDriverRun RunKillDriver(const std::vector<std::string>& args, long killAt,
                                bool noLinks = false) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    if (v.rfind("KES_KILL_AT=", 0) != 0 && v.rfind("KES_NO_LINKS=", 0) != 0) env.emplace_back(*e);
  }
  env.push_back("KES_KILL_AT=" + std::to_string(killAt));
  if (noLinks) env.push_back("KES_NO_LINKS=1");
  std::vector<std::string> all = {TargetFile("update_kill_driver").string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  TDriverRun run;
  int out[2];
  int err[2];
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  pid_t pid = -1;
  const int spawned =
      ::posix_spawn(&pid, all.front().c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  const auto drain = [](int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(fd);
    return text;
  };
  // The driver writes little: its output fits the pipes, so one after the other is enough.
  const std::string printed = drain(out[0]);
  run.Error = drain(err[0]);
  if (spawned != 0) return run;
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.Killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) run.Exit = WEXITSTATUS(status);
  run.Changes = printed.empty() ? 0 : std::stol(printed);
  return run;
}

// 64 hexadecimal digits.
inline std::string HexOf(const TUpdateKey& key) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (const uint8_t b : key) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

// The entries that differ between two snapshots, for failure messages.
inline std::string Difference(const TSnapshot& a, const TSnapshot& b) {
  std::string text;
  for (const auto& [name, entry] : a) {
    const auto other = b.find(name);
    if (other == b.end()) {
      text += " +" + name;
    } else if (!(other->second == entry)) {
      text += " ~" + name;
    }
  }
  for (const auto& [name, entry] : b) {
    if (!a.count(name)) text += " -" + name;
  }
  return text;
}

}  // namespace kes::test
