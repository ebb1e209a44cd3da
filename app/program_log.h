// The program's log: one line each on the standard error. The program keeps no log file;
// what the user must know goes into a message box, what only explains goes here.
#pragma once

#include <string_view>

namespace kes {

void LogLine(std::string_view line);

}  // namespace kes
