// An update archive of any bytes, as "Apply update" reads one whose signature verified: the
// members are checked, and when they pass, unpacking them writes only inside the staging
// folder, each file exactly as long as it says.
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "updater/update_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const std::string bytes(kes::fuzz::AsText(data, size));
  const std::string program = kes::fuzz::ScratchFolder() + "program/";
  const std::string staging = kes::fuzz::ScratchFolder() + "staging";
  std::error_code ec;
  fs::create_directories(program, ec);
  fs::remove_all(staging, ec);
  fs::create_directories(staging, ec);

  const kes::TArchiveLimits limits{64, 1 << 20};
  std::vector<kes::TArchiveMember> members;
  if (!kes::InspectArchive(bytes, "fuzz.zip", program, limits, members).empty()) return 0;
  uint64_t total = 0;
  for (const kes::TArchiveMember& m : members) {
    KES_FUZZ_CHECK(!m.Name.empty() && m.Name.front() != '/', m.Name);
    const std::string parts = "/" + m.Name + "/";
    KES_FUZZ_CHECK(parts.find("/../") == std::string::npos &&
                       parts.find("/./") == std::string::npos &&
                       parts.find("//") == std::string::npos,
                   m.Name);
    KES_FUZZ_CHECK((m.Mode & ~0777u) == 0, m.Name);
    total += m.Size;
  }
  KES_FUZZ_CHECK(members.size() <= limits.MaxMembers && total <= limits.MaxTotalBytes, "limits");
  if (!kes::StageArchive(bytes, "fuzz.zip", members, staging).Error.empty()) return 0;
  const fs::path root = fs::canonical(staging);
  for (const kes::TArchiveMember& m : members) {
    const fs::path file = root / m.Name;
    const fs::path real = fs::weakly_canonical(file, ec);
    KES_FUZZ_CHECK(real.string().rfind(root.string() + "/", 0) == 0, real.string());
    if (!m.Folder) KES_FUZZ_CHECK(fs::file_size(file, ec) == m.Size, m.Name);
  }
  return 0;
}
