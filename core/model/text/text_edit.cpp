#include "core/model/text/text_edit.h"

#include <algorithm>

#include "core/model/text/utf8.h"

namespace kes {
namespace {

constexpr int kMaxReplacePasses = 13;
constexpr std::string_view kDefaultRemoveSet = ".&, \"\\/|?*+:,@<>";

bool IsWordChar(unsigned char c) {
  return (c >= '1' && c <= '9') || (c >= 65 && c <= 122);
}

}  // namespace

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

void AddLines(std::string& text, std::string_view lines) {
  while (lines.ends_with("\r\n")) lines.remove_suffix(2);
  if (lines.empty()) return;
  if (!text.empty()) text += "\r\n";
  text += lines;
}

void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement) {
  if (pattern.empty()) return;
  const int passes = CodePointCount(pattern) == 1 ? 1 : kMaxReplacePasses;
  for (int pass = 0; pass < passes; ++pass) {
    const size_t at = text.find(pattern);
    if (at == std::string::npos) return;
    text.replace(at, pattern.size(), replacement);
  }
}

std::string RemoveSpaces(std::string_view text) {
  std::string out(text);
  std::erase(out, ' ');
  return out;
}

std::string RemoveChars(std::string_view text, std::string_view chars) {
  std::string out(text);
  if (Trim(text).empty()) return out;
  const std::string_view set = chars.empty() ? kDefaultRemoveSet : chars;
  for (size_t pos = 0; pos < set.size();) {
    const size_t start = pos;
    // A malformed byte of the set matches no character of a UTF-8 text: deleting it alone
    // would cut characters in half.
    if (NextCodePoint(set, pos) == kReplacementChar) continue;
    const std::string_view ch = set.substr(start, pos - start);
    for (size_t at = out.find(ch); at != std::string::npos; at = out.find(ch, at)) {
      out.erase(at, ch.size());
    }
  }
  return out;
}

bool ReplaceWord(std::string& text, std::string_view word, std::string_view replacement) {
  if (word.empty()) return false;
  const size_t at = text.find(word);
  if (at == std::string::npos) return false;
  const size_t end = at + word.size();
  const bool startsWord =
      at == 0 || !IsWordChar(static_cast<unsigned char>(text[at - 1])) || word.front() == ',';
  const bool endsWord = end == text.size() || !IsWordChar(static_cast<unsigned char>(text[end]));
  if (!startsWord || !endsWord) return false;
  text.replace(at, word.size(), replacement);
  return true;
}

TStrA SplitStr(std::string_view text, char separator) {
  TStrA parts;
  std::string_view rest = Trim(text);
  if (rest.empty()) return parts;
  for (size_t at = rest.find(separator); at != std::string_view::npos; at = rest.find(separator)) {
    parts.emplace_back(Trim(rest.substr(0, at)));
    rest.remove_prefix(at + 1);
  }
  parts.emplace_back(Trim(rest));
  return parts;
}

std::string SpacesToPlus(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), ' ', '+');
  return out;
}

}  // namespace kes
