// Facts about the system for the system information of a problem report.
#pragma once

#include <string>

namespace kes {

// Empty: there is no Windows folder here. Whatever opened a file with a program from that
// folder opens it with the desktop's handler instead.
std::string GetWindowsDir();

// The name and version of the operating system and its kernel version, for example
// "Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64".
std::string GetWindowsVersionText();

}  // namespace kes
