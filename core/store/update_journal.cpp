#include "core/store/update_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/store/atomic_file.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kJournalHead = "Kestrion install journal 1";
constexpr std::string_view kJournalEnd = "end";
// A journal names at most every member of an archive and their folders; anything longer is
// not one of ours.
constexpr uintmax_t kJournalCap = 64 << 20;

fs::path UpdateFolder(const std::string& programDir) {
  return fs::path(programDir) / kUpdateFolder;
}

fs::path JournalPath(const std::string& programDir) {
  return UpdateFolder(programDir) / kInstallJournalName;
}

// Whether name is a relative path that stays where it is put: parts between "/", none empty,
// "." or "..", and no control character (a journal holds one name a line).
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  for (size_t at = 0; at <= name.size();) {
    size_t end = name.find('/', at);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(at, end - at);
    if (part.empty() || part == "." || part == "..") return false;
    at = end + 1;
  }
  return true;
}

// A folder of the updater's own: a plain name in tmp/.
bool IsUpdateFolderName(std::string_view name) {
  const std::string prefix = std::string(kUpdateFolder) + "/";
  return IsPlainName(name) && name.size() > prefix.size() && name.starts_with(prefix);
}

bool JournalPathExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Removes the empty folders from path up to, not including, top.
void RemoveEmptyFolders(fs::path path, const fs::path& top) {
  std::error_code ec;
  while (!path.empty() && path != top && path.native().size() > top.native().size() &&
         fs::is_directory(fs::symlink_status(path, ec)) && fs::is_empty(path, ec)) {
    if (!fs::remove(path, ec)) break;
    path = path.parent_path();
  }
}

void AddProblemLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += "\r\n";
  text += line;
}

// The journal from its text; error text, empty when it is whole and every name is plain.
std::string ParseJournal(const std::string& text, TInstallJournal& journal) {
  journal = {};
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool ended = false;
  const auto bad = [&number] { return "line " + std::to_string(number) + " is no journal line"; };
  while (std::getline(in, line)) {
    ++number;
    if (ended) return bad();
    if (number == 1) {
      if (line != kJournalHead) return bad();
    } else if (line == kJournalEnd) {
      ended = true;
    } else if (line.starts_with("staging ") && journal.Staging.empty()) {
      journal.Staging = line.substr(8);
      if (!IsUpdateFolderName(journal.Staging)) return bad();
    } else if (line.starts_with("backup ") && journal.Backup.empty()) {
      journal.Backup = line.substr(7);
      if (!IsUpdateFolderName(journal.Backup)) return bad();
    } else if (line.starts_with("folder ")) {
      journal.NewFolders.push_back(line.substr(7));
      if (!IsPlainName(journal.NewFolders.back())) return bad();
    } else if (line.size() > 7 && line.starts_with("file ") && line[5] >= '0' && line[5] <= '2' &&
               line[6] == ' ') {
      journal.Files.push_back({line.substr(7), line[5] != '0', line[5] == '2'});
      if (!IsPlainName(journal.Files.back().Name)) return bad();
    } else {
      return bad();
    }
  }
  if (!ended) return "it ends before its end";
  if (journal.Staging.empty() || journal.Backup.empty())
    return "it names no staging or backup folder";
  return {};
}

enum class TJournalRead { jrNone, jrRead, jrBad };

TJournalRead ReadJournal(const std::string& programDir, TInstallJournal& journal,
                         std::string& why) {
  const fs::path path = JournalPath(programDir);
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (!fs::exists(status)) return TJournalRead::jrNone;
  if (!fs::is_regular_file(status)) {
    why = "it is not a file";
    return TJournalRead::jrBad;
  }
  const uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kJournalCap) {
    why = ec ? ec.message() : "it is too long";
    return TJournalRead::jrBad;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  if (!in || in.gcount() != static_cast<std::streamsize>(size)) {
    why = "it cannot be read whole";
    return TJournalRead::jrBad;
  }
  why = ParseJournal(text, journal);
  return why.empty() ? TJournalRead::jrRead : TJournalRead::jrBad;
}

}  // namespace

TUpdateLock::TUpdateLock(const std::string& programDir) {
  const fs::path folder = UpdateFolder(programDir);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) error_ = "Cannot open " + folder.string() + ": " + std::strerror(errno);
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) {
      error_ = "Cannot lock " + folder.string() + ": " + std::strerror(errno);
    }
    ::close(fd);
    return;
  }
  fd_ = fd;
}

TUpdateLock::~TUpdateLock() {
  if (fd_ >= 0) ::close(fd_);  // releases the lock
}

std::string WriteInstallJournal(const std::string& programDir, const TInstallJournal& journal) {
  if (!IsUpdateFolderName(journal.Staging) || !IsUpdateFolderName(journal.Backup)) {
    return "The staging folder \"" + journal.Staging + "\" and the backup folder \"" +
           journal.Backup + "\" must lie in the program folder's " + std::string(kUpdateFolder) +
           "/";
  }
  std::string text = std::string(kJournalHead) + "\nstaging " + journal.Staging + "\nbackup " +
                     journal.Backup + "\n";
  for (const std::string& folder : journal.NewFolders) {
    if (!IsPlainName(folder)) return "The folder name \"" + folder + "\" cannot be journalled";
    text += "folder " + folder + "\n";
  }
  for (const TJournalFile& file : journal.Files) {
    if (!IsPlainName(file.Name)) return "The file name \"" + file.Name + "\" cannot be journalled";
    const char* kind = file.HadEarlierBackup ? "2 " : file.HadOld ? "1 " : "0 ";
    text += std::string("file ") + kind + file.Name + "\n";
  }
  text += std::string(kJournalEnd) + "\n";
  return WriteFileAtomic(JournalPath(programDir).string(), text);
}

std::string RemoveInstallJournal(const std::string& programDir) {
  std::error_code ec;
  fs::remove(JournalPath(programDir), ec);
  return ec ? "Cannot remove " + JournalPath(programDir).string() + ": " + ec.message()
            : std::string();
}

std::vector<std::string> UndoInstall(const std::string& programDir,
                                     const TInstallJournal& journal) {
  std::vector<std::string> notRestored;
  const fs::path root(programDir);
  const fs::path tmp = UpdateFolder(programDir);
  const fs::path staged = root / journal.Staging / kStagedFilesFolder;
  const fs::path earlierRoot = root / journal.Staging / kEarlierBackupsFolder;
  const fs::path backupRoot = root / journal.Backup;
  std::error_code ec;
  const auto move = [&](const fs::path& from, const fs::path& to) {
    fs::rename(from, to, ec);
    if (ec) notRestored.push_back(to.string() + " (kept as " + from.string() + ")");
    return !ec;
  };

  // Last file first, as a failing installation undoes its own steps.
  for (auto it = journal.Files.rbegin(); it != journal.Files.rend(); ++it) {
    const fs::path target = root / it->Name;
    const fs::path backup = backupRoot / it->Name;
    const fs::path earlier = earlierRoot / it->Name;
    if (JournalPathExists(staged / it->Name)) {
      // Not put in place: the old file is where it was, or in the backup folder after its
      // rename.
      if (it->HadOld && !JournalPathExists(target)) {
        if (!JournalPathExists(backup)) {
          notRestored.push_back(target.string() + " (missing)");
          continue;
        }
        if (!move(backup, target)) continue;
      }
    } else if (it->HadOld) {
      // In place, its old file in the backup folder until this rename puts it back over it.
      // With an earlier backup still set aside the old file's backup is this one; once that
      // went back, the backup folder holds the earlier one again, which stays.
      if (JournalPathExists(backup) && (!it->HadEarlierBackup || JournalPathExists(earlier)) &&
          !move(backup, target))
        continue;
    } else if (JournalPathExists(target)) {
      fs::remove(target, ec);
      if (ec) notRestored.push_back(target.string() + " (the new file stays)");
    }
    if (it->HadEarlierBackup && JournalPathExists(earlier) && !JournalPathExists(backup))
      move(earlier, backup);
  }
  for (const TJournalFile& file : journal.Files) {
    if (file.HadOld) RemoveEmptyFolders((backupRoot / file.Name).parent_path(), tmp);
  }
  for (auto it = journal.NewFolders.rbegin(); it != journal.NewFolders.rend(); ++it) {
    const fs::path folder = root / *it;
    if (fs::is_directory(fs::symlink_status(folder, ec)) && fs::is_empty(folder, ec)) {
      fs::remove(folder, ec);
    }
  }
  return notRestored;
}

TRecovery RecoverInterruptedUpdate(const std::string& programDir) {
  TRecovery result;
  const TUpdateLock lock(programDir);
  // No tmp/: nothing was ever installed here. Locked: an update is being installed.
  if (!lock.Held()) {
    result.Problems = lock.Error();
    return result;
  }
  const fs::path journalPath = JournalPath(programDir);
  TInstallJournal journal;
  std::string why;
  switch (ReadJournal(programDir, journal, why)) {
    case TJournalRead::jrNone:
      break;
    case TJournalRead::jrBad:
      // Without a journal that can be trusted nothing is moved: it stays, and is told at
      // every start until someone looks at it.
      result.Problems = "The journal of an update cut short, \"" + journalPath.string() +
                        "\", cannot be read (" + why +
                        "): the program folder may hold old and new files side by side.";
      return result;
    case TJournalRead::jrRead: {
      const std::vector<std::string> notRestored = UndoInstall(programDir, journal);
      if (!notRestored.empty()) {
        // The journal and the staging folder stay: the next start tries again.
        std::string list;
        for (const std::string& f : notRestored) AddProblemLine(list, f);
        result.Problems =
            "An update cut short could not be undone; these files are not as they were:\r\n" + list;
        return result;
      }
      if (const std::string e = RemoveInstallJournal(programDir); !e.empty()) {
        result.Problems = e;
        return result;
      }
      result.Undone = true;
      break;
    }
  }
  // What a killed updater left in tmp/: a journal it did not finish writing, and its
  // staging folders. None is in use while the lock is held.
  RemoveStaleTempFiles(journalPath.string());
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(UpdateFolder(programDir), ec)) {
    const std::string name = e.path().filename().string();
    std::error_code typeError;
    if (!name.starts_with(kStagingPrefix) || !e.is_directory(typeError) || e.is_symlink(typeError))
      continue;
    std::error_code removeError;
    fs::remove_all(e.path(), removeError);
    if (removeError) {
      AddProblemLine(result.Problems,
                     "Cannot remove " + e.path().string() + ": " + removeError.message());
    }
  }
  return result;
}

}  // namespace kes
