// "Apply update": an archive in the program folder put in place of the files it replaces,
// only when its detached signature ("<archive>.sig", Ed25519 by the key built into the
// updater) verifies and every member passes the archive's rules; nothing moves before that.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/store/updater_swap.h"
#include "updater/update_archive.h"

namespace kes {

struct TApplyResult {
  std::vector<std::string> Updated;      // the files put in place
  std::string Error;                     // empty on success
  bool Moved = false;                    // files were moved before the failure (and put back)
  std::vector<std::string> NotRestored;  // after a failure: files not as they were
};

// programDir: absolute, ending in "/"; archive: the archive's file name in it; backupDir:
// where replaced files go. The staging folder lies under programDir + "tmp/" and is removed
// at the end.
TApplyResult ApplyUpdate(const std::string& programDir, const std::string& archive,
                         const std::optional<TUpdateKey>& key, const std::string& backupDir,
                         const TArchiveLimits& limits = {});

// Why the user cannot update the program folder (absolute); empty when the folder can be
// written.
std::string FolderNotWritable(const std::string& programDir);

}  // namespace kes
