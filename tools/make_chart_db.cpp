// Creates the empty chart database of the ready-to-run base folder, when it is missing.
// An existing file (charts a developer stored while trying the program) is left alone.
//
// Usage: make_chart_db <events.mdb>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/store/chart_database.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <chart database>\n", argv[0]);
    return 2;
  }
  std::error_code ec;
  if (std::filesystem::exists(argv[1], ec)) return 0;
  if (const std::string err = kes::CreateChartDatabase(argv[1]); !err.empty()) {
    std::fprintf(stderr, "make_chart_db: %s\n", err.c_str());
    return 1;
  }
  return 0;
}
