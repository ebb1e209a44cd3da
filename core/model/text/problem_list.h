// The problem texts of readers of outside files. A damaged file may hold millions of bad
// lines, or one line of many megabytes: a problem text quotes at most kMaxQuotedChars
// characters of a line and lists at most kMaxProblemLines problems, then only how many more
// there were, so that the warning stays readable and small whatever the file holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kes {

inline constexpr size_t kMaxQuotedChars = 200;
inline constexpr size_t kMaxProblemLines = 20;

// The text cut to kMaxQuotedChars characters (code points), "..." after a cut.
std::string QuoteCut(std::string_view text);

class TProblemList {
 public:
  // One problem; past kMaxProblemLines only counted.
  void Add(std::string line);
  bool Empty() const { return count_ == 0; }
  // Every problem added, the ones not listed included.
  size_t Count() const { return count_; }
  // The listed problems, CR LF between them, then "and N more" when some were not listed;
  // empty when there were none.
  std::string Text() const;

 private:
  std::vector<std::string> lines_;
  size_t count_ = 0;
};

}  // namespace kes
