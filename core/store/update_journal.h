// The installation of an update written down before it moves any file, so that one cut short
// (the updater killed, the machine stopped) is undone at the next start of the program or the
// updater: the program folder then holds all of its old files, never old and new side by side.
//
// The journal, "tmp/install.journal" in the program folder, names the staging folder (the
// new files under "new/"), the backup folder the replaced files go to, the folders the
// installation makes and every file it puts in place, with whether an old file stood there
// and whether the backup folder already held a backup of it from an earlier update. A file
// is replaced in one step, so that at every moment every file of the program stands in its
// place, old or new, and the program and the updater can start and undo what was cut short:
// such an earlier backup is renamed into the staging folder's "earlier/", the old file is
// linked (or copied, where the file system has no links) into the backup folder while it
// stays in its place, and the new one is renamed from "new/" over it. Which of those names
// hold a file tells how far it got: a new file still in "new/" was not put in place (its old
// file stands where it was, and what the backup folder holds of it goes); one gone from there
// stands in the program folder, and its old file is in the backup folder until the undo
// renames it back over the new one, the earlier backup after it. Every step of the undo is one
// rename or one removal that the same rule reads again, so an undo cut short is finished by
// the next. The journal goes when the installation is complete (its commit) or fully undone.
//
// Neither the installation nor the undo follows a link on the way to a name of the journal
// (TProgramFolder): whatever links stand in the program folder, nothing outside it is acted
// on.
//
// Whoever installs or undoes holds the program folder's update lock (flock on its tmp/
// folder, released by the system when the process ends however it ends), so that a start of
// the program while an update is being installed leaves that update alone.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

namespace kes {

inline constexpr std::string_view kUpdateFolder = "tmp";
inline constexpr std::string_view kInstallJournalName = "install.journal";
// The staging folders of the updater in tmp/: this prefix and six random characters.
inline constexpr std::string_view kStagingPrefix = ".staging-";
// In a staging folder: the unpacked new files, the earlier backups set aside, and the copies
// of old files made where the file system has no links, until each is renamed into the backup
// folder.
inline constexpr std::string_view kStagedFilesFolder = "new";
inline constexpr std::string_view kEarlierBackupsFolder = "earlier";
inline constexpr std::string_view kBackupCopiesFolder = "copies";

struct TJournalFile {
  std::string Name;  // relative to the program folder, "/" between parts
  bool HadOld = false;
  bool HadEarlierBackup = false;  // the backup folder held a backup of it already
};

// Paths relative to the program folder, "/" between parts, no "." or ".." part; the staging
// and backup folders lie in tmp/.
struct TInstallJournal {
  std::string Staging;
  std::string Backup;
  std::vector<std::string> NewFolders;  // made by the installation, each after its parent
  std::vector<TJournalFile> Files;      // in the order they are put in place
};

// The names of a program folder (absolute), each reached part by part from the folder itself
// without following a link: a link standing where a folder of the name should be stops the
// walk (ELOOP), so that nothing outside the folder is acted on, whatever links stand in it. The
// last part is not followed either: a link there is acted on as itself. Names are relative,
// "/" between their parts, none of them empty, "." or "..". Results are 0 or an errno value.
class TProgramFolder {
 public:
  explicit TProgramFolder(const std::string& programDir);
  ~TProgramFolder();
  TProgramFolder(const TProgramFolder&) = delete;
  TProgramFolder& operator=(const TProgramFolder&) = delete;

  // Why the folder itself could not be opened; 0 when it was.
  int OpenError() const { return openError_; }
  // What stands at name, as lstat tells it: 0, ENOENT (nothing, or a file where one of its
  // folders should be: ENOTDIR), ELOOP (a link in its way) or another error.
  int Status(const std::string& name, struct stat* st = nullptr) const;
  bool Exists(const std::string& name) const { return Status(name) == 0; }
  // rename(2) and link(2) (without following a link at from) between two names.
  int Rename(const std::string& from, const std::string& to) const;
  int Link(const std::string& from, const std::string& to) const;
  // A copy of the file (or link) at from as the new name to, with from's permission bits,
  // on disk before it returns; to must not exist.
  int Copy(const std::string& from, const std::string& to) const;
  // Removes the file or link at name.
  int Remove(const std::string& name) const;
  // Removes the folder at name when it is empty.
  int RemoveFolder(const std::string& name) const;
  // Makes the folders of name that do not exist yet, name itself included.
  int MakeFolders(const std::string& name) const;

  // A result in words, for messages.
  static std::string Why(int error);

 private:
  int fd_ = -1;
  int openError_ = 0;
};

// The update lock of a program folder (absolute): taken without waiting by the constructor,
// held until the destructor.
class TUpdateLock {
 public:
  explicit TUpdateLock(const std::string& programDir);
  ~TUpdateLock();
  TUpdateLock(const TUpdateLock&) = delete;
  TUpdateLock& operator=(const TUpdateLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  // Why it is not held: empty when another process holds it (an update is being installed)
  // or the folder has no tmp/.
  const std::string& Error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

// Writes the journal in one step (a failed write leaves none); error text, empty on success.
std::string WriteInstallJournal(const std::string& programDir, const TInstallJournal& journal);
// Removes it: the commit of a complete installation, or the end of a complete undo.
std::string RemoveInstallJournal(const std::string& programDir);

// Undoes what the journal's installation did, as far as it got: every file back as it was,
// the new files and the folders the installation made gone. Returns the files that could not
// be put back, each with what stands there now; empty when the folder is as it was.
std::vector<std::string> UndoInstall(const std::string& programDir, const TInstallJournal& journal);

struct TRecovery {
  bool Undone = false;   // an installation cut short was undone
  std::string Problems;  // one line each (CR LF between them); empty when there were none
};

// At a start, in the program folder (absolute): when no update is being installed there,
// undoes an installation cut short and removes the staging folders that killed updaters left
// in tmp/. A journal that cannot be read, or files that cannot be put back, are told in the
// problems and kept for the next start.
TRecovery RecoverInterruptedUpdate(const std::string& programDir);

}  // namespace kes
