// Whether a folder takes new files now: what the start asks of the base folder, so that a
// write-protected folder (or disk) is said once at the start instead of by every save.
#pragma once

#include <string>

namespace kes {

// True when a file can be created in the folder now: a file is made there and removed
// again. False for a folder the program may not write into, a write-protected disk, a
// missing folder or a path that is no folder.
bool FolderTakesFiles(const std::string& folder);

}  // namespace kes
