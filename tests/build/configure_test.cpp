// The build itself: configuring it again makes nothing out of date, so a start with nothing
// changed generates and links nothing; and scripts/run-kesper.sh on a built tree goes
// straight to the program.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/test_paths.h"

namespace {

// What the command printed on its standard output, and its exit status.
struct TRun {
  std::string Output;
  int Status = -1;
};

TRun RunCommand(const std::string& command) {
  TRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Output.append(buffer, n);
  run.Status = pclose(pipe);
  return run;
}

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// The steps a dry run of the program's build would take, without their "[i/n] " counters
// (custom targets without outputs run every time).
std::set<std::string> Steps(const std::string& dryRun) {
  std::set<std::string> steps;
  std::istringstream in(dryRun);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() != '[') continue;
    steps.insert(line.substr(line.find("] ") + 2));
  }
  return steps;
}

TEST(Configure, AgainMakesNothingOutOfDate) {
  const std::string dryRun = Quoted(kes::test::MakeProgram()) + " -C " +
                             Quoted(kes::test::BuildDir().string()) + " -n kesper_ready";
  const TRun before = RunCommand(dryRun);
  ASSERT_EQ(before.Status, 0) << before.Output;
  const TRun configure = RunCommand(Quoted(kes::test::CMakeCommand()) + " -S " +
                                    Quoted(kes::test::SourceDir().string()) + " -B " +
                                    Quoted(kes::test::BuildDir().string()));
  ASSERT_EQ(configure.Status, 0) << configure.Output;
  const TRun after = RunCommand(dryRun);
  ASSERT_EQ(after.Status, 0) << after.Output;
  EXPECT_EQ(Steps(after.Output), Steps(before.Output)) << after.Output;
}

// A command that notes each call (its name and arguments, one line) in a log file and then
// runs the real program, or fails without running one.
void WriteNotingCommand(const std::string& folder, const std::string& name, const std::string& log,
                        const std::string& real) {
  const std::string file = folder + "/" + name;
  FILE* out = fopen(file.c_str(), "w");
  ASSERT_NE(out, nullptr) << file;
  fprintf(out, "#!/bin/sh\necho \"%s $*\" >> '%s'\n%s\n", name.c_str(), log.c_str(),
          real.empty() ? "exit 1" : ("exec '" + real + "' \"$@\"").c_str());
  fclose(out);
  chmod(file.c_str(), 0755);
}

std::string ReadText(const std::string& file) {
  std::string text;
  if (FILE* in = fopen(file.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
    fclose(in);
  }
  return text;
}

// A run of scripts/run-kesper.sh on a built tree: it neither configures nor installs, builds
// with the jobs KES_JOBS names, and starts the program (here without a display, which the
// program says in its one line; the tests' own offscreen platform is not passed on).
TEST(RunKesper, ARunOnABuiltTreeGoesStraightToTheProgram) {
  char pattern[] = "/tmp/kes_run_kesper-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  const std::string bin = root + "/bin";
  ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
  // The script's build folder is this build.
  ASSERT_EQ(symlink(kes::test::BuildDir().c_str(), (root + "/release").c_str()), 0);
  const std::string log = root + "/calls.log";
  WriteNotingCommand(bin, "cmake", log, kes::test::CMakeCommand());
  WriteNotingCommand(bin, "dpkg-query", log, "/usr/bin/dpkg-query");
  WriteNotingCommand(bin, "apt-get", log, "");
  WriteNotingCommand(bin, "localedef", log, "");
  std::string unserved = ":987";
  while (access(("/tmp/.X11-unix/X" + unserved.substr(1)).c_str(), F_OK) == 0) unserved += "1";
  const std::string path = getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin";
  const TRun run =
      RunCommand("env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY PATH=" + Quoted(bin + ":" + path) +
                 " KES_BUILD_ROOT=" + Quoted(root) + " KES_JOBS=3 DISPLAY=" + unserved +
                 " HOME=" + Quoted(root) + " XDG_RUNTIME_DIR=" + Quoted(root) + " " +
                 Quoted(kes::test::SourceDir().string() + "/scripts/run-kesper.sh"));
  const std::string calls = ReadText(log);
  EXPECT_NE(run.Output.find("kesper needs a display"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("ninja: no work to do."), std::string::npos)
      << "a built tree builds nothing:\n"
      << run.Output;
  EXPECT_EQ(calls.find("cmake -S"), std::string::npos) << "configured again:\n" << calls;
  EXPECT_EQ(calls.find("apt-get"), std::string::npos) << calls;
  EXPECT_NE(calls.find("cmake --build " + root + "/release -j 3 --target kesper_ready"),
            std::string::npos)
      << calls;
  size_t queries = 0;
  for (size_t at = calls.find("dpkg-query"); at != std::string::npos;
       at = calls.find("dpkg-query", at + 1)) {
    ++queries;
  }
  EXPECT_LE(queries, 1u) << "one query for every package:\n" << calls;
  RunCommand("rm -rf " + Quoted(root));
}

}  // namespace
