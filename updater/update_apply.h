// "Apply update": an archive in the program folder put in place of the files it replaces,
// only when its detached signature ("<archive>.sig", Ed25519 by the key built into the
// updater) verifies and every member passes the archive's rules; nothing moves before that.
#pragma once

#include <cstdint>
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
// where replaced files go, in programDir + "tmp/". The staging folder lies under
// programDir + "tmp/" and is removed at the end. An archive refused for what it is (its
// signature missing or wrong, a member refused, its contents not as they state) is removed
// with its signature file, so that no later "Apply update" takes it up again; one that only
// met a folder it cannot update stays. While it works it holds the folder's update lock, and
// first undoes an earlier installation cut short (update_journal.h).
TApplyResult ApplyUpdate(const std::string& programDir, const std::string& archive,
                         const std::optional<TUpdateKey>& key, const std::string& backupDir,
                         const TArchiveLimits& limits = {});

// Why the user cannot update the program folder (absolute); empty when the folder can be
// written.
std::string FolderNotWritable(const std::string& programDir);

// The bytes of the file at path, when it is a file (a link to one is followed), up to limit
// bytes: of a longer file, the first limit + 1. The error text says why it cannot be read
// ("it is not a file" for a folder or a device); empty on success.
std::string ReadUpdateFile(const std::string& path, uint64_t limit, std::string& bytes);

}  // namespace kes
