// The dynamic symbol table of libnumeron.so holds exactly the library's own entry points:
// no helper, and no Swiss Ephemeris name that would capture libswe's internal calls.
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

std::set<std::string> DefinedDynamicSymbols(const std::string& file) {
  const std::string command = "nm -D --defined-only --format=posix '" + file + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::set<std::string> names;
  char line[512];
  while (fgets(line, sizeof line, pipe.get())) {
    std::istringstream fields(line);
    std::string name, type;
    fields >> name >> type;
    if (type == "A") continue;  // version definitions, not code or data
    names.insert(name.substr(0, name.find('@')));
  }
  return names;
}

TEST(NumeronExports, ExactlyTheOwnEntryPoints) {
  const std::set<std::string> expected = {"_CalcPlanet", "_CalcPLon", "_GetAyanVal",
                                          "_get_ephe_path", "_SetEphePath"};
  EXPECT_EQ(DefinedDynamicSymbols(NUMERON_FILE), expected);
}

}  // namespace
