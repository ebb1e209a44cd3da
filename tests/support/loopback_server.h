// A server of a test's own on 127.0.0.1: a Python script started for the test's lifetime.
// The script binds port 0, prints "PORT <n>" on its first line of output and serves until it
// is ended; the destructor ends it and waits for it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kes::test {

class TLoopbackServer {
 public:
  // script: a file of tests/support or a path; args follow it on the command line.
  explicit TLoopbackServer(const std::filesystem::path& script,
                           const std::vector<std::string>& args = {});
  ~TLoopbackServer();
  TLoopbackServer(const TLoopbackServer&) = delete;
  TLoopbackServer& operator=(const TLoopbackServer&) = delete;

  bool Started() const { return port_ > 0; }
  int Port() const { return port_; }
  // "<scheme>://127.0.0.1:<port><path>"
  std::string Url(const std::string& path, const std::string& scheme = "http") const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// The folder of the test support files (the scripts of the servers).
std::filesystem::path SupportDir();

}  // namespace kes::test
