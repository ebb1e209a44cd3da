// Putting the unpacked files of an update in place: every file the update replaces is moved
// into the backup folder first, then each staged file is renamed into its place, so that no
// file in use (a running program, a loaded library) is ever written. When a step fails,
// everything done is undone: the new files go and the backups return, and whatever could not
// be put back is named.
#pragma once

#include <string>
#include <vector>

#include "updater/update_archive.h"

namespace kes {

struct TInstallResult {
  std::string Error;                     // empty when every member is in place
  std::vector<std::string> NotRestored;  // after a failure: files not as they were before
  bool Restored() const { return NotRestored.empty(); }
};

// Moves the staged members (staging, an unpacked archive) into programDir; each file it
// replaces goes to the same place under backupDir, whose folders are made as needed.
// Folders the update made and a backup folder left empty are removed after a failure.
TInstallResult InstallStaged(const std::string& programDir, const std::string& staging,
                             const std::vector<TArchiveMember>& members,
                             const std::string& backupDir);

}  // namespace kes
