// The instrument list files of the system folder as the list editor and the time-frame
// commands work them: lines "name=value", the name before the first "=" and compared
// ignoring case. The all list holds "Name=Code" (a numbered code "Code=Number"), the own list
// "Name=Code~TimeFrame~Flag" with an optional "~Digits". Files are read line by line (each
// line UTF-8, or Windows-1252 when it is not) and written whole in one step, UTF-8 with CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/settings/instrument.h"

namespace kes {

class TNameValueList {
 public:
  std::vector<std::string> Lines;

  size_t Count() const { return Lines.size(); }
  // The text before the first "=" (the whole line without one), and the text after it.
  std::string Name(size_t i) const;
  std::string Value(size_t i) const;
  // The first line whose name equals name ignoring case; -1 when none.
  int IndexOfName(std::string_view name) const;
  // Sorted by whole line ignoring case (ties by the exact text).
  void SortNoCase();

  // Error texts, empty on success. A missing file loads as an empty list.
  std::string Load(const std::string& file);
  std::string Save(const std::string& file) const;
};

// Lines in the order the editor's sorted list shows them: ignoring case, ties by the text.
bool LessNoCase(std::string_view a, std::string_view b);

// The code of an all-list value (up to a further "=") and of an own-list value (up to a "="
// when it has one, else up to the first "~").
std::string AllListCode(std::string_view value);
std::string OwnListCode(std::string_view value);

// Short names of time frames in minutes: 0 "Tick", 1 "M1", 5 "M5", 10 "M10", 15 "M15",
// 30 "M30", 60 "H1", 120 "H2", 240 "H4", 1440 "D1", 10080 "WK", 43200 "MN", else "Ukwn".
std::string TFToStr(int32_t timeFrame);

// Writes timeFrame into the own-list line of the instrument named name (ignoring case): the
// field between the first and the second "~" of its value. Error text ("ChangeTFStr() error"
// LF CR ...), empty when the file was rewritten; the file is left as it was on any error.
std::string ChangeTFInFile(const std::string& file, const std::string& name, int32_t timeFrame);

// ChangeTFInFile for the instrument, its error shown in a box (error icon); true when the
// file was rewritten.
bool ChangeTFStr(const std::string& file, const TInstrument& instrument, int32_t timeFrame);

// Why a name or ticker typed for a new instrument cannot become a list line, empty when it
// can. A name may hold neither "=" nor "~" nor control characters. A ticker is a code that
// can name a file (no blanks, "/", "\", "~", "..", leading "." or control characters),
// optionally followed by "=" and the instrument's number.
std::string NewInstrumentNameProblem(std::string_view name);
std::string NewInstrumentTickerProblem(std::string_view ticker);

}  // namespace kes
