// Putting the unpacked files of an update in place: every file the update replaces is moved
// into the backup folder first, then each staged file is renamed into its place, so that no
// file in use (a running program, a loaded library) is ever written. Before the first move
// the installation is written down in the program folder's journal (update_journal.h); when
// a step fails, or the updater is killed on its way, the journal's undo puts every old file
// back and takes the new ones and the new folders away, and whatever could not be put back
// is named.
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
// staging folder in programDir's tmp/) into programDir; each file it replaces goes to the same
// place under backupDir (in tmp/ as well), whose folders are made as needed. The caller holds the
// folder's update lock.
TInstallResult InstallStaged(const std::string& programDir, const std::string& staging,
                             const std::vector<TArchiveMember>& members,
                             const std::string& backupDir);

}  // namespace kes
