#include "core/store/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace kes {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kTempMark = ".kes-";
constexpr size_t kRandomChars = 6;
constexpr char kRandomAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string TempPrefix(const fs::path& target) {
  std::string prefix = ".";  // built by appends: GCC 12 warns falsely on "." + std::string
  return prefix.append(target.filename().string()).append(kTempMark);
}

std::string RandomSuffix() {
  static thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof kRandomAlphabet - 2);
  std::string out;
  for (size_t i = 0; i < kRandomChars; ++i) out += kRandomAlphabet[pick(random)];
  return out;
}

bool IsRandomSuffix(std::string_view s) {
  return s.size() == kRandomChars && s.find_first_not_of(kRandomAlphabet) == s.npos;
}

// The process's umask, read without changing it where the system tells it.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Umask:", 0) != 0) continue;
    unsigned mask = 0;
    const char* first = line.c_str() + 6;
    while (*first == ' ' || *first == '\t') ++first;
    const auto [end, ec] = std::from_chars(first, line.c_str() + line.size(), mask, 8);
    if (ec == std::errc() && end != first) return static_cast<mode_t>(mask & 0777);
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// The file a save replaces: the path, or what the link at it points to (also a missing one).
std::string TargetOf(const std::string& path) {
  std::error_code ec;
  if (!fs::is_symlink(path, ec)) return path;
  const fs::path link = fs::read_symlink(path, ec);
  if (ec) return path;
  const fs::path target = link.is_absolute() ? link : fs::path(path).parent_path() / link;
  const fs::path resolved = fs::weakly_canonical(target, ec);
  return ec ? path : resolved.string();
}

fs::path FolderOf(const std::string& file) {
  const fs::path parent = fs::path(file).parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename is done either way
  ::close(fd);
}

}  // namespace

size_t RemoveStaleTempFiles(const std::string& target) {
  const fs::path folder = FolderOf(target);
  const std::string prefix = TempPrefix(target);
  size_t removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0 ||
        !IsRandomSuffix(std::string_view(name).substr(prefix.size()))) {
      continue;
    }
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {};
    struct stat named {};
    // Held: a save still runs (its process ends by the rename, or lets go when it dies). Not
    // held: its process is gone, or it has just put the file in place, and then the name is
    // gone too, or another file now has it.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(it->path().c_str(), &named) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino &&
        ::unlink(it->path().c_str()) == 0) {
      ++removed;
    }
    ::close(fd);
  }
  return removed;
}

TAtomicFile::TAtomicFile(const std::string& path, TAtLink atLink)
    : path_(path), target_(atLink == TAtLink::replaceTarget ? TargetOf(path) : path) {}

TAtomicFile::~TAtomicFile() {
  Discard();
}

std::string TAtomicFile::Error(const char* action, int error) const {
  return std::string("Cannot ") + action + " \"" + path_ + "\": " + std::strerror(error);
}

std::string TAtomicFile::Fail(const char* action, int error) {
  std::string err = Error(action, error);
  Discard();
  return err;
}

void TAtomicFile::Discard() {
  // Removed while still held: no other save takes it for one of a process that is gone.
  if (!tempName_.empty()) ::unlink(tempName_.c_str());
  tempName_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string TAtomicFile::Open() {
  Discard();
  writeError_.clear();
  RemoveStaleTempFiles(target_);
  const fs::path folder = FolderOf(target_);
  const std::string prefix = (folder / TempPrefix(target_)).string();
  // Mode 0600 until the commit sets the file's own: what is written is nobody else's.
  fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  unnamed_ = fd_ >= 0;
  if (unnamed_) {
    // Held before it has a name, so that it never has one unheld while this process lives.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) return Fail("lock a temporary file for", errno);
    return {};
  }
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    return Fail("create a temporary file for", errno);
  }
  for (int tries = 0; fd_ < 0 && tries < 100; ++tries) {
    tempName_ = prefix + RandomSuffix();
    fd_ = ::open(tempName_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ < 0 && errno != EEXIST) {
      const int error = errno;
      tempName_.clear();
      return Fail("create a temporary file for", error);
    }
    if (fd_ >= 0 && !HeldUnderItsName()) {
      // Another save took the unheld new file for a dead one and removed it: another name.
      ::close(fd_);
      fd_ = -1;
    }
  }
  if (fd_ < 0) {
    tempName_.clear();
    return Fail("create a temporary file for", EEXIST);
  }
  return {};
}

bool TAtomicFile::HeldUnderItsName() const {
  struct stat held {};
  struct stat named {};
  return ::flock(fd_, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd_, &held) == 0 &&
         ::lstat(tempName_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

std::string TAtomicFile::Write(std::string_view data) {
  if (!writeError_.empty()) return writeError_;
  if (fd_ < 0) return writeError_ = "Cannot write \"" + path_ + "\": not open";
  while (!data.empty()) {
    const ssize_t n = ::write(fd_, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return writeError_ = Fail("write", n < 0 ? errno : EIO);
    data.remove_prefix(static_cast<size_t>(n));
  }
  return {};
}

std::string TAtomicFile::Commit(std::optional<fs::perms> perms) {
  if (!writeError_.empty()) return writeError_;
  if (fd_ < 0) return "Cannot write \"" + path_ + "\": not open";

  mode_t mode = 0666 & ~CurrentUmask();
  struct stat st {};
  if (perms) {
    mode = static_cast<mode_t>(*perms & fs::perms::mask);
  } else if (::stat(target_.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  }
  // The mode is set before the file gets a name, so a private file is never readable by
  // others, not even for a moment.
  if (::fchmod(fd_, mode) != 0) return Fail("set the mode of", errno);
  // A full disk may only show at the sync: nothing replaces the target before it passed.
  if (::fsync(fd_) != 0) return Fail("save", errno);

  if (unnamed_) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    const auto link = [&](const std::string& name) {
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
      }
      // Without /proc, linking the descriptor itself needs the privilege to do so.
      return errno == ENOENT && ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
    };
    const std::string prefix = (FolderOf(target_) / TempPrefix(target_)).string();
    for (int tries = 0; tempName_.empty() && tries < 100; ++tries) {
      std::string name = prefix + RandomSuffix();
      if (link(name)) {
        tempName_ = std::move(name);
      } else if (errno != EEXIST) {
        return Fail("save", errno);
      }
    }
    if (tempName_.empty()) return Fail("save", EEXIST);
  }
  // Renamed while still held (closing lets go of the lock). Every byte is synced already, so
  // the close after it can lose nothing.
  if (::rename(tempName_.c_str(), target_.c_str()) != 0) return Fail("save", errno);
  tempName_.clear();
  ::close(fd_);
  fd_ = -1;
  SyncFolder(FolderOf(target_));
  return {};
}

std::string WriteFileAtomic(const std::string& path, std::string_view data,
                            std::optional<fs::perms> perms, TAtLink atLink) {
  TAtomicFile file(path, atLink);
  if (std::string err = file.Open(); !err.empty()) return err;
  if (std::string err = file.Write(data); !err.empty()) return err;
  return file.Commit(perms);
}

}  // namespace kes
