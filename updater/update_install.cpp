#include "updater/update_install.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "core/store/update_journal.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

bool InstallPathExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// path relative to root with "/" between its parts; empty when it does not lie in root.
std::string RelativeName(const fs::path& root, const fs::path& path) {
  const fs::path relative = path.lexically_normal().lexically_relative(root.lexically_normal());
  std::string name = relative.generic_string();
  while (!name.empty() && name.back() == '/') name.pop_back();
  if (name.empty() || name == "." || relative.is_absolute() || name.starts_with("..")) return {};
  return name;
}

// Adds to folders the folders of name (relative to root, itself included) that do not
// exist yet, each after its parent.
void AddMissingFolders(const fs::path& root, const std::string& name,
                       std::vector<std::string>& folders, std::set<std::string>& seen) {
  std::vector<std::string> missing;
  for (fs::path p = name; !p.empty(); p = p.parent_path()) {
    if (InstallPathExists(root / p)) break;
    missing.push_back(p.generic_string());
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (seen.insert(*it).second) folders.push_back(*it);
  }
}

// Makes the missing folders of path; error text.
std::string MakeFolders(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return ec ? "Cannot make the folder " + path.string() + ": " + ec.message() : std::string();
}

}  // namespace

TInstallResult InstallStaged(const std::string& programDir, const std::string& staging,
                             const std::vector<TArchiveMember>& members,
                             const std::string& backupDir) {
  TInstallResult result;
  const fs::path root(programDir);
  TInstallJournal journal;
  journal.Staging = RelativeName(root, staging);
  journal.Backup = RelativeName(root, backupDir);
  std::set<std::string> seen;
  for (const TArchiveMember& m : members) {
    const fs::path target = root / m.Name;
    AddMissingFolders(root, m.Folder ? m.Name : fs::path(m.Name).parent_path().generic_string(),
                      journal.NewFolders, seen);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(target, ec);
    if (m.Folder) continue;
    const bool hadOld = fs::exists(status) && !fs::is_directory(status);
    journal.Files.push_back(
        {m.Name, hadOld, hadOld && InstallPathExists(root / journal.Backup / m.Name)});
  }
  // Nothing moves before the journal is on disk.
  if (result.Error = WriteInstallJournal(programDir, journal); !result.Error.empty()) {
    result.Error = "Cannot write down the installation: " + result.Error;
    return result;
  }

  const fs::path backupRoot = root / journal.Backup;
  const fs::path staged = fs::path(staging) / kStagedFilesFolder;
  const fs::path earlierRoot = fs::path(staging) / kEarlierBackupsFolder;
  std::error_code ec;
  auto file = journal.Files.begin();
  for (const TArchiveMember& m : members) {
    const fs::path target = root / m.Name;
    if (m.Folder) {
      const fs::file_status status = fs::symlink_status(target, ec);
      if (fs::exists(status) && !fs::is_directory(status)) {
        result.Error = "Cannot make the folder " + target.string() + ": a file stands there";
        break;
      }
      if (result.Error = MakeFolders(target); !result.Error.empty()) break;
      continue;
    }
    if (result.Error = MakeFolders(target.parent_path()); !result.Error.empty()) break;
    const fs::file_status status = fs::symlink_status(target, ec);
    if (fs::is_directory(status)) {
      result.Error = "Cannot replace " + target.string() + ": it is a folder";
      break;
    }
    const TJournalFile& noted = *file++;
    if (fs::exists(status) != noted.HadOld) {
      result.Error = "Cannot replace " + target.string() + ": it changed while it was installed";
      break;
    }
    if (noted.HadOld) {
      const fs::path backup = backupRoot / m.Name;
      if (result.Error = MakeFolders(backup.parent_path()); !result.Error.empty()) break;
      // An earlier update's backup of the file is set aside, not overwritten: an undo puts
      // it back.
      if (noted.HadEarlierBackup) {
        const fs::path earlier = earlierRoot / m.Name;
        if (result.Error = MakeFolders(earlier.parent_path()); !result.Error.empty()) break;
        result.Moved = true;
        fs::rename(backup, earlier, ec);
        if (ec) {
          result.Error =
              "Cannot move " + backup.string() + " to " + earlier.string() + ": " + ec.message();
          break;
        }
      }
      result.Moved = true;
      fs::rename(target, backup, ec);
      if (ec) {
        result.Error =
            "Cannot move " + target.string() + " to " + backup.string() + ": " + ec.message();
        break;
      }
    }
    result.Moved = true;
    fs::rename(staged / m.Name, target, ec);
    if (ec) {
      result.Error = "Cannot put " + target.string() + " in place: " + ec.message();
      break;
    }
  }
  // The commit: with the journal gone the installation is complete. A journal that stayed
  // would have the next start undo it, so that one is undone now.
  if (result.Error.empty()) result.Error = RemoveInstallJournal(programDir);
  if (result.Error.empty()) return result;
  // The same undo a later start would make; a journal that did not undo everything stays
  // for that start to try again.
  result.NotRestored = UndoInstall(programDir, journal);
  if (result.NotRestored.empty()) RemoveInstallJournal(programDir);
  return result;
}

}  // namespace kes
