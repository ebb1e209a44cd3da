// TIniFile: an ini file held in memory. Read whole, changed in memory and written back in
// one step. Section and key names compare case-insensitively (ASCII) and keep the spelling
// first seen; sections, keys, comments and lines the program does not know stay where they
// are. A key is the text before the first "=", trimmed; its value is the rest of the line,
// verbatim (commas, slashes, "=", blanks and all). Files are UTF-8; a line that is not valid
// UTF-8 (an old file, or one stray byte) is read as Windows-1252 and reported. Control
// characters other than tabs are dropped from the lines read, and reported unless they are
// CRs. Sections and keys are indexed, so lookups take the same time in files of any size.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kes {

// An integer as the ini readers take it: blanks around it, an optional sign, decimal or
// hexadecimal after "$" or "0x" (up to 32 bits, so "$FFFFFFFF" is -1); nothing when the text
// is not such a number.
std::optional<int32_t> IniTextToInt(std::string_view text);

class TIniFile {
 public:
  TIniFile() = default;
  explicit TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

  const std::string& FileName() const { return fileName_; }

  // Reads the file, replacing what is in memory. A missing file reads as empty. Returns the
  // problems found, one per line (CR LF between them), each naming the file and the line
  // (TProblemList: at most 20, each line quoted up to 200 characters); empty when there were
  // none. Malformed lines are kept as they are and ignored.
  std::string Load();
  // Parses ini text (the bytes of a file) in place of Load; same result.
  std::string Parse(std::string_view bytes);
  // How many problems the last Load or Parse found, the ones its text does not list included.
  size_t ProblemCount() const { return problemCount_; }

  // Writes the whole file through a temporary file and a rename; error text, empty on
  // success. On failure the old file is untouched.
  std::string UpdateFile() const;
  // The file's text as UpdateFile writes it: UTF-8, LF line ends.
  std::string Text() const;

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view section) const;  // key names
  // Calls visit(key, value) for every line of the section that holds a key, in file order: a
  // key written twice is visited twice, its first line (the one the readers read) first.
  // Nothing for a missing section. For readers of many keys of one pattern, which then need
  // no lookup per key.
  void ForEachKeyLine(std::string_view section,
                      const std::function<void(std::string_view, std::string_view)>& visit) const;

  // Readers return the default when the key is missing. The typed readers trim the value
  // first and also return the default when it is not a valid number.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  // Decimal, or hexadecimal after "$" or "0x" (up to 32 bits, as the original wrote colours).
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;  // non-zero
  double ReadFloat(std::string_view section, std::string_view key, double def) const;

  // Writers update the first line of the key in place, or add the key at the end of its
  // section, or the section at the end of the file. Names that the format cannot hold
  // (empty, "=" in a key, "]" in a section, control characters, text that is not UTF-8, a
  // leading "[" or ";") raise ConvertError. Control characters in a value (line breaks above
  // all) become blanks, and a value that is not UTF-8 is taken as Windows-1252: what is
  // written reads back as it is held.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int64_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);     // "1" / "0"
  void WriteFloat(std::string_view section, std::string_view key, double value);  // "."

  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);  // every line of the key
  void Clear();

 private:
  struct TLine {
    std::string text;  // the line as written in the file
    std::string key;   // empty for comments, blank and malformed lines
    std::string value;
  };
  struct TSection {
    std::string name;
    std::string header;  // the header line as written
    std::vector<TLine> lines;
    std::unordered_map<std::string, size_t> keys;  // folded key -> its first line
  };

  void AddSection(std::string_view name, std::string header);
  static void IndexKeys(TSection& section);
  const TSection* FindSection(std::string_view name) const;
  TSection* FindSection(std::string_view name);
  const TLine* FindKey(std::string_view section, std::string_view key) const;

  std::string fileName_;
  size_t problemCount_ = 0;
  std::vector<std::string> preamble_;  // lines before the first section
  std::vector<TSection> sections_;
  std::unordered_map<std::string, size_t> sectionIndex_;  // folded name -> index
};

}  // namespace kes
