#include "updater/update_apply.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/store/update_journal.h"
#include "updater/update_install.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

// An Ed25519 signature: the most a signature file is read for.
constexpr uint64_t kEd25519SignatureBytes = 64;

bool DeliveredExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Removes what was delivered at path when it is a file (a folder of the user's stays).
void RemoveRefusedFile(const fs::path& path) {
  std::error_code ec;
  if (fs::is_regular_file(fs::symlink_status(path, ec))) fs::remove(path, ec);
}

}  // namespace

std::string FolderNotWritable(const std::string& programDir) {
  if (::access(programDir.c_str(), W_OK) == 0) return {};
  return "The program folder \"" + programDir + "\" cannot be written by you (" +
         std::strerror(errno) +
         "): an installation there is updated by the system's package manager.";
}

std::string ReadUpdateFile(const std::string& path, uint64_t limit, std::string& bytes) {
  bytes.clear();
  // Without waiting for a writer, should a pipe stand there.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat st {};
  std::string why;
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = "it is not a file";
  } else {
    bytes.reserve(static_cast<size_t>(std::min<uint64_t>(st.st_size, limit) + 1));
  }
  char buffer[1 << 16];
  while (why.empty() && bytes.size() <= limit) {
    const size_t want =
        static_cast<size_t>(std::min<uint64_t>(sizeof buffer, limit + 1 - bytes.size()));
    const ssize_t n = ::read(fd, buffer, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) why = std::strerror(errno);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!why.empty()) bytes.clear();
  return why;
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
  const fs::path signatureFile = file.string() + std::string(kSignatureSuffix);
  const auto refuse = [&](std::string why) {
    RemoveRefusedFile(file);
    RemoveRefusedFile(signatureFile);
    result.Error = std::move(why);
    return result;
  };
  std::string data;
  std::string signature;
  if (const std::string why = ReadUpdateFile(file.string(), UINT64_MAX - 1, data); !why.empty()) {
    result.Error = "\"" + file.string() + "\" cannot be read: " + why;
    return result;
  }
  if (!DeliveredExists(signatureFile))
    return refuse("The signature of \"" + archive + "\" is missing.");
  if (const std::string why =
          ReadUpdateFile(signatureFile.string(), kEd25519SignatureBytes, signature);
      !why.empty()) {
    return refuse("The signature of \"" + archive + "\" cannot be read: " + why);
  }
  if (!VerifyUpdateSignature(data, signature, *key)) {
    return refuse("The signature of \"" + archive + "\" is not valid: it is no update of ours.");
  }
  std::vector<TArchiveMember> members;
  if (std::string why = InspectArchive(data, archive, programDir, limits, members); !why.empty())
    return refuse(std::move(why));

  const fs::path tmp = fs::path(programDir) / kUpdateFolder;
  std::error_code ec;
  const bool madeTmp = fs::create_directories(tmp, ec);
  if (ec) {
    result.Error = "Cannot make the folder " + tmp.string() + ": " + ec.message();
    return result;
  }
  // Nothing is installed over an installation cut short before it is undone.
  if (const TRecovery recovery = RecoverInterruptedUpdate(programDir); !recovery.Problems.empty()) {
    result.Error = recovery.Problems;
    return result;
  }
  const TUpdateLock lock(programDir);
  if (!lock.Held()) {
    result.Error = lock.Error().empty()
                       ? std::string("Another update of this program folder is being installed.")
                       : lock.Error();
    return result;
  }
  std::string pattern = (tmp / (std::string(kStagingPrefix) + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    result.Error = "Cannot make a staging folder in " + tmp.string() + ": " + std::strerror(errno);
    return result;
  }
  const fs::path staging = pattern;
  const fs::path newFiles = staging / kStagedFilesFolder;
  TStageResult staged;
  if (!fs::create_directory(newFiles, ec)) {
    staged.Error = "Cannot make the folder " + newFiles.string() + ": " + ec.message();
  } else {
    staged = StageArchive(data, archive, members, newFiles.string());
  }
  result.Error = staged.Error;
  if (result.Error.empty()) {
    const TInstallResult installed =
        InstallStaged(programDir, staging.string(), members, backupDir);
    result.Error = installed.Error;
    result.NotRestored = installed.NotRestored;
    result.Moved = installed.Moved;
    if (installed.Error.empty()) {
      for (const TArchiveMember& m : members) {
        if (!m.Folder) result.Updated.push_back(m.Name);
      }
    }
  }
  // A staging folder left behind is removed at the next start.
  fs::remove_all(staging, ec);
  if (staged.ArchiveFault) refuse(result.Error);
  if (madeTmp) fs::remove(tmp, ec);  // only when empty
  return result;
}

}  // namespace kes
