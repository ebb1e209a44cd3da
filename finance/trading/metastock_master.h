// The instrument index of a MetaStock data folder: its "MASTER" file, a 53-byte header and
// one 53-byte record per security (at most 255), read as lines "name=symbol" in file order.
// Bars of MetaStock data are not read by the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kes {

inline constexpr size_t kMasterRecordSize = 53;  // the header has the same size
inline constexpr size_t kMasterNameOffset = 7;
inline constexpr size_t kMasterNameWidth = 16;
inline constexpr size_t kMasterSymbolOffset = 36;
inline constexpr size_t kMasterSymbolWidth = 14;

// The lines of a MASTER file's bytes: for each whole record, the name and the symbol, each
// ended at its first zero byte or its full width and trimmed of blanks, as UTF-8. Returns
// the problem, empty when the bytes held whole records only: a torn last record is left out
// and named.
std::string ParseMetastockMaster(std::string_view bytes, std::vector<std::string>& lines);

// The index file of a MetaStock folder: its "MASTER", named in any case of its letters (data
// folders copied from Windows), the exact name first; empty when the folder holds none. The
// reader below finds a file by the same rule.
std::string MetastockMasterFile(const std::string& folder);

// Reads the file into lines (cleared first). A file named "MASTER" in any case of its
// letters is found as well (data folders copied from Windows). A missing or unreadable file
// leaves lines unchanged and gives "Cannot read Metastock instruments list." LF CR "File "
// + file + " not found"; a torn last record gives the lines before it and a text naming the
// file and the problem.
std::string ReadMetastockMaster(const std::string& file, std::vector<std::string>& lines);

}  // namespace kes
