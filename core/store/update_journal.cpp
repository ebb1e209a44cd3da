#include "core/store/update_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// The folder part in dir, opened without following a link; -1 with errno set, ELOOP when a
// link stands there (which O_DIRECTORY alone tells as ENOTDIR).
int OpenFolderPart(int dir, const std::string& part) {
  const int fd = ::openat(dir, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOTDIR) {
    struct stat st {};
    if (::fstatat(dir, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
      errno = ELOOP;
    } else {
      errno = ENOTDIR;
    }
  }
  return fd;
}

// A name of the program folder reached without following a link: the folder that holds its
// last part, opened, and that last part.
struct TNameAt {
  int Dir = -1;
  std::string Last;
  TNameAt() = default;
  TNameAt(const TNameAt&) = delete;
  TNameAt& operator=(const TNameAt&) = delete;
  ~TNameAt() {
    if (Dir >= 0) ::close(Dir);
  }
};

// Reaches name from the folder root (a descriptor) part by part; 0 or the errno value that
// stopped it.
int ReachName(int root, const std::string& name, TNameAt& at) {
  if (!IsPlainName(name)) return EINVAL;
  int dir = ::dup(root);
  size_t from = 0;
  for (size_t slash; dir >= 0 && (slash = name.find('/', from)) != std::string::npos;
       from = slash + 1) {
    const int next = OpenFolderPart(dir, name.substr(from, slash - from));
    const int openError = errno;
    ::close(dir);
    dir = next;
    if (dir < 0) errno = openError;
  }
  if (dir < 0) return errno;
  at.Dir = dir;
  at.Last = name.substr(from);
  return 0;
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

TProgramFolder::TProgramFolder(const std::string& programDir) {
  fd_ = ::open(programDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) openError_ = errno;
}

TProgramFolder::~TProgramFolder() {
  if (fd_ >= 0) ::close(fd_);
}

int TProgramFolder::Status(const std::string& name, struct stat* st) const {
  struct stat own {};
  TNameAt at;
  int error = fd_ < 0 ? openError_ : ReachName(fd_, name, at);
  if (error == 0) {
    error =
        ::fstatat(at.Dir, at.Last.c_str(), st ? st : &own, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
  }
  return error == ENOTDIR ? ENOENT : error;
}

int TProgramFolder::Rename(const std::string& from, const std::string& to) const {
  TNameAt a;
  TNameAt b;
  int error = fd_ < 0 ? openError_ : ReachName(fd_, from, a);
  if (error == 0) error = ReachName(fd_, to, b);
  if (error != 0) return error;
  return ::renameat(a.Dir, a.Last.c_str(), b.Dir, b.Last.c_str()) == 0 ? 0 : errno;
}

int TProgramFolder::Link(const std::string& from, const std::string& to) const {
  TNameAt a;
  TNameAt b;
  int error = fd_ < 0 ? openError_ : ReachName(fd_, from, a);
  if (error == 0) error = ReachName(fd_, to, b);
  if (error != 0) return error;
  return ::linkat(a.Dir, a.Last.c_str(), b.Dir, b.Last.c_str(), 0) == 0 ? 0 : errno;
}

int TProgramFolder::Copy(const std::string& from, const std::string& to) const {
  TNameAt a;
  TNameAt b;
  int error = fd_ < 0 ? openError_ : ReachName(fd_, from, a);
  if (error == 0) error = ReachName(fd_, to, b);
  if (error != 0) return error;
  struct stat st {};
  if (::fstatat(a.Dir, a.Last.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (S_ISLNK(st.st_mode)) {
    std::string target(static_cast<size_t>(st.st_size) + 1, '\0');
    const ssize_t n = ::readlinkat(a.Dir, a.Last.c_str(), target.data(), target.size());
    if (n < 0) return errno;
    if (static_cast<size_t>(n) >= target.size()) return EAGAIN;  // it changed while it was read
    target.resize(static_cast<size_t>(n));
    return ::symlinkat(target.c_str(), b.Dir, b.Last.c_str()) == 0 ? 0 : errno;
  }
  if (!S_ISREG(st.st_mode)) return EINVAL;
  const int in = ::openat(a.Dir, a.Last.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return errno;
  const int out =
      ::openat(b.Dir, b.Last.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) {
    error = errno;
    ::close(in);
    return error;
  }
  char buffer[1 << 16];
  while (error == 0) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) error = errno;
      break;
    }
    for (const char* p = buffer; error == 0 && p < buffer + n;) {
      const ssize_t put = ::write(out, p, static_cast<size_t>(buffer + n - p));
      if (put < 0 && errno != EINTR) error = errno;
      p += put > 0 ? put : 0;
    }
  }
  if (error == 0 && (::fchmod(out, st.st_mode & 07777) != 0 || ::fsync(out) != 0)) error = errno;
  if (::close(out) != 0 && error == 0) error = errno;
  ::close(in);
  // What was not copied whole goes.
  if (error != 0) ::unlinkat(b.Dir, b.Last.c_str(), 0);
  return error;
}

int TProgramFolder::Remove(const std::string& name) const {
  TNameAt at;
  const int error = fd_ < 0 ? openError_ : ReachName(fd_, name, at);
  if (error != 0) return error;
  return ::unlinkat(at.Dir, at.Last.c_str(), 0) == 0 ? 0 : errno;
}

int TProgramFolder::RemoveFolder(const std::string& name) const {
  TNameAt at;
  const int error = fd_ < 0 ? openError_ : ReachName(fd_, name, at);
  if (error != 0) return error;
  return ::unlinkat(at.Dir, at.Last.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

int TProgramFolder::MakeFolders(const std::string& name) const {
  if (fd_ < 0) return openError_;
  if (!IsPlainName(name)) return EINVAL;
  int dir = ::dup(fd_);
  for (size_t at = 0; dir >= 0 && at <= name.size();) {
    size_t end = name.find('/', at);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(at, end - at);
    int next = OpenFolderPart(dir, part);
    if (next < 0 && errno == ENOENT &&
        (::mkdirat(dir, part.c_str(), 0777) == 0 || errno == EEXIST)) {
      next = OpenFolderPart(dir, part);
    }
    const int error = errno;
    ::close(dir);
    dir = next;
    if (dir < 0) return error;
    at = end + 1;
  }
  if (dir < 0) return errno;
  ::close(dir);
  return 0;
}

std::string TProgramFolder::Why(int error) {
  switch (error) {
    case ELOOP:
      return "a link stands in its way";
    case ENOTDIR:
      return "a file stands in place of one of its folders";
    case EINVAL:
      return "it is no plain name";
    default:
      return std::strerror(error);
  }
}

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
  const TProgramFolder folder(programDir);
  const fs::path root(programDir);
  if (folder.OpenError() != 0) {
    notRestored.push_back(root.string() + " (" + TProgramFolder::Why(folder.OpenError()) + ")");
    return notRestored;
  }
  const std::string staged = journal.Staging + "/" + std::string(kStagedFilesFolder) + "/";
  const std::string earlierRoot = journal.Staging + "/" + std::string(kEarlierBackupsFolder) + "/";
  const std::string backupRoot = journal.Backup + "/";
  const auto shown = [&root](const std::string& name) { return (root / name).string(); };
  const auto move = [&](const std::string& from, const std::string& to) {
    const int error = folder.Rename(from, to);
    if (error != 0) {
      notRestored.push_back(shown(to) + " (kept as " + shown(from) + ": " +
                            TProgramFolder::Why(error) + ")");
    }
    return error == 0;
  };

  // Last file first, as a failing installation undoes its own steps.
  for (auto it = journal.Files.rbegin(); it != journal.Files.rend(); ++it) {
    const std::string& target = it->Name;
    const std::string backup = backupRoot + it->Name;
    const std::string earlier = earlierRoot + it->Name;
    // A name reached only through a link (or that cannot be read) is left alone, and with it
    // the whole file: its state cannot be told.
    std::string unreachable;
    for (const std::string& name : {target, staged + it->Name, backup, earlier}) {
      const int status = folder.Status(name);
      if (status != 0 && status != ENOENT && unreachable.empty())
        unreachable = shown(name) + ": " + TProgramFolder::Why(status);
    }
    if (!unreachable.empty()) {
      notRestored.push_back(shown(target) + " (left alone, " + unreachable + ")");
      continue;
    }
    if (folder.Exists(staged + it->Name)) {
      // Not put in place: the old file stands where it was (an installation that moved it to
      // the backup folder before the new one came has it there), and the backup made of it
      // goes, the earlier backup back in its place.
      if (it->HadOld && !folder.Exists(target)) {
        if (!folder.Exists(backup)) {
          notRestored.push_back(shown(target) + " (missing)");
          continue;
        }
        if (!move(backup, target)) continue;
      }
      if (it->HadEarlierBackup) {
        if (folder.Exists(earlier) && !move(earlier, backup)) continue;
      } else if (it->HadOld && folder.Exists(backup)) {
        if (const int error = folder.Remove(backup); error != 0) {
          notRestored.push_back(shown(backup) +
                                " (the backup stays: " + TProgramFolder::Why(error) + ")");
        }
      }
      continue;
    }
    if (it->HadOld) {
      // In place, its old file in the backup folder until this rename puts it back over it.
      // With an earlier backup still set aside the old file's backup is this one; once that
      // went back, the backup folder holds the earlier one again, which stays.
      if (folder.Exists(backup) && (!it->HadEarlierBackup || folder.Exists(earlier)) &&
          !move(backup, target))
        continue;
    } else if (folder.Exists(target)) {
      if (const int error = folder.Remove(target); error != 0) {
        notRestored.push_back(shown(target) +
                              " (the new file stays: " + TProgramFolder::Why(error) + ")");
      }
    }
    if (it->HadEarlierBackup && folder.Exists(earlier) && !folder.Exists(backup))
      move(earlier, backup);
  }
  // The backup folders the installation made, and its new folders, where they are empty.
  for (const TJournalFile& file : journal.Files) {
    if (!file.HadOld) continue;
    for (std::string name = backupRoot + file.Name;;) {
      const size_t slash = name.rfind('/');
      if (slash == std::string::npos) break;
      name.resize(slash);
      if (name == kUpdateFolder || folder.RemoveFolder(name) != 0) break;
    }
  }
  for (auto it = journal.NewFolders.rbegin(); it != journal.NewFolders.rend(); ++it) {
    folder.RemoveFolder(*it);
  }
  return notRestored;
}

TRecovery RecoverInterruptedUpdate(const std::string& programDir) {
  TRecovery result;
  // A tmp/ that is a link leads out of the program folder: what lies there (a journal,
  // staging folders, a save's leftovers) is no installation of this folder's, and nothing
  // there is read, undone or removed.
  std::error_code linkError;
  if (fs::is_symlink(fs::symlink_status(UpdateFolder(programDir), linkError))) return result;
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
  // Only in the program folder's own tmp/, not in a folder a link there leads to.
  if (!fs::is_directory(fs::symlink_status(UpdateFolder(programDir), ec))) return result;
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
