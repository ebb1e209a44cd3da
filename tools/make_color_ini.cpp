// Creates the colour file of the ready-to-run base folder, when it is missing, with the
// colours the program ships (core/store/shipped_colors.h). An existing file (colours a
// developer chose while trying the program) is left alone.
//
// Usage: make_color_ini <COLOR.INI>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/store/color_file.h"
#include "core/store/shipped_colors.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <colour file>\n", argv[0]);
    return 2;
  }
  const std::string file = argv[1];
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) return 0;

  kes::TColorSets sets{};
  kes::TChartTypeRings chartTypes{};
  kes::TOtherGraphStyles otherGraphs{};
  kes::ShippedColorSets(sets, chartTypes, otherGraphs);
  if (const std::string err = kes::SaveColorSets(sets, chartTypes, otherGraphs, file, 0, 2);
      !err.empty()) {
    std::fprintf(stderr, "make_color_ini: %s\n", err.c_str());
    return 1;
  }
  return 0;
}
