#include "core/model/settings/file_names.h"

#include "core/model/base/errors.h"
#include "core/model/text/text_edit.h"
#include "core/model/text/utf8.h"

namespace kes {
namespace {

// Letters of the scripts the program's languages are written in.
bool IsNameLetter(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;      // Latin-1 and Latin Extended
  if (c >= 0x386 && c <= 0x3FF) return c != 0x387;                 // Greek
  return c >= 0x400 && c <= 0x52F && !(c >= 0x482 && c <= 0x489);  // Cyrillic
}

bool IsNameChar(char32_t c) {
  return IsNameLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

}  // namespace

std::string SafeFileName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (size_t pos = 0; pos < name.size();) {
    const size_t start = pos;
    const char32_t c = NextCodePoint(name, pos);
    if (IsNameChar(c)) {
      out.append(name.substr(start, pos - start));
    } else {
      out.push_back('_');
    }
  }
  if (out.empty() || out == "." || out == "..") {
    throw ConvertError("'" + std::string(name) + "' is not a valid file name");
  }
  return out;
}

std::filesystem::path FileInFolder(const std::filesystem::path& folder, std::string_view name) {
  const std::string safe = SafeFileName(name);
  std::filesystem::path file = folder / safe;
  // Holds by construction; checked because a path out of its folder overwrites other files.
  if (file.lexically_normal().lexically_relative(folder.lexically_normal()) != safe) {
    throw ConvertError("'" + std::string(name) + "' leaves the folder " + folder.string());
  }
  return file;
}

bool IsBareFileName(std::string_view name) {
  if (name.find_first_not_of('.') == name.npos) return false;  // empty or dots only
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

std::string CleanFileName(std::string_view text) {
  return RemoveChars(text, ":?\\/\"");
}

bool ValidFileName(std::string& text) {
  if (text.empty()) return false;
  bool valid = true;
  for (char& c : text) {
    if (c == '"' || c == '*' || c == '<' || c == '>' || c == '?' || c == '|') {
      c = '_';
      valid = false;
    }
  }
  return valid;
}

std::string InstrumentFileName(std::string_view folder, const TInstrument& instrument) {
  return FileInFolder(std::filesystem::path(folder),
                      instrument.Code + "_" + std::to_string(instrument.TF) + ".csv")
      .string();
}

}  // namespace kes
