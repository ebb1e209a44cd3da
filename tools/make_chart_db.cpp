// Creates the empty chart database of the ready-to-run base folder, when it is missing.
// An existing file (charts a developer stored while trying the program) keeps its charts; one
// of an older layout gets the fields added since, as the Charts Manager would add them (a
// copy of the file as it was is kept beside it).
//
// Usage: make_chart_db <events.mdb>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/store/chart_database.h"
#include "core/store/chart_table.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <chart database>\n", argv[0]);
    return 2;
  }
  std::error_code ec;
  if (std::filesystem::exists(argv[1], ec)) {
    kes::TChartTable table;
    std::string err = table.Open(argv[1]);
    std::string copy;
    if (err.empty()) err = table.AddMissingColumns(copy);
    if (!err.empty()) {
      std::fprintf(stderr, "make_chart_db: %s\n", err.c_str());
      return 1;
    }
    if (!copy.empty())
      std::printf("make_chart_db: older layout brought up to date; copy %s\n", copy.c_str());
    return 0;
  }
  if (const std::string err = kes::CreateChartDatabase(argv[1]); !err.empty()) {
    std::fprintf(stderr, "make_chart_db: %s\n", err.c_str());
    return 1;
  }
  return 0;
}
