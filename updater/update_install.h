// Putting the unpacked files of an update in place: each file the update replaces keeps a
// backup in the backup folder (a second name of it, or a copy where the file system has no
// links) while it stays in its place, then the staged file is renamed over it, so that every
// file of the program stands in its place, old or new, at every moment, and no file in use (a
// running program, a loaded library) is ever written. Before the first change the
// installation is written down in the program folder's journal (update_journal.h); when a
// step fails, or the updater is killed on its way, the journal's undo puts every old file
// back and takes the new ones and the new folders away, and whatever could not be put back is
// named. No name is reached through a link: a member whose way passes one is refused before
// anything moves.
#pragma once

#include <string>
#include <vector>

#include "updater/update_archive.h"

namespace kes {

struct TInstallResult {
  std::string Error;                     // empty when every member is in place
  bool Moved = false;                    // files were moved before the failure
  std::vector<std::string> NotRestored;  // after a failure: files not as they were before
  bool Restored() const { return NotRestored.empty(); }
};

// Moves the staged members (an archive unpacked into the "new/" folder of staging, a
// staging folder in programDir's tmp/) into programDir; each file it replaces is kept at the
// same place under backupDir (in tmp/ as well), whose folders are made as needed. The caller
// holds the folder's update lock.
TInstallResult InstallStaged(const std::string& programDir, const std::string& staging,
                             const std::vector<TArchiveMember>& members,
                             const std::string& backupDir);

}  // namespace kes
