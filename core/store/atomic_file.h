// Writing a file in one step: the bytes go to a temporary file beside the target, which
// replaces the target by a rename only when every byte was written and synced. A failed save
// leaves the old file whole.
//
// The temporary file has no name while it is written (O_TMPFILE); it gets one just before
// the rename, ".<file name>.kes-" and six random letters or digits, hidden beside the target.
// File systems without unnamed files get the named file from the start. A save holds a lock
// on its temporary file (flock) from before it has a name until after the rename, which the
// system lets go of when the process ends: a process killed in between leaves the file
// behind unlocked, and the next save of the same file (or RemoveStaleTempFiles at a start)
// removes it, while the file of a save still running elsewhere stays.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kes {

// What a save does with a symbolic link at its path: replace the file the link points to (a
// user's settings kept elsewhere), or replace the link itself with the file (a program put in
// place, which must never be written through a link).
enum class TAtLink { replaceTarget, replaceLink };

class TAtomicFile {
 public:
  explicit TAtomicFile(const std::string& path,  // UTF-8 path
                       TAtLink atLink = TAtLink::replaceTarget);
  ~TAtomicFile();  // discards an uncommitted file
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // Error texts, empty on success. After a failed Write, Commit fails too and discards.
  std::string Open();
  std::string Write(std::string_view data);
  // Replaces the target (see TAtLink). perms: the new file's
  // mode; without it an existing target's mode is kept and a new file gets the default mode
  // (0666 less the umask).
  std::string Commit(std::optional<std::filesystem::perms> perms = std::nullopt);

 private:
  std::string Error(const char* action, int error) const;
  std::string Fail(const char* action, int error);  // discards, returns the error text
  void Discard();
  // The named file just made is locked by this save and still has its name.
  bool HeldUnderItsName() const;

  std::string path_;    // as given, for messages
  std::string target_;  // the file the rename replaces
  int fd_ = -1;
  bool unnamed_ = false;
  std::string tempName_;  // the temporary file's name once it has one
  std::string writeError_;
};

// The whole file in one call; error text, empty on success.
std::string WriteFileAtomic(const std::string& path, std::string_view data,
                            std::optional<std::filesystem::perms> perms = std::nullopt,
                            TAtLink atLink = TAtLink::replaceTarget);

// The temporary files that saves of target left beside it (named as above) when their
// process ended before the rename: owned by this user, regular, and held by no process.
// Removes them; returns how many were removed.
size_t RemoveStaleTempFiles(const std::string& target);

}  // namespace kes
