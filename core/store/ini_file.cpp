#include "ini_file.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/model/base/errors.h"
#include "core/model/text/number_text.h"
#include "core/model/text/problem_list.h"
#include "core/model/text/text_edit.h"
#include "core/model/text/utf8.h"
#include "core/store/atomic_file.h"

namespace kes {
namespace {

char FoldAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldAscii(x) == FoldAscii(y);
         });
}

bool IsComment(std::string_view trimmed) {
  return !trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#');
}

// Control characters have no place in an ini line: a NUL cuts a text short where it is
// passed on, the others are debris. Tabs stay; a CR is a remnant of a line end.
bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u < 0x20 && c != '\t') || u == 0x7F;
}

// The folded form of a name, the key of the section and key indexes.
std::string Folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = FoldAscii(c);
  return out;
}

bool HasControl(std::string_view s) {
  return std::any_of(s.begin(), s.end(), IsControl);
}

void CheckSectionName(std::string_view name) {
  if (name.empty() || Trim(name) != name || name.find(']') != name.npos || HasControl(name) ||
      !IsValidUtf8(name)) {
    throw ConvertError("\"" + std::string(name) + "\" cannot be an ini section name");
  }
}

void CheckKeyName(std::string_view key) {
  if (key.empty() || Trim(key) != key || key.find('=') != key.npos || HasControl(key) ||
      !IsValidUtf8(key) || key.front() == '[' || IsComment(key)) {
    throw ConvertError("\"" + std::string(key) + "\" cannot be an ini key");
  }
}

}  // namespace

std::optional<int32_t> IniTextToInt(std::string_view s) {
  s = Trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
  uint64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  if (base == 16) {
    // Hexadecimal fills the 32 bits, so "$FFFFFFFF" is -1 (colours with the high byte set).
    if (v > 0xFFFFFFFFu) return std::nullopt;
    const uint32_t u = negative ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    return static_cast<int32_t>(u);
  }
  if (v > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
}

std::string TIniFile::Load() {
  QFile file(QString::fromStdString(fileName_));
  problemCount_ = 0;
  if (!file.exists()) {
    Clear();
    return {};
  }
  if (!file.open(QIODevice::ReadOnly)) {
    Clear();
    problemCount_ = 1;
    return "Cannot read \"" + fileName_ + "\": " + file.errorString().toStdString();
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    Clear();
    problemCount_ = 1;
    return "Cannot read \"" + fileName_ + "\": " + file.errorString().toStdString();
  }
  return Parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

std::string TIniFile::Parse(std::string_view bytes) {
  Clear();
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  TProblemList problems;
  const auto report = [&](int lineNo, const std::string& what) {
    std::string line;
    if (!fileName_.empty()) line = fileName_ + ", ";
    problems.Add(line + "line " + std::to_string(lineNo) + ": " + what);
  };

  std::optional<size_t> current;  // index into sections_
  const auto keepRaw = [&](std::string_view line) {
    if (current) {
      sections_[*current].lines.push_back({std::string(line), {}, {}});
    } else {
      preamble_.emplace_back(line);
    }
  };

  int lineNo = 0;
  size_t pos = 0;
  std::string decoded;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == bytes.npos) end = bytes.size();
    const std::string_view raw = bytes.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // The encoding is decided line by line: one stray byte of an old code page must not
    // turn the UTF-8 text of the other lines into mojibake.
    if (IsValidUtf8(raw)) {
      decoded.assign(raw);
    } else {
      decoded = Windows1252ToUtf8(raw);
      report(lineNo, "not UTF-8, read as Windows-1252");
    }
    if (HasControl(decoded)) {
      const bool onlyCR = std::none_of(decoded.begin(), decoded.end(),
                                       [](char c) { return IsControl(c) && c != '\r'; });
      std::erase_if(decoded, IsControl);
      if (!onlyCR) report(lineNo, "control characters dropped: " + QuoteCut(Trim(decoded)));
    }
    // Byte-order marks at the start of the file, also behind dropped control characters:
    // the save would write them first in the file, where the next read takes them for one.
    if (lineNo == 1) {
      while (decoded.starts_with("\xEF\xBB\xBF")) decoded.erase(0, 3);
    }
    const std::string_view line = decoded;

    const std::string_view trimmed = Trim(line);
    if (!trimmed.empty() && trimmed.front() == '[') {
      const size_t close = trimmed.find(']');
      const std::string_view name = close == trimmed.npos ? "" : Trim(trimmed.substr(1, close - 1));
      if (close == trimmed.npos) {
        report(lineNo, "section header without \"]\": " + QuoteCut(trimmed));
        keepRaw(line);
      } else if (name.empty()) {
        report(lineNo, "section header without a name");
        keepRaw(line);
      } else if (const TSection* seen = FindSection(name)) {
        // Keys of a repeated section join the first one, where every lookup goes.
        report(lineNo, "section [" + QuoteCut(name) + "] repeated; its keys join the first");
        current = static_cast<size_t>(seen - sections_.data());
      } else {
        AddSection(name, std::string(line));
        current = sections_.size() - 1;
      }
      continue;
    }
    if (trimmed.empty() || IsComment(trimmed)) {
      keepRaw(line);
      continue;
    }
    if (!current) {
      report(lineNo, "text before the first section: " + QuoteCut(trimmed));
      keepRaw(line);
      continue;
    }
    const size_t eq = line.find('=');
    const std::string_view key = eq == line.npos ? "" : Trim(line.substr(0, eq));
    if (eq == line.npos) {
      report(lineNo, "line without \"=\": " + QuoteCut(trimmed));
      keepRaw(line);
    } else if (key.empty()) {
      report(lineNo, "no key before \"=\": " + QuoteCut(trimmed));
      keepRaw(line);
    } else {
      TSection& section = sections_[*current];
      section.keys.emplace(Folded(key), section.lines.size());  // the first line of a key wins
      section.lines.push_back(
          {std::string(line), std::string(key), std::string(line.substr(eq + 1))});
    }
  }
  problemCount_ = problems.Count();
  return problems.Text();
}

std::string TIniFile::Text() const {
  std::string out;
  const auto add = [&out](const std::string& line) {
    out += line;
    out += '\n';
  };
  for (const auto& line : preamble_) add(line);
  for (const auto& section : sections_) {
    add(section.header);
    for (const auto& line : section.lines) add(line.text);
  }
  return out;
}

std::string TIniFile::UpdateFile() const {
  return WriteFileAtomic(fileName_, Text());
}

void TIniFile::AddSection(std::string_view name, std::string header) {
  sections_.push_back({std::string(name), std::move(header), {}, {}});
  sectionIndex_.emplace(Folded(name), sections_.size() - 1);
}

void TIniFile::IndexKeys(TSection& section) {
  section.keys.clear();
  for (size_t i = 0; i < section.lines.size(); ++i) {
    if (!section.lines[i].key.empty()) section.keys.emplace(Folded(section.lines[i].key), i);
  }
}

const TIniFile::TSection* TIniFile::FindSection(std::string_view name) const {
  const auto at = sectionIndex_.find(Folded(name));
  return at == sectionIndex_.end() ? nullptr : &sections_[at->second];
}

TIniFile::TSection* TIniFile::FindSection(std::string_view name) {
  return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

const TIniFile::TLine* TIniFile::FindKey(std::string_view section, std::string_view key) const {
  const TSection* s = FindSection(section);
  if (!s) return nullptr;
  const auto at = s->keys.find(Folded(key));
  return at == s->keys.end() ? nullptr : &s->lines[at->second];
}

bool TIniFile::SectionExists(std::string_view section) const {
  return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindKey(section, key) != nullptr;
}

std::vector<std::string> TIniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const auto& s : sections_) names.push_back(s.name);
  return names;
}

void TIniFile::ForEachKeyLine(
    std::string_view section,
    const std::function<void(std::string_view, std::string_view)>& visit) const {
  const TSection* s = FindSection(section);
  if (!s) return;
  for (const TLine& line : s->lines) {
    if (!line.key.empty()) visit(line.key, line.value);
  }
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const TSection* s = FindSection(section)) {
    for (size_t i = 0; i < s->lines.size(); ++i) {
      const TLine& line = s->lines[i];
      // Each key once, in the spelling and at the place of its first line.
      if (!line.key.empty() && s->keys.at(Folded(line.key)) == i) keys.push_back(line.key);
    }
  }
  return keys;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
  const TLine* line = FindKey(section, key);
  return std::string(line ? std::string_view(line->value) : def);
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
  const TLine* line = FindKey(section, key);
  if (!line) return def;
  return IniTextToInt(line->value).value_or(def);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
  const TLine* line = FindKey(section, key);
  if (!line || Trim(line->value).empty()) return def;
  try {
    return StrToFloatDot(line->value);
  } catch (const ConvertError&) {
    return def;
  }
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  CheckSectionName(section);
  CheckKeyName(key);
  // The value as the reader will see it in the file: text that is not UTF-8 is taken as
  // Windows-1252, and control characters (line breaks above all) become blanks.
  std::string clean = Utf8OrWindows1252(value);
  std::replace_if(clean.begin(), clean.end(), IsControl, ' ');

  TSection* s = FindSection(section);
  if (!s) {
    std::string header;  // built by appends: GCC 12 warns falsely on "[" + std::string
    header.append("[").append(section).append("]");
    AddSection(section, std::move(header));
    s = &sections_.back();
  }
  if (const auto found = s->keys.find(Folded(key)); found != s->keys.end()) {
    TLine& line = s->lines[found->second];
    line.value = std::move(clean);
    line.text = line.key + "=" + line.value;
    return;
  }
  // After the section's last non-blank line, so the blank line before the next section stays
  // where it is. Only blank lines, never keys, follow that place, so the key index stands.
  auto at = s->lines.end();
  while (at != s->lines.begin() && Trim(std::prev(at)->text).empty()) --at;
  s->keys.emplace(Folded(key), static_cast<size_t>(at - s->lines.begin()));
  TLine line{std::string(key) + "=" + clean, std::string(key), clean};
  s->lines.insert(at, std::move(line));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int64_t value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  WriteString(section, key, FloatToStrDot(value));
}

void TIniFile::EraseSection(std::string_view section) {
  const auto at = sectionIndex_.find(Folded(section));
  if (at == sectionIndex_.end()) return;
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(at->second));
  sectionIndex_.clear();
  for (size_t i = 0; i < sections_.size(); ++i) sectionIndex_.emplace(Folded(sections_[i].name), i);
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
  TSection* s = FindSection(section);
  if (!s || !s->keys.contains(Folded(key))) return;
  std::erase_if(s->lines, [&](const TLine& l) { return !l.key.empty() && SameName(l.key, key); });
  IndexKeys(*s);
}

void TIniFile::Clear() {
  preamble_.clear();
  sections_.clear();
  sectionIndex_.clear();
}

}  // namespace kes
