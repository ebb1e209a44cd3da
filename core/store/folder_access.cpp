#include "core/store/folder_access.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace kes {

bool FolderTakesFiles(const std::string& folder) {
  if (folder.empty()) return false;
  std::string pattern = folder;
  if (pattern.back() != '/') pattern += '/';
  pattern += ".kes-write-probe-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemp creates the file with O_EXCL: nothing of the folder is overwritten.
  const int fd = mkstemp(name.data());
  if (fd < 0) return false;
  close(fd);
  unlink(name.data());
  return true;
}

}  // namespace kes
