// Checks of produced RTF for the report tests: Debian's unrtf as an outside reader, and the
// group structure of a document.
#pragma once

#include <string>
#include <vector>

namespace kes::test {

// unrtf's plain-text rendering of the document: the text after its banner. unrtf writes a
// "?" for each \uN character, and the cells of a table row on one line, each after a tab.
std::string UnrtfText(const std::string& rtf);
// unrtf's HTML rendering (tables as <td> cells, \uN characters as entities).
std::string UnrtfHtml(const std::string& rtf);

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// The deepest group nesting, or -1 when a group closes that was never opened; escaped braces
// (\{ \}) do not count. `open` receives the groups still open at the end.
int GroupDepth(const std::string& rtf, int& open);

// The text with every character beyond ASCII replaced by one "?" per UTF-16 unit, as unrtf
// shows it.
std::string AsUnrtfShowsIt(const std::string& utf8);

}  // namespace kes::test
