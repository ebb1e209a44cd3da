// The work-list files: the first byte gives the number of chart records (0..3) and whether
// the charts file gets one stray byte more, the second the number of aspect blocks (0..3, or
// no aspects file); the rest, repeated, fills the records and blocks. Whatever the files
// hold, the load ends with one aspect table per chart, and what the save then writes loads
// back the same.
#include <cstring>
#include <filesystem>
#include <string>

#include "core/astro/chart/aspect_grid.h"
#include "core/model/state/folders.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/store/work_list_files.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using namespace kes;
namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kNoWait{0};

std::string Filled(std::string_view pattern, size_t size) {
  std::string out(size, '\0');
  if (pattern.empty()) return out;
  for (size_t i = 0; i < size; ++i) out[i] = pattern[i % pattern.size()];
  return out;
}

std::string ListBytes() {
  return std::string(reinterpret_cast<const char*>(WorkList.data()),
                     WorkList.size() * kStaticChartBytes);
}

std::string AspectBytes() {
  std::string out;
  for (const TAspectBlock& b : WorkAspects) {
    out.append(StoredBytes(b));
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  DatDir = fuzz::ScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t charts = data[0] % 4;
  const bool strayByte = (data[0] & 0x80) != 0;
  const bool noAspects = (data[1] & 0x80) != 0;
  const size_t blocks = data[1] % 4;
  const std::string_view pattern = fuzz::AsText(data + 2, size - 2);

  std::error_code ec;
  fs::remove(ChartsFilePath(), ec);
  fs::remove(AspectsFilePath(), ec);
  fuzz::WriteScratchFile(std::string(kChartsFileName),
                         Filled(pattern, charts * kStaticChartBytes + (strayByte ? 1 : 0)));
  if (!noAspects) {
    fuzz::WriteScratchFile(std::string(kAspectsFileName),
                           Filled(pattern, blocks * kAspectBlockBytes));
  }

  const std::string first = LoadWorkListFiles(kNoWait);
  KES_FUZZ_CHECK(WorkListLoaded, first);
  KES_FUZZ_CHECK(WorkList.size() == WorkAspects.size(), first);
  KES_FUZZ_CHECK(WorkList.size() == (strayByte ? 0 : charts), first);
  for (const TAspectBlock& b : WorkAspects) CheckAspectKinds(b);  // raises on a bad kind

  const std::string list = ListBytes();
  const std::string tables = AspectBytes();
  const std::string saveErr = SaveChartsFile(kNoWait);
  KES_FUZZ_CHECK(saveErr.empty(), saveErr);
  const std::string second = LoadWorkListFiles(kNoWait);
  KES_FUZZ_CHECK(ListBytes() == list, second);
  KES_FUZZ_CHECK(AspectBytes() == tables, second);
  KES_FUZZ_CHECK(second.find("Aspects file") == std::string::npos, second);
  return 0;
}
