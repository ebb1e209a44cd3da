// An update archive (zip) read with libzip: every member checked before any file is written,
// then every member unpacked into a staging folder, checked against its CRC and its stated
// size.
//
// A member is refused, and with it the whole archive, when its name (with "\" read as "/") is
// empty, holds a control character, begins with "/" or a drive letter, has a "." or ".."
// part, lies under "tmp/" (the updater's own staging and backups), names a file twice or a
// file that is also a folder; when it is a symbolic link, a device or encrypted; or when it
// would land outside the program folder through a folder that is a symbolic link. An
// archive of more members, or more bytes, than its limits is refused whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kes {

struct TArchiveLimits {
  uint64_t MaxMembers = 20'000;
  uint64_t MaxTotalBytes = uint64_t{2} << 30;  // stated uncompressed sizes, summed
};

struct TArchiveMember {
  uint64_t Index = 0;  // in the archive
  std::string Name;    // relative, "/" between parts, no trailing "/"
  bool Folder = false;
  uint64_t Size = 0;  // stated uncompressed size
  uint32_t Mode = 0;  // permission bits the file gets
};

// The permission bits of a member without Unix attributes: 0755 for the programs (the
// products, the updater, a delivered updater) and shared libraries, 0644 for the rest.
uint32_t DefaultMode(const std::string& name);

// The archives are read from memory (data, the bytes whose signature was checked), so that
// what is unpacked is what was verified; name is the archive's name for messages.

// Reads the archive's directory into members, checking each against the rules above and
// programDir (absolute, the folder the members go to). The error text names the archive or
// the first refused member and why; empty when every member may be unpacked.
std::string InspectArchive(const std::string& data, const std::string& name,
                           const std::string& programDir, const TArchiveLimits& limits,
                           std::vector<TArchiveMember>& members);

struct TStageResult {
  std::string Error;          // empty when every member was unpacked
  bool ArchiveFault = false;  // the archive was at fault, not the disk it was unpacked to
};

// Unpacks the members into staging (an existing, empty folder): files with their modes,
// folders created. A CRC that does not match, or a member longer or shorter than it says,
// stops it; the error text names the member. What was unpacked stays for the caller to
// remove.
TStageResult StageArchive(const std::string& data, const std::string& name,
                          const std::vector<TArchiveMember>& members, const std::string& staging);

}  // namespace kes
