// The colour files: the first byte picks the palette file (COLOR.INI) or the report colour
// file (rtf_color.ini); the rest is the file. What the program saves it reads back the same.
#include <cstdio>

#include "core/model/settings/color_sets.h"
#include "core/model/text/problem_list.h"
#include "core/store/color_file.h"
#include "core/store/rtf_color_file.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using namespace kes;

struct TPalettes {
  TColorSets Sets{};
  TChartTypeRings Rings{};
  TOtherGraphStyles Graphs{};
};

void PaletteFile(std::string_view bytes) {
  const std::string file = fuzz::WriteScratchFile("COLOR.INI", bytes);
  TPalettes read;
  LoadColorSets(file, read.Sets, 0, kScreenPaletteCount - 1, read.Rings, read.Graphs);
  const std::string saved = fuzz::ScratchFolder() + "saved.ini";
  std::remove(saved.c_str());
  const std::string err =
      SaveColorSets(read.Sets, read.Rings, read.Graphs, saved, 0, kScreenPaletteCount - 1);
  KES_FUZZ_CHECK(err.empty(), err);
  TPalettes back;
  KES_FUZZ_CHECK(
      LoadColorSets(saved, back.Sets, 0, kScreenPaletteCount - 1, back.Rings, back.Graphs) == "",
      saved);
  KES_FUZZ_CHECK(back.Sets == read.Sets, "colour sets");
  KES_FUZZ_CHECK(back.Rings == read.Rings, "chart-type lines");
  KES_FUZZ_CHECK(back.Graphs == read.Graphs, "other graphs");
}

void ReportColourFile(std::string_view bytes) {
  std::string problems;
  const TRTFColors colors = ParseRTFColors(bytes, problems);
  KES_FUZZ_CHECK(colors.size() >= size_t{kRTFColorCount}, problems);
  KES_FUZZ_CHECK(problems.size() < 2 * kMaxProblemLines * (kMaxQuotedChars + 100), problems);
  RTFColorTableText(colors);
  // The colours written as the file holds them read back whole.
  std::string text;
  for (const TRTFColor& c : colors) {
    char line[32];
    std::snprintf(line, sizeof line, "c %02X%02X%02X\n", c.Red, c.Green, c.Blue);
    text += line;
  }
  std::string again;
  KES_FUZZ_CHECK(ParseRTFColors(text, again) == colors, again);
  KES_FUZZ_CHECK(again.empty(), again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest = fuzz::AsText(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    PaletteFile(rest);
  } else {
    ReportColourFile(rest);
  }
  return 0;
}
