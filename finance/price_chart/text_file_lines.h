// Text files of lines as the quote and list readers take them: split at CR LF, LF or CR, a
// last line break making no empty line; each line turned into UTF-8 on its own.
#pragma once

#include <string>
#include <vector>

namespace kes {

// The whole file; false when it cannot be read (bytes empty then).
bool ReadFileBytes(const std::string& path, std::string& bytes);

// False when the file cannot be read (lines empty then).
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// The lines of a text held in memory (a download's reply).
std::vector<std::string> SplitTextLines(std::string_view text);

// The lines joined by CR LF, with a last CR LF.
std::string JoinTextLines(const std::vector<std::string>& lines);

// A file of the folder whose name equals name ignoring ASCII case (files written by programs
// that run under Wine); the exact name wins; empty when there is none.
std::string FindFileNoCase(const std::string& folder, const std::string& name);

}  // namespace kes
