#include "ini_file.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/model/errors.h"
#include "core/model/number_text.h"
#include "core/store/atomic_file.h"

namespace kes {
namespace {

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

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

// Windows-1252 0x80..0x9F; the five unassigned bytes keep their C1 code points, as Windows
// itself decodes them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    const char16_t u = b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b;
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// above U+10FFFF.
bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    if (bytes.size() - i <= static_cast<size_t>(extra)) return false;  // cut short
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += 1 + extra;
  }
  return true;
}

std::string ToUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos;
}

void CheckSectionName(std::string_view name) {
  if (name.empty() || Trim(name) != name || name.find(']') != name.npos || HasLineBreak(name)) {
    throw ConvertError("\"" + std::string(name) + "\" cannot be an ini section name");
  }
}

void CheckKeyName(std::string_view key) {
  if (key.empty() || Trim(key) != key || key.find('=') != key.npos || HasLineBreak(key) ||
      key.front() == '[' || IsComment(key)) {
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
  if (!file.exists()) {
    Clear();
    return {};
  }
  if (!file.open(QIODevice::ReadOnly)) {
    Clear();
    return "Cannot read \"" + fileName_ + "\": " + file.errorString().toStdString();
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    Clear();
    return "Cannot read \"" + fileName_ + "\": " + file.errorString().toStdString();
  }
  return Parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

std::string TIniFile::Parse(std::string_view bytes) {
  Clear();
  const std::string text = ToUtf8(bytes);
  std::string problems;
  const auto report = [&](int lineNo, const std::string& what) {
    if (!problems.empty()) problems += "\r\n";
    if (!fileName_.empty()) problems += fileName_ + ", ";
    problems += "line " + std::to_string(lineNo) + ": " + what;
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
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == text.npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::string_view trimmed = Trim(line);
    if (!trimmed.empty() && trimmed.front() == '[') {
      const size_t close = trimmed.find(']');
      const std::string_view name = close == trimmed.npos ? "" : Trim(trimmed.substr(1, close - 1));
      if (close == trimmed.npos) {
        report(lineNo, "section header without \"]\": " + std::string(trimmed));
        keepRaw(line);
      } else if (name.empty()) {
        report(lineNo, "section header without a name");
        keepRaw(line);
      } else if (const TSection* seen = FindSection(name)) {
        // Keys of a repeated section join the first one, where every lookup goes.
        report(lineNo, "section [" + std::string(name) + "] repeated; its keys join the first");
        current = static_cast<size_t>(seen - sections_.data());
      } else {
        sections_.push_back({std::string(name), std::string(line), {}});
        current = sections_.size() - 1;
      }
      continue;
    }
    if (trimmed.empty() || IsComment(trimmed)) {
      keepRaw(line);
      continue;
    }
    if (!current) {
      report(lineNo, "text before the first section: " + std::string(trimmed));
      keepRaw(line);
      continue;
    }
    const size_t eq = line.find('=');
    const std::string_view key = eq == line.npos ? "" : Trim(line.substr(0, eq));
    if (eq == line.npos) {
      report(lineNo, "line without \"=\": " + std::string(trimmed));
      keepRaw(line);
    } else if (key.empty()) {
      report(lineNo, "no key before \"=\": " + std::string(trimmed));
      keepRaw(line);
    } else {
      sections_[*current].lines.push_back(
          {std::string(line), std::string(key), std::string(line.substr(eq + 1))});
    }
  }
  return problems;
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

const TIniFile::TSection* TIniFile::FindSection(std::string_view name) const {
  for (const auto& s : sections_) {
    if (SameName(s.name, name)) return &s;
  }
  return nullptr;
}

TIniFile::TSection* TIniFile::FindSection(std::string_view name) {
  return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

const TIniFile::TLine* TIniFile::FindKey(std::string_view section, std::string_view key) const {
  const TSection* s = FindSection(section);
  if (!s) return nullptr;
  for (const auto& line : s->lines) {
    if (!line.key.empty() && SameName(line.key, key)) return &line;
  }
  return nullptr;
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

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const TSection* s = FindSection(section)) {
    for (const auto& line : s->lines) {
      if (line.key.empty()) continue;
      const bool repeated = std::any_of(
          keys.begin(), keys.end(), [&](const std::string& k) { return SameName(k, line.key); });
      if (!repeated) keys.push_back(line.key);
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
  std::string clean(value);
  std::replace_if(
      clean.begin(), clean.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');

  TSection* s = FindSection(section);
  if (!s) {
    std::string header;  // built by appends: GCC 12 warns falsely on "[" + std::string
    header.append("[").append(section).append("]");
    sections_.push_back({std::string(section), std::move(header), {}});
    s = &sections_.back();
  }
  for (auto& line : s->lines) {
    if (!line.key.empty() && SameName(line.key, key)) {
      line.value = std::move(clean);
      line.text = line.key + "=" + line.value;
      return;
    }
  }
  // After the section's last non-blank line, so the blank line before the next section stays
  // where it is.
  auto at = s->lines.end();
  while (at != s->lines.begin() && Trim(std::prev(at)->text).empty()) --at;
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
  std::erase_if(sections_, [&](const TSection& s) { return SameName(s.name, section); });
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
  if (TSection* s = FindSection(section)) {
    std::erase_if(s->lines, [&](const TLine& l) { return !l.key.empty() && SameName(l.key, key); });
  }
}

void TIniFile::Clear() {
  preamble_.clear();
  sections_.clear();
}

}  // namespace kes
