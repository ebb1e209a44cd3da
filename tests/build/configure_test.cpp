// The build itself: configuring it again, as scripts/run-kesper.sh does before every start,
// makes nothing out of date, so a start with nothing changed generates and links nothing.
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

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
  const std::string dryRun =
      Quoted(KES_NINJA) + " -C " + Quoted(KES_BUILD_DIR) + " -n kesper_ready";
  const TRun before = RunCommand(dryRun);
  ASSERT_EQ(before.Status, 0) << before.Output;
  const TRun configure = RunCommand(Quoted(KES_CMAKE) + " -S " + Quoted(KES_SOURCE_DIR) + " -B " +
                                    Quoted(KES_BUILD_DIR));
  ASSERT_EQ(configure.Status, 0) << configure.Output;
  const TRun after = RunCommand(dryRun);
  ASSERT_EQ(after.Status, 0) << after.Output;
  EXPECT_EQ(Steps(after.Output), Steps(before.Output)) << after.Output;
}

}  // namespace
