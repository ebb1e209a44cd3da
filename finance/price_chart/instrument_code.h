// The one check of instrument codes from outside (list lines, the terminal's symbol file,
// history headers, download requests). A code becomes part of file names (quote files, their
// backups, history files) and of list lines, so it may hold no path separators, no "..",
// no leading ".", no control characters, and neither of the list separators "=" and "~".
#pragma once

#include <string>
#include <string_view>

namespace kes {

// Empty when the code is usable, else why not ("Instrument code "EUR/USD" holds "/"").
std::string InstrumentCodeProblem(std::string_view code);

}  // namespace kes
