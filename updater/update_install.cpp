#include "updater/update_install.h"

#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/store/update_journal.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

// path relative to root with "/" between its parts; empty when it does not lie in root.
std::string RelativeName(const fs::path& root, const fs::path& path) {
  const fs::path relative = path.lexically_normal().lexically_relative(root.lexically_normal());
  std::string name = relative.generic_string();
  while (!name.empty() && name.back() == '/') name.pop_back();
  if (name.empty() || name == "." || relative.is_absolute() || name.starts_with("..")) return {};
  return name;
}

// The folder that holds name; empty for a name in the program folder itself.
std::string InstallFolderOf(const std::string& name) {
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

// Adds to folders the folders of name (relative to the program folder, itself included)
// that do not exist yet, each after its parent.
void AddMissingFolders(const TProgramFolder& folder, const std::string& name,
                       std::vector<std::string>& folders, std::set<std::string>& seen) {
  std::vector<std::string> missing;
  for (std::string p = name; !p.empty(); p = InstallFolderOf(p)) {
    if (folder.Status(p) != ENOENT) break;
    missing.push_back(p);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (seen.insert(*it).second) folders.push_back(*it);
  }
}

}  // namespace

TInstallResult InstallStaged(const std::string& programDir, const std::string& staging,
                             const std::vector<TArchiveMember>& members,
                             const std::string& backupDir) {
  TInstallResult result;
  const fs::path root(programDir);
  const TProgramFolder folder(programDir);
  if (folder.OpenError() != 0) {
    result.Error = "Cannot open the program folder " + programDir + ": " +
                   TProgramFolder::Why(folder.OpenError());
    return result;
  }
  TInstallJournal journal;
  journal.Staging = RelativeName(root, staging);
  journal.Backup = RelativeName(root, backupDir);
  const std::string staged = journal.Staging + "/" + std::string(kStagedFilesFolder) + "/";
  const std::string earlierRoot = journal.Staging + "/" + std::string(kEarlierBackupsFolder) + "/";
  const std::string copies = journal.Staging + "/" + std::string(kBackupCopiesFolder) + "/";
  const std::string backupRoot = journal.Backup + "/";
  // Nothing is installed through a link, which the undo would not follow: none may stand
  // in the way to a name, nor at the name of a folder the installation puts files in.
  const auto throughLink = [&](const std::string& name, bool isFolder) {
    struct stat st {};
    const int status = folder.Status(name, &st);
    if (status != ELOOP && !(isFolder && status == 0 && S_ISLNK(st.st_mode))) return false;
    result.Error = "Cannot install " + (root / name).string() + ": " + TProgramFolder::Why(ELOOP);
    return true;
  };
  if (!journal.Staging.empty() && !journal.Backup.empty() &&
      (throughLink(journal.Staging, true) || throughLink(journal.Backup, true)))
    return result;
  std::set<std::string> seen;
  for (const TArchiveMember& m : members) {
    if (throughLink(m.Name, m.Folder)) return result;
    AddMissingFolders(folder, m.Folder ? m.Name : InstallFolderOf(m.Name), journal.NewFolders,
                      seen);
    if (m.Folder) continue;
    struct stat st {};
    const bool hadOld = folder.Status(m.Name, &st) == 0 && !S_ISDIR(st.st_mode);
    if (hadOld && throughLink(backupRoot + m.Name, false)) return result;
    journal.Files.push_back({m.Name, hadOld, hadOld && folder.Exists(backupRoot + m.Name)});
  }
  // Nothing moves before the journal is on disk.
  if (result.Error = WriteInstallJournal(programDir, journal); !result.Error.empty()) {
    result.Error = "Cannot write down the installation: " + result.Error;
    return result;
  }

  const auto fail = [&result, &root](const std::string& what, const std::string& name, int error) {
    result.Error = what + " " + (root / name).string() + ": " + TProgramFolder::Why(error);
  };
  const auto makeFolders = [&](const std::string& name) {
    const int error = name.empty() ? 0 : folder.MakeFolders(name);
    if (error != 0) fail("Cannot make the folder", name, error);
    return error == 0;
  };
  auto file = journal.Files.begin();
  for (const TArchiveMember& m : members) {
    struct stat st {};
    if (m.Folder) {
      if (folder.Status(m.Name, &st) == 0 && !S_ISDIR(st.st_mode)) {
        result.Error =
            "Cannot make the folder " + (root / m.Name).string() + ": a file stands there";
        break;
      }
      if (!makeFolders(m.Name)) break;
      continue;
    }
    if (!makeFolders(InstallFolderOf(m.Name))) break;
    const int status = folder.Status(m.Name, &st);
    if (status == 0 && S_ISDIR(st.st_mode)) {
      result.Error = "Cannot replace " + (root / m.Name).string() + ": it is a folder";
      break;
    }
    const TJournalFile& noted = *file++;
    if ((status == 0) != noted.HadOld) {
      result.Error =
          "Cannot replace " + (root / m.Name).string() + ": it changed while it was installed";
      break;
    }
    if (noted.HadOld) {
      const std::string backup = backupRoot + m.Name;
      if (!makeFolders(InstallFolderOf(backup))) break;
      // An earlier update's backup of the file is set aside, not overwritten: an undo puts
      // it back.
      if (noted.HadEarlierBackup) {
        const std::string earlier = earlierRoot + m.Name;
        if (!makeFolders(InstallFolderOf(earlier))) break;
        result.Moved = true;
        if (const int error = folder.Rename(backup, earlier); error != 0) {
          fail("Cannot set aside", backup, error);
          break;
        }
      }
      // The old file stays where it is: its backup is a second name of it or, where the file
      // system has none, a copy renamed into the backup folder once whole.
      result.Moved = true;
      int error = folder.Link(m.Name, backup);
      if (error != 0 && error != EEXIST && error != ENOENT && error != ELOOP) {
        const std::string copy = copies + m.Name;
        if (!makeFolders(InstallFolderOf(copy))) break;
        error = folder.Copy(m.Name, copy);
        if (error == 0) error = folder.Rename(copy, backup);
      }
      if (error != 0) {
        fail("Cannot keep a backup of", m.Name, error);
        break;
      }
    }
    // The new file takes the name in one step: the name never stands empty.
    result.Moved = true;
    if (const int error = folder.Rename(staged + m.Name, m.Name); error != 0) {
      fail("Cannot put in place", m.Name, error);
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
