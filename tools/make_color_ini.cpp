// Creates the colour file of the ready-to-run base folder, when it is missing: every key at
// its default, with the black and the white palette given the background their names
// promise and colours that stay legible on it. An existing file (colours a developer chose
// while trying the program) is left alone.
//
// Usage: make_color_ini <COLOR.INI>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/store/color_file.h"

namespace {

constexpr kes::TColor kBlack = 0x000000;
constexpr kes::TColor kWhite = 0xFFFFFF;
constexpr kes::TColor kAzure = 0xFF8000;  // TColor: blue 255, green 128
constexpr kes::TColor kLime = 0x00FF00;

}  // namespace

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
  // The file does not exist: every key takes its default.
  kes::LoadColorSets(file, sets, 0, 2, chartTypes, otherGraphs);

  kes::TColorSet& black = sets[0];
  black.Background = kBlack;
  black.Text = black.Label = kWhite;
  black.SignColor.fill(kAzure);  // the default blue is too dark on black
  black.AspColor.fill(kLime);    // and so is the default dark green
  sets[2].Background = kWhite;

  if (const std::string err = kes::SaveColorSets(sets, chartTypes, otherGraphs, file, 0, 2);
      !err.empty()) {
    std::fprintf(stderr, "make_color_ini: %s\n", err.c_str());
    return 1;
  }
  return 0;
}
