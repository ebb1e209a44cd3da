#include "updater/update_install.h"

#include <filesystem>
#include <system_error>

namespace kes {
namespace {

namespace fs = std::filesystem;

// One step done, to be undone after a failure.
struct TStep {
  enum { stFolder, stFile } Kind;
  fs::path Path;        // the folder made, or the file of the program folder
  fs::path Backup;      // where the file it replaced went; empty when it replaced none
  bool Placed = false;  // the new file stands at Path
};

// Makes the missing folders of path, noting each in steps; error text.
std::string MakeFolders(const fs::path& path, std::vector<TStep>* steps) {
  std::vector<fs::path> missing;
  std::error_code ec;
  for (fs::path p = path; !p.empty() && !fs::exists(fs::symlink_status(p, ec));
       p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (!fs::create_directory(*it, ec) && ec)
      return "Cannot make the folder " + it->string() + ": " + ec.message();
    if (steps) steps->push_back({TStep::stFolder, *it, {}});
  }
  return {};
}

// Removes the folders from path up to (not including) top that are empty.
void RemoveEmptyFolders(fs::path path, const fs::path& top) {
  std::error_code ec;
  while (!path.empty() && path != top && fs::is_directory(path, ec) && fs::is_empty(path, ec)) {
    fs::remove(path, ec);
    path = path.parent_path();
  }
}

}  // namespace

TInstallResult InstallStaged(const std::string& programDir, const std::string& staging,
                             const std::vector<TArchiveMember>& members,
                             const std::string& backupDir) {
  TInstallResult result;
  const fs::path root(programDir);
  const fs::path backupRoot(backupDir);
  std::vector<TStep> steps;
  std::error_code ec;

  for (const TArchiveMember& m : members) {
    const fs::path target = root / m.Name;
    if (m.Folder) {
      const fs::file_status status = fs::symlink_status(target, ec);
      if (fs::exists(status) && !fs::is_directory(status)) {
        result.Error = "Cannot make the folder " + target.string() + ": a file stands there";
        break;
      }
      if (result.Error = MakeFolders(target, &steps); !result.Error.empty()) break;
      continue;
    }
    if (result.Error = MakeFolders(target.parent_path(), &steps); !result.Error.empty()) break;
    const fs::file_status status = fs::symlink_status(target, ec);
    if (fs::is_directory(status)) {
      result.Error = "Cannot replace " + target.string() + ": it is a folder";
      break;
    }
    TStep step{TStep::stFile, target, {}};
    if (fs::exists(status)) {
      const fs::path backup = backupRoot / m.Name;
      if (result.Error = MakeFolders(backup.parent_path(), nullptr); !result.Error.empty()) break;
      fs::rename(target, backup, ec);
      if (ec) {
        result.Error =
            "Cannot move " + target.string() + " to " + backup.string() + ": " + ec.message();
        break;
      }
      step.Backup = backup;
    }
    steps.push_back(step);
    fs::rename(fs::path(staging) / m.Name, target, ec);
    if (ec) {
      result.Error = "Cannot put " + target.string() + " in place: " + ec.message();
      break;
    }
    steps.back().Placed = true;
  }
  if (result.Error.empty()) return result;

  // Undo, last step first. A replaced file comes back in one rename over the new one.
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    if (it->Kind == TStep::stFolder) {
      fs::remove(it->Path, ec);  // only when empty
    } else if (!it->Backup.empty()) {
      fs::rename(it->Backup, it->Path, ec);
      if (ec) {
        result.NotRestored.push_back(it->Path.string() + " (kept as " + it->Backup.string() + ")");
      } else {
        RemoveEmptyFolders(it->Backup.parent_path(), backupRoot);
      }
    } else if (it->Placed) {
      fs::remove(it->Path, ec);
      if (ec) result.NotRestored.push_back(it->Path.string() + " (the new file stays)");
    }
  }
  RemoveEmptyFolders(backupRoot, backupRoot.parent_path());
  return result;
}

}  // namespace kes
