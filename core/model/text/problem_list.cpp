#include "core/model/text/problem_list.h"

#include "core/model/text/utf8.h"

namespace kes {

std::string QuoteCut(std::string_view text) {
  size_t pos = 0;
  for (size_t n = 0; n < kMaxQuotedChars && pos < text.size(); ++n) NextCodePoint(text, pos);
  if (pos >= text.size()) return std::string(text);
  return std::string(text.substr(0, pos)) + "...";
}

void TProblemList::Add(std::string line) {
  if (lines_.size() < kMaxProblemLines) lines_.push_back(std::move(line));
  ++count_;
}

std::string TProblemList::Text() const {
  std::string out;
  for (const std::string& line : lines_) {
    if (!out.empty()) out += "\r\n";
    out += line;
  }
  if (count_ > lines_.size()) out += "\r\nand " + std::to_string(count_ - lines_.size()) + " more";
  return out;
}

}  // namespace kes
