#include "tests/support/loopback_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/test_paths.h"

namespace kes::test {

std::filesystem::path SupportDir() {
  return SourceDir() / "tests" / "support";
}

TLoopbackServer::TLoopbackServer(const std::filesystem::path& script,
                                 const std::vector<std::string>& args) {
  int out[2];
  if (::pipe(out) != 0) return;
  const std::filesystem::path file = script.is_absolute() ? script : SupportDir() / script;
  // Debian's interpreter: a python3 earlier on the PATH may be a slow wrapper.
  const char* python = ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
  std::vector<std::string> argv = {python, "-u", file.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    ::execvp(python, raw.data());
    std::_Exit(127);
  }
  ::close(out[1]);
  // The first line, "PORT <n>", within ten seconds.
  std::string line;
  pollfd pfd{out[0], POLLIN, 0};
  while (line.find('\n') == std::string::npos && ::poll(&pfd, 1, 10000) > 0) {
    char buffer[64];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<size_t>(n));
  }
  ::close(out[0]);
  if (line.rfind("PORT ", 0) == 0) port_ = std::atoi(line.c_str() + 5);
}

TLoopbackServer::~TLoopbackServer() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

std::string TLoopbackServer::Url(const std::string& path, const std::string& scheme) const {
  return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace kes::test
