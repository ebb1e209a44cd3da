// Reading a whole input file of a build tool.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace kes::tools {

// The file's bytes in out; false when it cannot be opened.
inline bool ReadText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

}  // namespace kes::tools
