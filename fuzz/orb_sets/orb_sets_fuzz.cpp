// Orb set files and names: the first byte is the length of a set name that follows, the rest
// fills an orb table (repeated to its size). A set saved under a name is listed under that
// name and loads back the same, or the name is refused and nothing is written. The bytes
// themselves as a set file load or are refused as damaged.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "core/model/settings/orb_table.h"
#include "core/model/state/folders.h"
#include "core/store/orb_files.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using namespace kes;
namespace fs = std::filesystem;

void EmptyOrbsFolder() {
  std::error_code ec;
  fs::remove_all(OrbsFolder(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SysDir = fuzz::ScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t nameLength = std::min<size_t>(data[0] % 40, size - 1);
  const std::string name(fuzz::AsText(data + 1, nameLength));
  const std::string_view fill = fuzz::AsText(data + 1 + nameLength, size - 1 - nameLength);

  TOrbTable table;
  if (!fill.empty()) {
    auto bytes = table.Bytes();
    for (size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<std::byte>(fill[i % fill.size()]);
  }
  EmptyOrbsFolder();
  const std::string saveErr = SaveOrbs(table, name);
  TOrbTable loaded;
  std::string loadErr;
  const bool found = LoadOrbs(name, loaded, loadErr);
  const std::vector<std::string> names = OrbSetNames();
  if (saveErr.empty()) {
    KES_FUZZ_CHECK(names == std::vector<std::string>{OrbSetName(name)}, name);
    bool valid = true;
    for (size_t i = 0; i < kOrbTableEntries && valid; ++i) {
      double orb = 0;
      std::memcpy(&orb, table.Bytes().data() + i * sizeof orb, sizeof orb);
      valid = std::isfinite(orb) && orb >= 0;
    }
    if (valid) {
      KES_FUZZ_CHECK(found && loaded == table, name + "\n" + loadErr);
    } else {
      KES_FUZZ_CHECK(!found && loadErr.find("is damaged") != std::string::npos, loadErr);
    }
  } else {
    KES_FUZZ_CHECK(!found && !loadErr.empty(), saveErr);
    KES_FUZZ_CHECK(names.empty(), saveErr);
  }

  // The bytes as they stand as a set file.
  EmptyOrbsFolder();
  fs::create_directories(OrbsFolder());
  fuzz::WriteScratchFile("orbs/raw.orb", fuzz::AsText(data, size));
  std::string rawErr;
  TOrbTable raw;
  KES_FUZZ_CHECK(LoadOrbs("raw", raw, rawErr) == rawErr.empty(), rawErr);
  return 0;
}
