// The choice of the fixed-star catalogue. The Swiss Ephemeris opens its catalogue under one
// fixed name (sefstars.txt), searching its folder list in order. The list is the ephemeris
// folder alone, as SetEphePath hands it over, unless a catalogue of the caller's choice is in
// effect: then a private folder, holding a link of that name to the chosen file, comes first.
// Nothing is taken from the folder's own length, and the Swiss Ephemeris' messages name the
// private folder only while a choice is in effect.
//
// The private folder is made at the first choice and removed with the library. A process that
// is killed cannot remove its own, so each holds a lock on a file in its folder for as long as
// it lives, and a new folder is made only after the folders whose lock is free were removed.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <swephexp.h>

#include "ephemeris_path.h"
#include "numeron.h"

namespace numeron {
namespace {

// The Swiss Ephemeris' catalogue name, which the link in the private folder takes.
constexpr const char* kCatalogueName = "sefstars.txt";
constexpr std::string_view kFolderPrefix = "numeron-";
constexpr const char* kLockName = ".lock";
// The lock file while it is being taken: it gets its name only once it is held, so that a lock
// file that another process can take always belongs to a process that ended.
constexpr const char* kNewLockName = ".lock.new";
constexpr const char* kNewLinkName = ".sefstars.txt.new";
// A folder without a lock file is left alone while this young: its owner may be about to make
// the file. Older ones come from builds that kept no lock.
constexpr time_t kUnlockedFolderAge = 24 * 60 * 60;  // seconds

// TMPDIR when it is a plain absolute folder short enough to leave most of the Swiss
// Ephemeris' 242 bytes of folder list to the ephemeris folder itself.
std::string TemporaryBase() {
  constexpr size_t kMaxBaseLength = 64;
  const char* tmp = std::getenv("TMPDIR");
  const std::string_view base = tmp ? tmp : "";
  if (base.starts_with('/') && base.size() <= kMaxBaseLength &&
      base.find_first_of(":;") == std::string_view::npos) {
    return std::string(base);
  }
  return "/tmp";
}

// Removes the entries the library makes in a private folder, then the folder (which stays
// when anything else is in it).
void RemoveFolder(const std::string& folder) {
  for (const char* name : {kCatalogueName, kNewLinkName, kLockName, kNewLockName}) {
    unlink((folder + "/" + name).c_str());
  }
  rmdir(folder.c_str());
}

// The private folders under base that no living process holds: their lock can be taken (its
// owner ended without removing the folder), or they have no lock file and are old (a young
// one may be in the making). Only this user's folders are looked at.
void RemoveStaleFolders(const std::string& base) {
  DIR* dir = opendir(base.c_str());
  if (dir == nullptr) return;
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(kFolderPrefix) || name.size() != kFolderPrefix.size() + 6) continue;
    const std::string folder = base + "/" + std::string(name);
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
      continue;
    }
    const int lock = open((folder + "/" + kLockName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (lock >= 0) {
      if (flock(lock, LOCK_EX | LOCK_NB) == 0) RemoveFolder(folder);
      close(lock);
    } else if (errno == ENOENT && now - st.st_mtime > kUnlockedFolderAge) {
      RemoveFolder(folder);
    }
  }
  closedir(dir);
}

// The private folder (mode 0700) and the lock its process holds. A process forked from the
// one that made it shares the lock and leaves the folder alone.
class TStarFolder {
 public:
  TStarFolder() : owner_(getpid()) {
    const std::string base = TemporaryBase();
    RemoveStaleFolders(base);
    std::string name = base + "/" + std::string(kFolderPrefix) + "XXXXXX";
    if (mkdtemp(name.data()) == nullptr) return;
    const std::string newLock = name + "/" + kNewLockName;
    lock_ = open(newLock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock_ < 0 || flock(lock_, LOCK_EX | LOCK_NB) != 0 ||
        rename(newLock.c_str(), (name + "/" + kLockName).c_str()) != 0) {
      if (lock_ >= 0) close(lock_);
      lock_ = -1;
      RemoveFolder(name);
      return;
    }
    path_ = name;
  }
  ~TStarFolder() {
    if (getpid() != owner_) return;
    if (!path_.empty()) RemoveFolder(path_);
    if (lock_ >= 0) close(lock_);
  }
  TStarFolder(const TStarFolder&) = delete;
  TStarFolder& operator=(const TStarFolder&) = delete;

  // Empty when the folder could not be made: then only the default catalogue is used.
  const std::string& Path() const { return path_; }
  std::string LinkPath() const { return path_ + "/" + kCatalogueName; }
  std::string NewLinkPath() const { return path_ + "/" + kNewLinkName; }

 private:
  std::string path_;
  int lock_ = -1;
  pid_t owner_;
};

// Made at the first choice of a catalogue, never before.
TStarFolder& StarFolder() {
  static TStarFolder folder;
  return folder;
}

// A plain file name: 1..255 bytes, no '/', not "." or "..".
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.size() <= 255 && name.find('/') == std::string_view::npos &&
         name != "." && name != "..";
}

// Points the private folder's link at target; false when that cannot be done (the old link
// is kept then).
bool LinkCatalogue(const TStarFolder& own, const std::string& target) {
  // Made under another name and renamed over the old link: replaced in one step.
  const std::string temporary = own.NewLinkPath();
  unlink(temporary.c_str());
  if (symlink(target.c_str(), temporary.c_str()) != 0) return false;
  if (rename(temporary.c_str(), own.LinkPath().c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

}  // namespace
}  // namespace numeron

void SetStarFile(const char* name) {
  using namespace numeron;
  if (name == nullptr) return;
  const std::string_view fileName(name, strnlen(name, 256));
  if (!IsPlainFileName(fileName)) return;
  const std::string& folder = EphemerisFolder();
  if (folder.empty()) return;

  // The list the Swiss Ephemeris searches from the next lookup on: the folder alone for its
  // own catalogue, for a file that is not there, or when the private folder cannot be made or
  // would make the list too long for the Swiss Ephemeris.
  std::string list = folder;
  std::error_code ec;
  // A relative folder is read from the working folder, but a link's target from the link's.
  const auto target = std::filesystem::absolute(folder + std::string(fileName), ec);
  if (!ec && fileName != kCatalogueName && std::filesystem::is_regular_file(target, ec)) {
    const TStarFolder& own = StarFolder();
    const std::string withOwn = own.Path() + ":" + folder;
    if (!own.Path().empty() && withOwn.size() <= MaxPathListLength() &&
        LinkCatalogue(own, target.string())) {
      list = withOwn;
    }
  }
  // Handing the list over closes the open catalogue (and the ephemeris files, which are opened
  // again when needed), so the choice holds from the next lookup on.
  swe_set_ephe_path(list.c_str());
}
