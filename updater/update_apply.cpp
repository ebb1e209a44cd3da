#include "updater/update_apply.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "updater/update_install.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

bool ReadWhole(const fs::path& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

std::string FolderNotWritable(const std::string& programDir) {
  if (::access(programDir.c_str(), W_OK) == 0) return {};
  return "The program folder \"" + programDir + "\" cannot be written by you (" +
         std::strerror(errno) +
         "): an installation there is updated by the system's package manager.";
}

TApplyResult ApplyUpdate(const std::string& programDir, const std::string& archive,
                         const std::optional<TUpdateKey>& key, const std::string& backupDir,
                         const TArchiveLimits& limits) {
  TApplyResult result;
  if (result.Error = FolderNotWritable(programDir); !result.Error.empty()) return result;
  if (!key) {
    result.Error = "This updater carries no key to check updates with.";
    return result;
  }
  const fs::path file = fs::path(programDir) / archive;
  std::string data;
  std::string signature;
  if (!ReadWhole(file, data)) {
    result.Error = "\"" + file.string() + "\" cannot be read.";
    return result;
  }
  if (!ReadWhole(file.string() + std::string(kSignatureSuffix), signature)) {
    result.Error = "The signature of \"" + archive + "\" is missing.";
    return result;
  }
  if (!VerifyUpdateSignature(data, signature, *key)) {
    result.Error = "The signature of \"" + archive + "\" is not valid: it is no update of ours.";
    return result;
  }
  std::vector<TArchiveMember> members;
  if (result.Error = InspectArchive(data, archive, programDir, limits, members);
      !result.Error.empty()) {
    return result;
  }

  const fs::path tmp = fs::path(programDir) / "tmp";
  std::error_code ec;
  const bool madeTmp = fs::create_directories(tmp, ec);
  std::string pattern = (tmp / ".staging-XXXXXX").string();
  if (ec || !::mkdtemp(pattern.data())) {
    result.Error = "Cannot make a staging folder in " + tmp.string() + ": " +
                   (ec ? ec.message() : std::strerror(errno));
    return result;
  }
  const fs::path staging = pattern;
  result.Error = StageArchive(data, archive, members, staging.string());
  if (result.Error.empty()) {
    const TInstallResult installed =
        InstallStaged(programDir, staging.string(), members, backupDir);
    result.Error = installed.Error;
    result.NotRestored = installed.NotRestored;
    result.Moved = !installed.Error.empty();
    if (installed.Error.empty()) {
      for (const TArchiveMember& m : members) {
        if (!m.Folder) result.Updated.push_back(m.Name);
      }
    }
  }
  fs::remove_all(staging, ec);
  if (madeTmp) fs::remove(tmp, ec);  // only when empty
  return result;
}

}  // namespace kes
